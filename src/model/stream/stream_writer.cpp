/*
 * Turns a graph of C++ values into one binary stream, led by `StreamType` descriptions rather than
 * by templates. Writing starts from a root or from an array of arguments. A record or collection
 * met through a reference is numbered and queued, and Finish works through that queue, which grows
 * as objects are written, before it adds the end record. One counter numbers objects, texts and
 * values written in place, while tables remember the records, texts and classes already met so
 * that later uses refer back. The queue holds plain addresses, so the graph must neither change
 * nor move until the bytes are returned.
 */
#include "engine/error.h"
#include "model/stream/object_stream.h"
#include "model/stream/wire_names.h"

#include <QHash>

#include <bit>
#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>

namespace {

/// The number of each record written, by its address. A board has a record for every hex, so this is a plain open
/// table rather than a general hash.
class IdsByAddress {
public:
    /// Zero for an address not yet seen.
    int32_t& operator[](const void* p_address)
    {
        // Grows before the search, so at least half of the slots stay free: 64 slots take 32
        // addresses, and the call after that moves to 128. Growing moves every slot, so a returned
        // reference holds only until the next call that may grow the table.
        if (2 * (_count + 1) > _slots.size())
            Resize(std::max(kFewest, 2 * _slots.size()));
        Slot& slot = Find(p_address);
        // A null address marks a free slot, so callers must not ask for null.
        if (!slot.address) {
            slot.address = p_address;
            ++_count;
        }
        return slot.id;
    }

    size_t Size() const { return _count; }

    /// Fetches the slot of an address that is soon to be asked for: a large array of records otherwise waits on
    /// memory at each element.
    void Prefetch(const void* p_address) const
    {
        // Before the first address there are no slots and the shift is still 64, which is
        // undefined for a 64-bit number.
        if (!_slots.empty())
            __builtin_prefetch(&_slots[SlotOf(p_address)]);
    }

    void Reserve(size_t p_count)
    {
        // Doubling keeps the size a power of two. For 100 addresses it goes from 64 over 128 to
        // 256, the first that is at least twice the count.
        size_t size = std::max(kFewest, _slots.size());
        while (2 * p_count > size)
            size *= 2;
        if (size > _slots.size())
            Resize(size);
    }

private:
    struct Slot {
        const void* address = nullptr;
        int32_t id = 0;
    };
    static constexpr size_t kFewest = 64;

    // Fibonacci hashing: the high bits of the product mix all of the address's.
    size_t SlotOf(const void* p_address) const
    {
        constexpr uint64_t kGolden = 0x9E3779B97F4A7C15;
        // With 64 slots the shift is 58, which leaves the top six bits: a slot from 0 to 63.
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(p_address)) * kGolden) >> _shift);
    }

    // Steps from slot to slot, wrapping at the end, until it meets the address or a free slot. The
    // mask works only for a power of two, and the search for a new address ends only because some
    // slots are free.
    Slot& Find(const void* p_address)
    {
        const size_t mask = _slots.size() - 1;
        size_t at = SlotOf(p_address);
        while (_slots[at].address && _slots[at].address != p_address)
            at = (at + 1) & mask;
        return _slots[at];
    }

    void Resize(size_t p_size)
    {
        // The new table and its shift must both be in place before the old entries are entered
        // again, as Find uses them. The count stays, since no address is added.
        std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(p_size));
        _shift = 64 - std::countr_zero(p_size);
        for (const Slot& slot : old)
            if (slot.address)
                Find(slot.address) = slot;
    }

    std::vector<Slot> _slots;
    size_t _count = 0;
    int _shift = 64;
};

/// Writes a graph breadth first: a member that points at an object writes only its number and queues it.
class Writer {
public:
    Writer()
    {
        // The header names the root's number in advance, so the first object to be numbered must
        // be the root.
        Put(WireRecord::Header, kRootId, int32_t(-1), Wire::kMajorVersion, int32_t(0));
        for (const WireLibrary library : {WireLibrary::Game, WireLibrary::Engine, WireLibrary::StandardSets}) {
            Put(WireRecord::Library, library);
            PutText(Wire::LibraryName(library));
        }
    }

