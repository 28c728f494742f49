/*
 * Parses a stream in one forward pass into flat tables of classes, objects, strings and values,
 * which refer to one another by index. Numbers stay in the byte array and are held as offsets into
 * it, so the bytes have to live as long as the document. References to objects not yet read are
 * collected on the way and filled in after the end record. Element and Member then look values up
 * in the finished tables without parsing again.
 */
#include "model/stream/stream_document.h"

#include "engine/error.h"
#include "model/stream/object_stream.h"
#include "model/stream/wire_format.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// Nested objects are read by recursion, so this bounds the call stack. The outermost object has
// depth 0, and depth 32 is the last one accepted.
constexpr int kMaxDepth = 32;
constexpr int kMaxMembers = 512;
/// Every value takes a byte of the stream, except in a run of nulls. This many cover an empty board of 500 by 500
/// twice.
constexpr size_t kFreeValues = 500'000;

// clang-format off
constexpr std::string_view kKnownClasses[] = {
    "GameData", "GameSettings", "Map", "Tile", "Player", "Unit", "Hero", "Event", "EventAction", "Coordinates",
    "Notification", "Statistic", "Policy", "LineData", "PlayerSettings",
    "OfficialUnits", "OfficialTiles", "CustomUnits", "CustomTiles", "CustomCountries", "ModifiedBaseUnits",
    "ModifiedBaseTiles", "ModdedHeroes",
    "ActionTypes", "CheckTypes", "NotificationTypes", "Policies+Type", "Policies+Categories", "UnitCategories",
    "AsleepStates", "FacingRotations", "AllowedRotations", "GameLanguages", "KeyCode",
    Wire::kList, Wire::kSet, Wire::kDictionary, Wire::kPair,
};
// clang-format on

std::string_view PlainClassName(std::string_view p_stored)
{
    // Generic arguments are cut off first because they may contain dots of their own. "A.B.Unit"
    // becomes "Unit", while a "System." name keeps its namespace. A name without a dot stays
    // whole, since npos + 1 is 0.
    const std::string_view name = p_stored.substr(0, p_stored.find('['));
    return name.starts_with("System.") ? name : name.substr(name.rfind('.') + 1);
}

bool IsKnownClass(std::string_view p_name)
{
    // Comparers are recognised by pattern because sets and dictionaries can be stored with
    // comparers of several class names. The name must already have been through PlainClassName.
    const bool isComparer = p_name.starts_with("System.Collections.Generic.") && p_name.find("Comparer") != p_name.npos;
    return isComparer || std::ranges::find(kKnownClasses, p_name) != std::end(kKnownClasses);
}

std::string_view PlainMemberName(std::string_view p_stored)
{
    // An automatic property is stored under its backing field's name: "<Name>k__BackingField"
    // gives "Name".
    return p_stored.starts_with('<') ? p_stored.substr(1, p_stored.find('>') - 1) : p_stored;
}

// Serves for one parse of one document. The position only moves forwards, and each read method
// leaves it just behind what it has read, so the order of the calls is the order of the stream.
class Parser {
public:
    explicit Parser(StreamDocument& o_document)
        : _document(o_document), _bytes(o_document.bytes.constData(), o_document.bytes.size())
    {}

    void Parse()
    {
        _document.values.reserve(_bytes.size() / 2);
        const uint32_t rootId = ReadHeader();
        for (WireRecord record = NextRecord(); record != WireRecord::End; record = NextRecord())
            ReadObject(record, 0);
        // Bytes after the end record are ignored; the length tells the caller where the stream
        // stopped.
        _document.length = qsizetype(_position);
        // The header names the root before any object has been read, so it can be looked up only
        // now.
        _document.root = {StreamValue::Tag::Object, Primitive::None, Resolve(rootId)};
        for (const auto& [at, id] : _forwardReferences)
            _document.values[at] = {HeldValue::Kind::Object, Resolve(id)};
    }

private:
    std::string_view Take(size_t p_length)
    {
        // The position never exceeds the size, so this subtraction cannot wrap, whereas adding a
        // huge p_length to the position could.
        if (p_length > _bytes.size() - _position)
            ThrowDamagedStream("it ends too early");
        _position += p_length;
        return {_bytes.data() + _position - p_length, p_length};
    }

