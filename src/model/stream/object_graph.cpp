#include "model/stream/object_stream.h"
#include "model/stream/stream_document.h"
#include "model/stream/wire_format.h"

#include <algorithm>
#include <cstring>

namespace {

using Shape = StreamObject::Shape;
using Tag = StreamValue::Tag;

// A stream can name one long list from many members, each of which gets its own copy, or describe a large record in a
// few bytes. What is built from it is therefore held in proportion to its length.
constexpr size_t kBaseBudget = size_t{32} * 1024 * 1024;
constexpr size_t kBudgetPerByte = 12;
constexpr size_t kCollectionCost = 32;

/// Builds C++ values from a document, led by the types that are asked for. It recurses only as deep as those types
/// nest and a few shared records more: a shared record is created when first met and filled at once, unless as many
/// records are being filled around it; those are filled later.
class Builder {
public:
    explicit Builder(const StreamDocument& p_document)
        : _document(p_document), _budget(kBaseBudget + kBudgetPerByte * p_document.bytes.size()),
          _records(p_document.objects.size()), _slotsByClass(p_document.classes.size()),
          _matchedNames(p_document.classes.size()), _spareTextCounts(p_document.strings.size())
    {}

    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    ~Builder()
    {
        for (size_t i = 0; i < _spareTextCounts.size(); ++i) {
            if (_spareTextCounts[i] > 0)
                DataOf(_document.strings[i]).d_ptr()->ref_.fetchAndSubOrdered(_spareTextCounts[i]);
        }
    }

    void Build(const StreamType& p_type, StreamValue p_value, void* o_value)
    {
        Read(p_type, p_value, o_value);
        while (!_unfilled.empty()) {
            const auto [type, object] = _unfilled.back();
            _unfilled.pop_back();
            ReadMembers(*type, _document.objects[object], _records[object].get());
        }
    }

private:
    static constexpr int kMissing = -1;
    static constexpr int kMaxFilling = 8;
    static constexpr int kTextBatch = 1024;

    [[noreturn]] void ThrowWrongType() const
    {
        ThrowDamagedStream(_member ? QString("\"%1\" holds the wrong kind of value").arg(ToQString(_member->name))
                                   : QString("it holds the wrong kind of content"));
    }

    void Spend(size_t p_bytes)
    {
        if (p_bytes > _budget)
            ThrowDamagedStream("it claims more values than it can hold");
        _budget -= p_bytes;
    }

    const StreamObject& Expect(StreamValue p_value, Shape p_shape) const
    {
        if (p_value.tag != Tag::Object || _document.objects[p_value.place].shape != p_shape)
            ThrowWrongType();
        return _document.objects[p_value.place];
    }

    const StreamObject& ExpectInstance(StreamValue p_value, std::string_view p_className)
    {
        const StreamObject& object = Expect(p_value, Shape::Instance);
        // A class is mostly asked for under the name that it matched last, which is then not compared again.
        std::string_view& matched = _matchedNames[object.classIndex];
        if (matched.data() != p_className.data() || matched.size() != p_className.size()) {
            if (_document.classes[object.classIndex].name != p_className)
                ThrowWrongType();
            matched = p_className;
        }
        return object;
    }

    void Read(const StreamType& p_type, StreamValue p_value, void* o_value)
    {
        switch (p_type.kind) {
        case StreamKind::Primitive: return ReadPrimitive(p_type.primitive, p_value, o_value);
        case StreamKind::Enum:
            return ReadPrimitive(p_type.primitive,
                                 _document.Member(ExpectInstance(p_value, p_type.enumName), Wire::kEnumValue), o_value);
        case StreamKind::ValueRecord:
            return ReadMembers(p_type.record(), ExpectInstance(p_value, p_type.record().name), o_value);
        default: return p_value.tag == Tag::Null ? p_type.clear(o_value) : ReadPresent(p_type, p_value, o_value);
        }
    }

    void ReadPresent(const StreamType& p_type, StreamValue p_value, void* o_value)
    {
        switch (p_type.kind) {
        case StreamKind::String: return ReadString(p_value, *static_cast<QString*>(o_value));
        case StreamKind::OptionalByte:
            return ReadPrimitive(Primitive::Byte, p_value, &static_cast<std::optional<uint8_t>*>(o_value)->emplace());
        case StreamKind::SharedRecord: return p_type.point(o_value, SharedRecord(p_type.record(), p_value));
        case StreamKind::List: return ReadList(p_type, ExpectInstance(p_value, Wire::kList), o_value);
        case StreamKind::Set: return ReadHashed(p_type, p_value, Wire::kSet, Wire::kSetElements, o_value);
        case StreamKind::Dictionary:
            return ReadHashed(p_type, p_value, Wire::kDictionary, Wire::kDictionaryPairs, o_value);
        case StreamKind::Grid: return ReadElements(p_type, Expect(p_value, Shape::Grid), o_value);
        default: return ReadElements(p_type, Expect(p_value, Shape::Array), o_value);
        }
    }