    QByteArray WriteRoot(ObjectRef p_root)
    {
        // Only records and collections can be a root; a plain number or text throws, as does a
        // null.
        if (!(p_root.type->record || p_root.type->element) || IsNull(*p_root.type, p_root.value))
            throw Error("There is nothing to write.");
        Identify(*p_root.type, p_root.value);
        return Finish();
    }

    QByteArray WriteArguments(std::initializer_list<ObjectRef> p_arguments)
    {
        // The array of arguments is itself the root and takes the number that the header has
        // named.
        Put(WireRecord::ObjectArray, _nextId++, int32_t(p_arguments.size()));
        for (const auto& [type, value] : p_arguments) {
            // An object array declares no kind for its elements, so a number has to bring its own.
            if (type->kind == StreamKind::Primitive)
                Put(WireRecord::BoxedPrimitive, type->primitive);
            // Queued like a shared record, whereas WriteValue would write it in place.
            if (type->kind == StreamKind::ValueRecord)
                WriteReference(*type, value);
            else
                WriteValue(*type, value);
        }
        return Finish();
    }

private:
    struct SeenText {
        QString text;
        int32_t id = 0;
    };

    /// How the members of a kind of record are written, worked out at its first record.
    struct RecordPlan {
        /// The width of each member that is a number or a flag, copied as it is; 0 for the others.
        std::vector<uint8_t> widths;
        /// For each member that begins a run of such members, the bytes of the run.
        std::vector<size_t> runBytes;
        // One entry for each member, at the member's index; only those of text members are used.
        std::vector<SeenText> textsBefore;
    };

    /// A list, a set or a dictionary is written as several objects.
    enum class Piece : uint8_t { Whole, Content, Comparer, Pair };

    // The address is borrowed. For a record it is that of the record itself, not of a pointer to
    // it; a comparer has none.
    struct Queued {
        int32_t id;
        Piece piece;
        const StreamType* type;
        const void* value;
    };

    /// Objects are numbered after the libraries.
    static constexpr int32_t kRootId = 4;
    static constexpr int32_t kCollectionVersion = 0;

    void Reserve(size_t p_length)
    {
        // `_length` counts the bytes written and never passes the size of `_bytes`, so the
        // subtraction cannot wrap.
        if (p_length > size_t(_bytes.size()) - _length)
            Grow(_length + p_length);
    }

    void PutBytes(const void* p_bytes, size_t p_length)
    {
        Reserve(p_length);
        std::memcpy(_data + _length, p_bytes, p_length);
        _length += p_length;
    }

    void Grow(size_t p_needed)
    {
        // Tested first, so that the size capped below still covers what is needed. Short of the
        // cap, a need of 1,000 bytes gives 3,024.
        if (p_needed > size_t(kMaxStreamSize))
            throw Error("The data is too large to be written.");
        _bytes.resize(std::min(qsizetype(2 * p_needed + 1024), kMaxStreamSize));
        // Resizing can move the bytes, so the pointer has to be fetched anew.
        _data = _bytes.data();
    }

    // Writes the values from left to right as they lie in memory, with no padding between them.
    // The type of each argument decides how many bytes go out, so a plain number needs a cast to
    // the width that the format expects.
    template <class... T> void Put(T... p_values) { (PutBytes(&p_values, sizeof p_values), ...); }

    void PutText(std::string_view p_text)
    {
        // The length goes first, seven bits to a byte and the lowest first, with the top bit set
        // on all but the last byte: 300 becomes AC 02. An empty text is a single zero byte.
        size_t length = p_text.size();
        for (; length >= 0x80; length >>= 7)
            Put(uint8_t(length | 0x80));
        Put(uint8_t(length));
        PutBytes(p_text.data(), p_text.size());
    }

    void PutDeclarationDetails(const WireDeclaration& p_declaration)
    {
        // Only these kinds of declaration carry more than their type; the others add nothing.
        if (p_declaration.type == WireType::Primitive || p_declaration.type == WireType::PrimitiveArray)
            Put(p_declaration.primitive);
        if (p_declaration.type == WireType::SystemClass || p_declaration.type == WireType::Class)
            PutText(p_declaration.name.text);
        if (p_declaration.type == WireType::Class)
            Put(p_declaration.name.library);
    }