    template <class T> T Read()
    {
        // Copying avoids an unaligned access, as values start at arbitrary offsets. An enumeration
        // read this way may hold a value that it does not name, so callers have to reject those.
        T value;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    int ReadCount(size_t p_limit)
    {
        const auto count = Read<int32_t>();
        if (count < 0 || size_t(count) > p_limit)
            ThrowDamagedStream("a length is out of range");
        return count;
    }

    std::string_view ReadText()
    {
        // The length comes seven bits to a byte, lowest first, and a set top bit means that more
        // follow. The bytes 0xAC 0x02 give 0x2C + (2 << 7) = 300. A fifth byte with its top bit
        // set is refused.
        size_t length = 0;
        for (int shift = 0; shift <= 28; shift += 7) {
            const auto byte = Read<uint8_t>();
            length |= size_t(byte & 0x7F) << shift;
            if (byte < 0x80)
                return Take(length);
        }
        ThrowDamagedStream("a text's length is out of range");
    }

    // Counts are checked against this before memory is set aside for them. A stream of 1,000 bytes
    // may claim 501,000 values.
    size_t ValueLimit() const { return _bytes.size() + kFreeValues; }

    /// Answers the root's number.
    uint32_t ReadHeader()
    {
        if (Read<WireRecord>() != WireRecord::Header)
            ThrowDamagedStream("it is not in the game's format");
        const auto rootId = Read<uint32_t>();
        Read<int32_t>();
        if (Read<int32_t>() != Wire::kMajorVersion || Read<int32_t>() != 0)
            ThrowDamagedStream("it is not in the game's format");
        return rootId;
    }

    WireRecord NextRecord()
    {
        // Library records are passed over here, so no caller has to expect one between two
        // objects.
        auto record = Read<WireRecord>();
        for (; record == WireRecord::Library; record = Read<WireRecord>()) {
            Read<int32_t>();
            ReadText();
        }
        return record;
    }

    Primitive ReadPrimitiveType()
    {
        const auto primitive = Read<Primitive>();
        // A width of 0 means that the size is not fixed. Of those kinds only Char and Decimal are
        // accepted, as ReadPrimitive knows how to find their ends.
        if (Wire::Width(primitive) == 0 && primitive != Primitive::Char && primitive != Primitive::Decimal)
            ThrowDamagedStream("it holds an unknown kind of number");
        return primitive;
    }

    /// Answers its offset.
    uint32_t ReadPrimitive(Primitive p_primitive)
    {
        // A Decimal is text, and its offset is that of the length in front. A Char is UTF-8, whose
        // lead byte tells how many bytes follow: 0xE2 starts with three ones, so two more are
        // taken, and 0x41 starts with none.
        const auto place = uint32_t(_position);
        if (p_primitive == Primitive::Decimal)
            ReadText();
        else if (p_primitive == Primitive::Char)
            Take(std::max(std::countl_one(Read<uint8_t>()) - 1, 0));
        else
            Take(Wire::Width(p_primitive));
        return place;
    }

    /// Only a bare primitive needs its declaration in order to be read: all else carries its own type.
    Primitive ReadDeclaration(WireType p_type)
    {
        switch (p_type) {
        case WireType::Primitive: return ReadPrimitiveType();
        case WireType::PrimitiveArray: ReadPrimitiveType(); break;
        case WireType::SystemClass: ReadText(); break;
        case WireType::Class:
            ReadText();
            Read<int32_t>();
            break;
        case WireType::String:
        case WireType::Object:
        case WireType::ObjectArray:
        case WireType::StringArray: break;
        default: ThrowDamagedStream("it holds an unknown kind of member");
        }
        // None tells ReadValues to expect a whole record in that place instead of a bare number.
        return Primitive::None;
    }

    uint32_t ReadClass(uint32_t p_id, bool p_hasLibrary)
    {
        StreamClass description;
        description.name = PlainClassName(ReadText());
        if (!IsKnownClass(description.name))
            ThrowDamagedStream(
                QString("it holds the unknown class \"%1\"").arg(ToQString(description.name.substr(0, 60))));
        const int count = ReadCount(kMaxMembers);
        for (int i = 0; i < count; ++i)
            description.memberNames.push_back(PlainMemberName(ReadText()));
        // The type bytes of all members stand together, and the details of each type follow in the
        // same order. Take runs once, before the loop body, so the first ReadDeclaration already
        // starts behind the last type byte.
        for (const char type : Take(count))
            description.memberPrimitives.push_back(ReadDeclaration(WireType(type)));
        if (p_hasLibrary)
            Read<int32_t>();
        _document.classes.push_back(std::move(description));
        // Registered before the members are read, so that an object nested in this one can already
        // use the class.
        return _classById[p_id] = uint32_t(_document.classes.size() - 1);
    }

    /// Records of a kind mostly follow one another: the last class found is kept at hand.
    uint32_t FindClass(uint32_t p_id)
    {
        if (_lastClass && _lastClass->first == p_id)
            return _lastClass->second;
        const auto found = _classById.constFind(p_id);
        if (found == _classById.cend())
            ThrowDamagedStream("an object has no class");
        _lastClass = {p_id, *found};
        return *found;
    }

    // The caller has read the object completely by now, so nested objects are defined before the
    // one that holds them. If object 1 contains object 2, then 2 gets index 0 and 1 gets index 1,
    // and a reference from 2 back to 1 counts as pointing forwards.
    void Define(uint32_t p_id, const StreamObject& p_object)
    {
        const auto index = uint32_t(_document.objects.size());
        if (uint32_t* slot = DenseSlot(p_id)) {
            if (*slot != kUndefined)
                ThrowDamagedStream("two objects have the same number");
            *slot = index;
        } else if (_objectById.contains(p_id)) {
            ThrowDamagedStream("two objects have the same number");
        } else {
            _objectById.insert(p_id, index);
        }
        _document.objects.push_back(p_object);
    }

    /// Objects are mostly numbered one after the other, counting up or, for those written in place, down. Numbers in
    /// that range are looked up in a table, and only the others by hash; the table grows no longer than the stream.
    uint32_t* DenseSlot(uint32_t p_id)
    {
        const auto [table, at] = DensePlace(p_id);
        // This limit stays the same for the whole parse, so a given number always goes to the same
        // store and a duplicate is found there.
        const size_t longest = _bytes.size() / 2;
        if (at >= longest)
            return nullptr;
        // Doubling keeps the number of resizes low. A full table of 100 asked for place 100 grows
        // to 200, or to 150 if the stream has 300 bytes. New slots are marked as undefined.
        if (at >= table->size())
            table->resize(std::min(std::max(at + 1, 2 * table->size()), longest), kUndefined);
        return &(*table)[at];
    }

    std::pair<std::vector<uint32_t>*, size_t> DensePlace(uint32_t p_id)
    {
        const auto [table, at] = std::as_const(*this).DensePlace(p_id);
        return {const_cast<std::vector<uint32_t>*>(table), at};
    }

    std::pair<const std::vector<uint32_t>*, size_t> DensePlace(uint32_t p_id) const
    {
        // Number 5 is place 5 of one table, and 0xFFFFFFFD, which is -3, is place 3 of the other.
        // Widening before the negation matters for the lowest 32-bit number, whose opposite does
        // not fit in 32 bits.
        const auto signedId = int32_t(p_id);
        return signedId < 0 ? std::pair{&_inPlaceIndices, size_t(-int64_t(signedId))}
                            : std::pair{&_indices, size_t(p_id)};
    }

    /// Reads p_count values and returns the index of the first. Objects nested in them append their own values behind.
    template <class DeclaredAt> uint32_t ReadValues(size_t p_count, int p_depth, DeclaredAt p_declaredAt)
    {
        // The slots are set aside in one block before anything is read, which keeps an object's
        // values adjacent. With first at 10 and three values, slots 10 to 12 belong to this object
        // and a nested one starts at 13 or later. Nested reads may move the vector, so slots are
        // addressed by index across them.
        const size_t first = _document.values.size();
        if (p_count > ValueLimit() - first)
            ThrowDamagedStream("it claims more values than it can hold");
        _document.values.resize(first + p_count);
        for (size_t i = 0; i < p_count;) {
            if (const Primitive bare = p_declaredAt(i); bare != Primitive::None) {
                if (Wire::Width(bare) == 0) {
                    _document.values[first + i++] = {HeldValue::Kind::Bare, ReadPrimitive(bare)};
                    continue;
                }
                // A run of numbers of known widths, most of a record, is read with its place and its values at hand.
                HeldValue* values = _document.values.data() + first;
                // No object is read inside the run, so the pointer stays valid. Widths of 4, 4 and
                // 1 from position 100 give the offsets 100, 104 and 108, and leave the position at
                // 109.
                size_t position = _position;
                for (size_t width = Wire::Width(bare); width != 0;
                     width = i < p_count ? Wire::Width(p_declaredAt(i)) : 0) {
                    if (width > _bytes.size() - position)
                        ThrowDamagedStream("it ends too early");
                    values[i++] = {HeldValue::Kind::Bare, uint32_t(position)};
                    position += width;
                }
                _position = position;
            } else if (const WireRecord record = NextRecord(); IsNullRun(record)) {
                // One record stands for several empty slots, and it may not reach past the end of
                // this block. A run of length 0 fills none, but the stream has still moved on, so
                // the loop ends.
                i += ReadNullRun(record, p_count - i);
            } else if (record == WireRecord::Null) {
                // The slot keeps the value that resizing gave it.
                ++i;
            } else if (record == WireRecord::BoxedPrimitive) {
                // The offset held is that of the number itself, behind the tag that gives its
                // kind.
                _document.values[first + i++] = {HeldValue::Kind::Boxed, ReadPrimitive(ReadPrimitiveType())};
            } else {
                const uint32_t id =
                    record == WireRecord::Reference ? Read<uint32_t>() : ReadObject(record, p_depth + 1);
                // Most references point back, to an object already read, and a nested object has just been.
                if (const std::optional<uint32_t> index = TryResolve(id))
                    _document.values[first + i] = {HeldValue::Kind::Object, *index};
                else
                    _forwardReferences.emplace_back(first + i, id);
                ++i;
            }
        }
        return uint32_t(first);
    }

    static bool IsNullRun(WireRecord p_record)
    {
        return p_record == WireRecord::NullRun || p_record == WireRecord::ShortNullRun;
    }

    size_t ReadNullRun(WireRecord p_record, size_t p_room)
    {
        const size_t length = p_record == WireRecord::NullRun ? Read<uint32_t>() : Read<uint8_t>();
        if (length > p_room)
            ThrowDamagedStream("a length is out of range");
        return length;
    }

    // Values follow the order of the class's member names, which is what lets Member find one by
    // its position.
    StreamObject ReadInstance(uint32_t p_classIndex, int p_depth)
    {
        const size_t count = _document.classes[p_classIndex].memberNames.size();
        // A class nested in a member may move the list of classes, but not the members of this one.
        const Primitive* declared = _document.classes[p_classIndex].memberPrimitives.data();
        const auto declaredAt = [declared](size_t p_index) { return declared[p_index]; };
        return {.classIndex = p_classIndex, .first = ReadValues(count, p_depth, declaredAt)};
    }

    StreamObject ReadString()
    {
        // Converted once and shared by every reference to it. For a string, first is an index into
        // the strings, not into the values.
        _document.strings.push_back(ToQString(ReadText()));
        return {.shape = StreamObject::Shape::String, .first = uint32_t(_document.strings.size() - 1)};
    }

    StreamObject ReadElements(StreamObject::Shape p_shape, Extent p_extent, Primitive p_bare, int p_depth)
    {
        StreamObject array{.shape = p_shape, .bare = p_bare, .extent = p_extent};
        // Each side is at most ValueLimit, so the product fits in 64 bits.
        const size_t count = size_t(p_extent.rows) * size_t(p_extent.columns);
        // Numbers of fixed width stay where they are in the stream and take no value slots: first
        // is then a byte offset. Otherwise first is an index into the values, as elements of
        // differing length each need a place of their own.
        if (Wire::Width(p_bare) > 0) {
            array.packed = p_bare;
            array.first = uint32_t(_position);
            Take(count * Wire::Width(p_bare));
        } else {
            array.first = ReadValues(count, p_depth, [p_bare](size_t) { return p_bare; });
        }
        return array;
    }

    StreamObject ReadPlainArray(bool p_isPrimitive, int p_depth)
    {
        // The length precedes the kind of number in the stream, so these two reads must keep their
        // order.
        const Extent extent{ReadCount(ValueLimit())};
        const Primitive bare = p_isPrimitive ? ReadPrimitiveType() : Primitive::None;
        return ReadElements(StreamObject::Shape::Array, extent, bare, p_depth);
    }

    StreamObject ReadGeneralArray(int p_depth)
    {
        const auto layout = Read<WireArray>();
        const auto rank = Read<int32_t>();
        // The layouts after Rectangular carry lower bounds, which are not read here.
        if (layout > WireArray::Rectangular || rank < 1 || rank > 2)
            ThrowDamagedStream("it holds an unknown kind of array");
        // Braces evaluate from left to right, so the rows are read before the columns. An array of
        // rank 1 gets a single column.
        const Extent extent{ReadCount(ValueLimit()), rank == 2 ? ReadCount(ValueLimit()) : 1};
        const Primitive bare = ReadDeclaration(Read<WireType>());
        return ReadElements(rank == 2 ? StreamObject::Shape::Grid : StreamObject::Shape::Array, extent, bare, p_depth);
    }

    /// Returns the object's number in the stream.
    uint32_t ReadObject(WireRecord p_record, int p_depth)
    {
        if (p_depth > kMaxDepth)
            ThrowDamagedStream("it is nested too deeply");
        // Every kind of record accepted below begins with its number.
        const auto id = Read<uint32_t>();
        switch (p_record) {
        case WireRecord::ClassWithId: Define(id, ReadInstance(FindClass(Read<uint32_t>()), p_depth)); break;
        // The number of an object that brings a class along also names that class. If object 5
        // describes a class, a later ClassWithId record gives its own number and then 5.
        case WireRecord::SystemClass: Define(id, ReadInstance(ReadClass(id, false), p_depth)); break;
        case WireRecord::Class: Define(id, ReadInstance(ReadClass(id, true), p_depth)); break;
        case WireRecord::String: Define(id, ReadString()); break;
        case WireRecord::Array: Define(id, ReadGeneralArray(p_depth)); break;
        case WireRecord::PrimitiveArray: Define(id, ReadPlainArray(true, p_depth)); break;
        case WireRecord::ObjectArray:
        case WireRecord::StringArray: Define(id, ReadPlainArray(false, p_depth)); break;
        default: ThrowDamagedStream("it holds an unknown kind of record");
        }
        return id;
    }

    /// References that point forwards are looked up when all has been read.
    uint32_t Resolve(uint32_t p_id) const
    {
        const std::optional<uint32_t> index = TryResolve(p_id);
        if (!index)
            ThrowDamagedStream("it refers to an object that it does not hold");
        return *index;
    }

    /// From the stream's number to the object's index, if that object has been read.
    std::optional<uint32_t> TryResolve(uint32_t p_id) const
    {
        const auto [table, at] = DensePlace(p_id);
        // Tables grow only in Define, so a place beyond the end means that the object is not in
        // the table. Looking up a huge number therefore costs no memory.
        if (at < table->size() && (*table)[at] != kUndefined)
            return (*table)[at];
        const auto found = _objectById.constFind(p_id);
        if (found == _objectById.cend())
            return std::nullopt;
        return *found;
    }

    // Never a real index, since each object takes several bytes of a stream whose size is limited.
    static constexpr uint32_t kUndefined = UINT32_MAX;

    StreamDocument& _document;
    // A view of the document's own bytes, which must not be changed during the parse.
    std::string_view _bytes;
    size_t _position = 0;
    // From the number of the object that introduced a class to the class's index in the document.
    QHash<uint32_t, uint32_t> _classById;
    std::optional<std::pair<uint32_t, uint32_t>> _lastClass;
    QHash<uint32_t, uint32_t> _objectById;
    // Object indices by number, and below by negated number for the negative ones. Numbers too
    // large for either are in _objectById.
    std::vector<uint32_t> _indices;
    std::vector<uint32_t> _inPlaceIndices;
    /// Where each reference that points forwards is to be held, and the number that it gives.
    std::vector<std::pair<size_t, uint32_t>> _forwardReferences;
};

} // namespace