    void ReadPrimitive(Primitive p_primitive, StreamValue p_value, void* o_value) const
    {
        if (p_value.primitive != p_primitive)
            ThrowWrongType();
        const char* bytes = _document.bytes.constData() + p_value.place;
        if (p_primitive == Primitive::Boolean)
            *static_cast<bool*>(o_value) = *bytes != 0;
        else if (p_primitive == Primitive::DateTime)
            *static_cast<DateTime*>(o_value) = ReadDate(bytes);
        else
            CopyBytes(o_value, bytes, Wire::Width(p_primitive));
    }

    // Of a known width, each copy is a single move rather than a call.
    static void CopyBytes(void* o_value, const char* p_bytes, size_t p_width)
    {
        switch (p_width) {
        case 1: std::memcpy(o_value, p_bytes, 1); break;
        case 2: std::memcpy(o_value, p_bytes, 2); break;
        case 4: std::memcpy(o_value, p_bytes, 4); break;
        case 8: std::memcpy(o_value, p_bytes, 8); break;
        default: std::memcpy(o_value, p_bytes, p_width);
        }
    }

    static DateTime ReadDate(const char* p_bytes)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, p_bytes, sizeof bits);
        const std::optional<DateTime> date = DateTime::FromBinary(bits);
        if (!date)
            ThrowDamagedStream("a date is out of range");
        return *date;
    }

    // Inline: a board reads a few texts for every hex.
    [[gnu::always_inline]] void ReadString(StreamValue p_value, QString& o_text)
    {
        QString text = ShareText(Expect(p_value, Shape::String).first);
        Spend(text.size());
        o_text.swap(text);
    }

    /// A copy of one of the document's texts. A board holds the same few texts many thousand times: each copy that
    /// counts itself costs a locked step, which waits for every write before it, so their counts are raised in
    /// batches and the rest given back at the end.
    QString ShareText(uint32_t p_index)
    {
        const QString& text = _document.strings[p_index];
        QString::DataPointer& data = DataOf(text);
        // A text without data of its own counts nothing.
        if (!data.d_ptr())
            return text;
        int& spare = _spareTextCounts[p_index];
        if (spare == 0) {
            data.d_ptr()->ref_.fetchAndAddOrdered(kTextBatch);
            spare = kTextBatch;
        }
        --spare;
        return QString(QString::DataPointer(data.d_ptr(), data.data(), data.size));
    }

    /// The document's texts stay as they are: only the counts of their data change, as a copy would change them.
    static QString::DataPointer& DataOf(const QString& p_text)
    {
        return const_cast<QString::DataPointer&>(p_text.data_ptr());
    }

    const std::shared_ptr<void>& SharedRecord(const RecordType& p_type, StreamValue p_value)
    {
        ExpectInstance(p_value, p_type.name);
        std::shared_ptr<void>& record = _records[p_value.place];
        if (!record) {
            Spend(p_type.size);
            record = p_type.create();
            // Filled at once while its memory is at hand, unless that nests too deeply; then later.
            if (_filling < kMaxFilling) {
                ++_filling;
                const RecordMember* member = _member;
                ReadMembers(p_type, _document.objects[p_value.place], record.get());
                _member = member;
                --_filling;
            } else {
                _unfilled.emplace_back(&p_type, p_value.place);
            }
        }
        return record;
    }

    /// For each member of the record, its position among the members of the stream's class.
    const std::vector<int>& Slots(const RecordType& p_type, uint32_t p_classIndex)
    {
        std::vector<int>& positions = _slotsByClass[p_classIndex];
        if (positions.empty()) {
            Spend(p_type.members.size() * sizeof(int));
            const auto& names = _document.classes[p_classIndex].memberNames;
            for (const RecordMember& member : p_type.members) {
                const auto found = std::ranges::find(names, member.name);
                positions.push_back(found == names.end() ? kMissing : int(found - names.begin()));
            }
        }
        return positions;
    }

    void ReadMembers(const RecordType& p_type, const StreamObject& p_instance, void* o_record)
    {
        const int* slot = Slots(p_type, p_instance.classIndex).data();
        const Primitive* declared = _document.classes[p_instance.classIndex].memberPrimitives.data();
        const HeldValue* held = _document.values.data() + p_instance.first;
        const char* bytes = _document.bytes.constData();
        for (const RecordMember& member : p_type.members) {
            _member = &member;
            void* target = member.In(o_record);
            const int at = *slot++;
            if (at == kMissing) {
                ClearValue(*member.type, target);
                continue;
            }
            // Most members are numbers, flags and texts, which are read here rather than by a call for each.
            const HeldValue value = held[at];
            const StreamKind kind = member.type->kind;
            const Primitive primitive = member.type->primitive;
            if (kind == StreamKind::Primitive && value.kind() == HeldValue::Kind::Bare && declared[at] == primitive &&
                primitive != Primitive::DateTime) {
                if (primitive == Primitive::Boolean)
                    *static_cast<bool*>(target) = bytes[value.place()] != 0;
                else
                    CopyBytes(target, bytes + value.place(), Wire::Width(primitive));
            } else if (kind == StreamKind::String && value.kind() == HeldValue::Kind::Object)
                ReadString({Tag::Object, Primitive::None, value.place()}, *static_cast<QString*>(target));
            else if (kind == StreamKind::Primitive)
                ReadPrimitive(member.type->primitive, _document.Unpack(value, declared[at]), target);
            else
                Read(*member.type, _document.Unpack(value, declared[at]), target);
        }
    }

    void ReadList(const StreamType& p_type, const StreamObject& p_list, void* o_list)
    {
        StreamObject items = Expect(_document.Member(p_list, Wire::kListItems), Shape::Array);
        int32_t size = 0;
        ReadPrimitive(Primitive::Int32, _document.Member(p_list, Wire::kListSize), &size);
        if (size < 0 || size > items.extent.rows)
            ThrowDamagedStream("a list is longer than its content");
        items.extent.rows = size;
        ReadElements(p_type, items, o_list);
    }

    /// A set or a dictionary that never held anything may be stored without its array.
    void ReadHashed(const StreamType& p_type, StreamValue p_value, std::string_view p_className,
                    std::string_view p_arrayName, void* o_collection)
    {
        const StreamValue array = _document.Member(ExpectInstance(p_value, p_className), p_arrayName);
        ReadElements(p_type, array.tag == Tag::Null ? StreamObject{} : Expect(array, Shape::Array), o_collection);
    }

    void ReadElements(const StreamType& p_type, const StreamObject& p_array, void* o_collection)
    {
        const Extent extent = p_array.extent;
        const size_t elementSize = p_type.element->size + (p_type.key ? p_type.key->size : 0);
        Spend(kCollectionCost + size_t(extent.rows) * std::max(extent.columns, 1) * elementSize);

        int next = 0;
        const auto readElement = [&](void* o_element) {
            const int index = next++;
            if (!p_type.key)
                return Read(*p_type.element, _document.Element(p_array, index), o_element);
            const StreamObject& pair = ExpectInstance(_document.Element(p_array, index / 2), Wire::kPair);
            if (index % 2 == 0)
                Read(*p_type.key, _document.Member(pair, Wire::kPairKey), o_element);
            else
                Read(*p_type.element, _document.Member(pair, Wire::kPairValue), o_element);
        };
        if (!p_type.fill(o_collection, extent, std::ref(readElement)))
            ThrowWrongType();
    }

    const StreamDocument& _document;
    size_t _budget;
    std::vector<std::shared_ptr<void>> _records;
    std::vector<std::vector<int>> _slotsByClass;
    std::vector<std::string_view> _matchedNames;
    /// For each of the document's texts, the copies counted in its data but not yet handed out.
    std::vector<int> _spareTextCounts;
    std::vector<std::pair<const RecordType*, uint32_t>> _unfilled;
    const RecordMember* _member = nullptr;
    int _filling = 0;
};

} // namespace

ObjectGraph::ObjectGraph(const QByteArray& p_stream) : _document(std::make_shared<StreamDocument>(p_stream)) {}

bool ObjectGraph::RootIs(const RecordType& p_type) const
{
    const StreamObject& root = _document->objects[_document->root.place];
    return root.shape == Shape::Instance && _document->classes[root.classIndex].name == p_type.name;
}

qsizetype ObjectGraph::Length() const
{
    return _document->length;
}

int ObjectGraph::ArgumentCount() const
{
    const StreamObject& root = _document->objects[_document->root.place];
    if (root.shape != Shape::Array)
        ThrowDamagedStream("it holds no arguments");
    return root.extent.rows;
}

void ObjectGraph::ReadInto(const StreamType& p_type, void* o_value, std::optional<int> p_argument) const
{
    StreamValue value = _document->root;
    if (p_argument) {
        const bool exists = *p_argument >= 0 && *p_argument < ArgumentCount();
        value = exists ? _document->Element(_document->objects[value.place], *p_argument) : StreamValue{};
        if (!exists || (value.tag == Tag::Null && p_type.kind == StreamKind::SharedRecord))
            ThrowDamagedStream("an argument is missing");
    }
    Builder(*_document).Build(p_type, value, o_value);
}