    void PutClass(int32_t p_id, const WireClass& p_class)
    {
        const bool isStandard = p_class.name.library == WireLibrary::Standard;
        Put(isStandard ? WireRecord::SystemClass : WireRecord::Class, p_id);
        PutText(p_class.name.text);
        Put(int32_t(p_class.members.size()));
        // Names, types and details each go out as one group for all members, hence three passes in
        // the same order.
        for (const WireMember& member : p_class.members)
            PutText(member.name);
        for (const WireMember& member : p_class.members)
            Put(member.declaration.type);
        for (const WireMember& member : p_class.members)
            PutDeclarationDetails(member.declaration);
        if (!isStandard)
            Put(p_class.name.library);
    }

    /// The first instance of a class carries its description; the others refer to that.
    void BeginInstance(int32_t p_id, const StreamType& p_type, Piece p_piece = Piece::Whole)
    {
        // A pair or a comparer shares the `StreamType` of its collection, so the piece is part of
        // the key. The number kept is that of the first instance, which can be a negative one.
        const auto [described, isNew] = _classIds.try_emplace({&p_type, p_piece}, p_id);
        if (!isNew)
            Put(WireRecord::ClassWithId, p_id, described->second);
        else if (p_piece == Piece::Whole)
            PutClass(p_id, Wire::ClassOf(p_type));
        else
            PutClass(p_id, p_piece == Piece::Pair ? Wire::PairClassOf(p_type) : Wire::ComparerClassOf(p_type));
    }

    /// What is written in place and cannot be referred to has a negative number.
    int32_t InlineId() { return -_nextId++; }

    int32_t Enqueue(Piece p_piece, const StreamType& p_type, const void* p_value)
    {
        // The number is given before the object is written, so a reference can come ahead of the
        // object it names.
        _queue.push_back({_nextId, p_piece, &p_type, p_value});
        return _nextId++;
    }

    static bool IsNull(const StreamType& p_type, const void* p_value)
    {
        // Covers an absent value, a shared pointer to nothing and a collection that reports itself
        // as null.
        return !p_value || (p_type.pointee && !p_type.pointee(p_value)) || (p_type.isNull && p_type.isNull(p_value));
    }

    int32_t Identify(const StreamType& p_type, const void* p_value)
    {
        // Only records are recognised when met again; a collection becomes a new object at each
        // reference.
        if (!p_type.record)
            return Enqueue(Piece::Whole, p_type, p_value);
        // The key is the record's own address, so several pointers to one record lead to one
        // object, and a cycle comes to an end.
        const void* record = p_type.pointee ? p_type.pointee(p_value) : p_value;
        // The reference stays valid through Enqueue, which leaves this table alone. Zero can mean
        // "not seen" because numbers start at 4.
        int32_t& id = _recordIds[record];
        if (id == 0)
            id = Enqueue(Piece::Whole, p_type, record);
        return id;
    }

    void PrefetchRecord(const StreamType& p_type, const void* p_value) const
    {
        // An empty pointer may come here: null hashes to slot 0.
        _recordIds.Prefetch(p_type.pointee ? p_type.pointee(p_value) : p_value);
    }

    void WriteReference(const StreamType& p_type, const void* p_value)
    {
        if (IsNull(p_type, p_value))
            Put(WireRecord::Null);
        else
            Put(WireRecord::Reference, Identify(p_type, p_value));
    }

    void WritePrimitive(Primitive p_primitive, const void* p_value)
    {
        // A date is converted to its binary form first, so it cannot be copied from memory as the
        // other primitives are.
        if (p_primitive == Primitive::DateTime)
            Put(static_cast<const DateTime*>(p_value)->ToBinary());
        else
            PutPrimitive(p_value, Wire::Width(p_primitive));
    }

    void PutPrimitive(const void* p_value, size_t p_width)
    {
        Reserve(p_width);
        _length = size_t(CopyNumber(_data + _length, p_value, p_width) - _data);
    }

    // Of a known width, each copy is a single move rather than a call.
    static char* CopyNumber(char* o_to, const void* p_value, size_t p_width)
    {
        switch (p_width) {
        case 1: std::memcpy(o_to, p_value, 1); break;
        case 2: std::memcpy(o_to, p_value, 2); break;
        case 4: std::memcpy(o_to, p_value, 4); break;
        case 8: std::memcpy(o_to, p_value, 8); break;
        default: std::memcpy(o_to, p_value, p_width);
        }
        return o_to + p_width;
    }