// The reason completes the sentence and brings no full stop of its own. Callers rely on this not
// returning: ReadText, for one, has no value to give after it.
void ThrowDamagedStream(const QString& p_reason)
{
    throw Error(QString("The data is damaged: %1.").arg(p_reason));
}

static_assert(kMaxStreamSize <= HeldValue::kLargestPlace, "every offset and every object's index can be held");

StreamDocument::StreamDocument(const QByteArray& p_bytes) : bytes(p_bytes)
{
    // Checked before parsing, because the parser narrows offsets and indices to 32 bits.
    if (bytes.size() > kMaxStreamSize)
        ThrowDamagedStream("it is too large");
    // The lookup tables go away with the temporary parser. If it throws, no document comes into
    // being.
    Parser(*this).Parse();
}

StreamValue StreamDocument::Element(const StreamObject& p_array, int p_index) const
{
    // The index is not checked, so the caller has to keep it within the array's extent. For a
    // packed array it is turned into an offset: element 3 of 4-byte numbers starting at 200 lies
    // at 212.
    if (p_array.packed == Primitive::None)
        return Unpack(values[p_array.first + p_index], p_array.bare);
    return {StreamValue::Tag::Primitive, p_array.packed,
            uint32_t(p_array.first + p_index * Wire::Width(p_array.packed))};
}

StreamValue StreamDocument::Member(const StreamObject& p_instance, std::string_view p_name) const
{
    const StreamClass& description = classes[p_instance.classIndex];
    const auto found = std::ranges::find(description.memberNames, p_name);
    // A member that the stream's class lacks is no error here: the caller gets an empty value.
    // Names are compared in their plain form, without the backing field's decoration.
    if (found == description.memberNames.end())
        return {};
    // The same position serves names, declarations and values. The third member of an instance
    // whose first is 40 is in slot 42.
    const auto position = size_t(found - description.memberNames.begin());
    return Unpack(values[p_instance.first + position], description.memberPrimitives[position]);
}