    /// Texts of a kind are mostly short: compared here rather than by a call.
    static bool SameCharacters(const QString& p_left, const QString& p_right)
    {
        const char* left = reinterpret_cast<const char*>(p_left.constData());
        const char* right = reinterpret_cast<const char*>(p_right.constData());
        // Callers must have compared the sizes, as only the left one is read. Ten characters are
        // 20 bytes: two steps of eight, then four single bytes. Beyond 32 characters memcmp takes
        // over.
        size_t bytes = size_t(p_left.size()) * sizeof(QChar);
        if (bytes > 64)
            return std::memcmp(left, right, bytes) == 0;
        for (; bytes >= 8; bytes -= 8, left += 8, right += 8) {
            uint64_t a = 0;
            uint64_t b = 0;
            std::memcpy(&a, left, 8);
            std::memcpy(&b, right, 8);
            if (a != b)
                return false;
        }
        for (; bytes > 0; --bytes)
            if (*left++ != *right++)
                return false;
        return true;
    }

    /// Equal texts are written once: a board repeats a few names many thousand times, mostly as copies of one text,
    /// which are known by their shared characters before they need to be compared.
    void WriteString(const QString& p_text)
    {
        // A text that is empty but not null is still written as a text.
        if (p_text.isNull())
            return Put(WireRecord::Null);
        WriteText(p_text);
    }

    /// A member of many records of a kind often holds the same text as it did in the one before.
    void WriteMemberText(const QString& p_text, SeenText& o_before)
    {
        // A null leaves `o_before` as it was, so the next text can still match the one ahead of
        // the null.
        if (p_text.isNull())
            return Put(WireRecord::Null);
        const QString& before = o_before.text;
        // A fresh entry holds an empty text and the number 0. Without the test for 0, an empty
        // first text would match it and refer to an object that does not exist.
        const bool isSame = o_before.id != 0 && before.size() == p_text.size() &&
                            (before.constData() == p_text.constData() || SameCharacters(before, p_text));
        if (isSame)
            return Put(WireRecord::Reference, o_before.id);
        o_before = {p_text, WriteText(p_text)};
    }

    /// Answers the text's number.
    int32_t WriteText(const QString& p_text)
    {
        // The small table is searched by the address of the characters, `_stringIds` by their
        // content. Two texts that fall on one entry merely replace each other there; the content
        // search still finds both.
        SeenText& seen = _recentCopies[qHash(p_text.constData()) % std::size(_recentCopies)];
        if (seen.id != 0 && seen.text.constData() == p_text.constData() && seen.text.size() == p_text.size()) {
            Put(WireRecord::Reference, seen.id);
            return seen.id;
        }
        int32_t& id = _stringIds[p_text];
        const bool isNew = id == 0;
        if (isNew)
            id = _nextId++;
        // The copy keeps those characters from being freed, and their place from being taken by another text.
        seen = {p_text, id};
        if (!isNew) {
            Put(WireRecord::Reference, id);
            return id;
        }
        Put(WireRecord::String, id);
        // The length written is that of the UTF-8 form, so "é" counts as two.
        PutText(p_text.toStdString());
        return seen.id;
    }

    void WriteOptionalByte(std::optional<uint8_t> p_byte)
    {
        if (p_byte)
            Put(WireRecord::BoxedPrimitive, Primitive::Byte, *p_byte);
        else
            Put(WireRecord::Null);
    }

    void WriteValue(const StreamType& p_type, const void* p_value)
    {
        switch (p_type.kind) {
        case StreamKind::Primitive: return WritePrimitive(p_type.primitive, p_value);
        case StreamKind::String: return WriteString(*static_cast<const QString*>(p_value));
        case StreamKind::OptionalByte: return WriteOptionalByte(*static_cast<const std::optional<uint8_t>*>(p_value));
        // An enum is an instance of its own around the underlying number. If 7 is the next number,
        // the instance gets -7 and the next object 8.
        case StreamKind::Enum: BeginInstance(InlineId(), p_type); return WritePrimitive(p_type.primitive, p_value);
        case StreamKind::ValueRecord: return WriteRecord(InlineId(), p_type, p_value);
        // Shared records and collections leave only a reference or a null here; their content
        // follows from the queue.
        default: return WriteReference(p_type, p_value);
        }
    }

    RecordPlan& PlanOf(const RecordType& p_record)
    {
        if (&p_record == _lastRecord)
            return *_lastPlan;
        // WriteRecord holds on to a plan while nested records add others. An unordered_map does
        // not move its entries when it grows, so that reference and `_lastPlan` both stay valid.
        const auto [entry, isNew] = _plans.try_emplace(&p_record);
        RecordPlan& plan = entry->second;
        if (isNew) {
            const std::vector<RecordMember>& members = p_record.members;
            plan.textsBefore.resize(members.size());
            for (const RecordMember& member : members) {
                const bool isPlain =
                    member.type->kind == StreamKind::Primitive && member.type->primitive != Primitive::DateTime;
                plan.widths.push_back(isPlain ? uint8_t(Wire::Width(member.type->primitive)) : 0);
            }
            plan.runBytes.resize(members.size());
            // Goes backwards, so that each member can add the run that begins right after it:
            // widths of 4, 1, 0 and 8 give runs of 5, 1, 0 and 8.
            for (size_t i = members.size(); i-- > 0;) {
                const bool continues = i + 1 < members.size() && plan.widths[i + 1] != 0;
                plan.runBytes[i] = plan.widths[i] == 0 ? 0 : plan.widths[i] + (continues ? plan.runBytes[i + 1] : 0);
            }
        }
        _lastRecord = &p_record;
        _lastPlan = &plan;
        return plan;
    }

    void WriteRecord(int32_t p_id, const StreamType& p_type, const void* p_record)
    {
        BeginInstance(p_id, p_type);
        const RecordType& record = p_type.record();
        const std::vector<RecordMember>& members = record.members;
        RecordPlan& plan = PlanOf(record);
        // Most members are numbers, flags and texts, which are written here rather than by a call for each. A run of
        // numbers and flags is copied behind a single check of the room left.
        for (size_t i = 0; i < members.size();) {
            if (const size_t run = plan.runBytes[i]) {
                Reserve(run);
                // Taken after Reserve, which may move the buffer. The loop then copies exactly
                // `run` bytes.
                char* out = _data + _length;
                for (; i < members.size() && plan.widths[i] != 0; ++i)
                    out = CopyNumber(out, members[i].In(p_record), plan.widths[i]);
                _length = size_t(out - _data);
                continue;
            }
            const RecordMember& member = members[i];
            // A date has the width 0 in the plan, so it comes here instead of joining a run.
            if (member.type->kind == StreamKind::Primitive)
                WritePrimitive(member.type->primitive, member.In(p_record));
            else if (member.type->kind == StreamKind::String)
                WriteMemberText(*static_cast<const QString*>(member.In(p_record)), plan.textsBefore[i]);
            else
                WriteValue(*member.type, member.In(p_record));
            ++i;
        }
    }

    Extent ListElements(const Queued& p_collection)
    {
        // One list serves all collections and is overwritten by each call. This works because
        // writing an element only queues the collections it holds and never lists them.
        _elements.clear();
        return p_collection.type->list(p_collection.value, _elements);
    }

    void WriteCollectionObject(const Queued& p_collection)
    {
        const StreamType& type = *p_collection.type;
        const int32_t count = ListElements(p_collection).rows;
        // The content is queued under the collection's own address and listed again at its turn;
        // here only the count is used. A dictionary that is the root, number 4, gets content 5 and
        // comparer 6.
        const int32_t contentId = Enqueue(Piece::Content, type, p_collection.value);
        BeginInstance(p_collection.id, type);
        // The order of the fields depends on the kind: a list begins with its content, a set or
        // dictionary with its version and comparer.
        if (type.kind == StreamKind::List)
            return Put(WireRecord::Reference, contentId, count, kCollectionVersion);
        Put(kCollectionVersion, WireRecord::Reference, Enqueue(Piece::Comparer, type, nullptr));
        Put(count, WireRecord::Reference, contentId);
    }

    void BeginArray(int32_t p_id, const StreamType& p_type, Extent p_extent)
    {
        const auto [entry, isNew] = _elementDeclarations.try_emplace(&p_type);
        if (isNew)
            entry->second = Wire::DeclareElement(p_type);
        const WireDeclaration& element = entry->second;

        // The grid is tested first, so that even a grid of numbers takes the general form, which
        // has room for two lengths. Arrays of numbers and of texts return early, as their records
        // already tell the element's type.
        if (p_type.kind == StreamKind::Grid) {
            Put(WireRecord::Array, p_id, WireArray::Rectangular, int32_t(2), p_extent.rows, p_extent.columns);
        } else if (element.type == WireType::Primitive) {
            return Put(WireRecord::PrimitiveArray, p_id, p_extent.rows, element.primitive);
        } else if (element.type == WireType::String) {
            return Put(WireRecord::StringArray, p_id, p_extent.rows);
        } else {
            // A dictionary's content is an array of pairs, so it does not count as jagged even
            // when its values are arrays.
            const bool holdsArrays =
                !p_type.key && (p_type.element->kind == StreamKind::Array || p_type.element->kind == StreamKind::Grid);
            Put(WireRecord::Array, p_id, holdsArrays ? WireArray::Jagged : WireArray::Single, int32_t(1),
                p_extent.rows);
        }
        Put(element.type);
        PutDeclarationDetails(element);
    }

    void WriteArray(const Queued& p_array)
    {
        const StreamType& type = *p_array.type;
        BeginArray(p_array.id, type, ListElements(p_array));
        const bool holdsRecords = type.element->kind == StreamKind::SharedRecord;
        // Makes room as if each element were a new record, so the table does not grow within the
        // loop.
        if (holdsRecords)
            _recordIds.Reserve(_recordIds.Size() + _elements.size());
        constexpr size_t kAhead = 16;
        for (size_t i = 0; i < _elements.size(); ++i) {
            if (holdsRecords && i + kAhead < _elements.size())
                PrefetchRecord(*type.element, _elements[i + kAhead]);
            // A dictionary's list alternates keys and values, so the even places hold keys, and a
            // pair opens before each. Two entries give four addresses and two pairs.
            const bool isKey = type.key && i % 2 == 0;
            if (isKey)
                BeginInstance(InlineId(), type, Piece::Pair);
            WriteValue(isKey ? *type.key : *type.element, _elements[i]);
        }
    }

    void WriteQueued(const Queued& p_object)
    {
        const StreamType& type = *p_object.type;
        // A comparer goes first, having no value to look at. After records, the piece tells a
        // collection's content from the collection itself, as both have the same type.
        if (p_object.piece == Piece::Comparer)
            BeginInstance(p_object.id, type, Piece::Comparer);
        else if (type.record)
            WriteRecord(p_object.id, type, p_object.value);
        else if (p_object.piece == Piece::Content || type.kind == StreamKind::Array || type.kind == StreamKind::Grid)
            WriteArray(p_object);
        else
            WriteCollectionObject(p_object);
    }

    QByteArray Finish()
    {
        // The entry stays in front while it is written and new ones join at the back; a deque
        // keeps references to its elements valid through that. Removing it any earlier would leave
        // WriteQueued with a dead reference.
        for (; !_queue.empty(); _queue.pop_front())
            WriteQueued(_queue.front());
        Put(WireRecord::End);
        // Cuts off the spare room that Grow left. The bytes are then moved out, so a Writer serves
        // for one stream only.
        _bytes.truncate(qsizetype(_length));
        return std::move(_bytes);
    }

    QByteArray _bytes;
    char* _data = nullptr;
    size_t _length = 0;
    // Counts for everything that is numbered, in place or not, so no number is given twice.
    int32_t _nextId = kRootId;
    std::deque<Queued> _queue;
    std::vector<const void*> _elements;
    IdsByAddress _recordIds;
    QHash<QString, int32_t> _stringIds;
    SeenText _recentCopies[64];
    std::unordered_map<const RecordType*, RecordPlan> _plans;
    const RecordType* _lastRecord = nullptr;
    RecordPlan* _lastPlan = nullptr;
    std::map<std::pair<const StreamType*, Piece>, int32_t> _classIds;
    std::map<const StreamType*, WireDeclaration> _elementDeclarations;
};

} // namespace

QByteArray StaticClass::ObjectToByteArray(ObjectRef p_root)
{
    // Each stream needs a new Writer, since numbers and class descriptions hold within one stream
    // only.
    return Writer().WriteRoot(p_root);
}

QByteArray StaticClass::ConvertArgumentsToByteArray(std::initializer_list<ObjectRef> p_arguments)
{
    // Unlike the stream of a single root, this one is compressed before it is returned.
    return Compress(Writer().WriteArguments(p_arguments));
}
