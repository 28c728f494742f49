/*
 * Walks records through their field tables, handling values as untyped memory whose layout the
 * tables describe. Comparison recurses between records, collections and single values, and builds
 * the path to the first mismatch on the way back up. Copying and clearing enter nested value
 * records member by member, so whatever the tables don't list keeps its old content.
 */
#include "model/stream/field_access.h"

#include "model/stream/stream_document.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

/// The path from a value down to what differs; empty when it is the value itself, absent when nothing does.
using Difference = std::optional<QString>;

Difference Compare(const StreamType& p_type, const void* p_left, const void* p_right);

Difference DifferIf(bool p_differs)
{
    return p_differs ? Difference(QString()) : std::nullopt;
}

Difference CompareRecords(const RecordType& p_type, const void* p_left, const void* p_right)
{
    // The same address on both sides ends the descent at once. A null on one side only is a
    // difference with an empty path, so the path stops at the member holding the pointer.
    if (p_left == p_right || !p_left || !p_right)
        return DifferIf(p_left != p_right);
    for (const RecordMember& member : p_type.members) {
        if (const Difference inner = Compare(*member.type, member.In(p_left), member.In(p_right)))
            return "." + ToQString(member.name) + *inner;
    }
    return std::nullopt;
}

Difference CompareCollections(const StreamType& p_type, const void* p_left, const void* p_right)
{
    std::vector<const void*> left;
    std::vector<const void*> right;
    // A null collection differs from an empty one. A mismatch here names the collection itself,
    // not an element.
    if (p_type.isNull(p_left) != p_type.isNull(p_right) || p_type.list(p_left, left) != p_type.list(p_right, right))
        return QString();
    for (size_t i = 0; i < left.size(); ++i) {
        // With a key type, keys and values alternate: i = 4 is the key and i = 5 the value of pair
        // 2, and both are reported as [2].
        const bool isKey = p_type.key && i % 2 == 0;
        if (const Difference inner = Compare(isKey ? *p_type.key : *p_type.element, left[i], right[i]))
            return QString("[%1]").arg(p_type.key ? i / 2 : i) + *inner;
    }
    return std::nullopt;
}

template <class T> const T& As(const void* p_value)
{
    return *static_cast<const T*>(p_value);
}

Difference Compare(const StreamType& p_type, const void* p_left, const void* p_right)
{
    switch (p_type.kind) {
    case StreamKind::Primitive:
    case StreamKind::Enum:
        if (p_type.primitive == Primitive::DateTime)
            return DifferIf(As<DateTime>(p_left).ToBinary() != As<DateTime>(p_right).ToBinary());
        // Compares bits, not numbers: 0.0 and -0.0 differ, while identical NaNs match.
        return DifferIf(std::memcmp(p_left, p_right, p_type.size) != 0);
    case StreamKind::String:
        // QString's == takes a null and an empty text as equal, so nullness is compared
        // separately.
        return DifferIf(As<QString>(p_left) != As<QString>(p_right) ||
                        As<QString>(p_left).isNull() != As<QString>(p_right).isNull());
    case StreamKind::OptionalByte:
        return DifferIf(As<std::optional<uint8_t>>(p_left) != As<std::optional<uint8_t>>(p_right));
    case StreamKind::ValueRecord: return CompareRecords(p_type.record(), p_left, p_right);
    case StreamKind::SharedRecord:
        return CompareRecords(p_type.record(), p_type.pointee(p_left), p_type.pointee(p_right));
    default: return CompareCollections(p_type, p_left, p_right);
    }
}

void CopyMember(const RecordMember& p_member, void* o_to, const void* p_from)
{
    if (p_member.type->kind == StreamKind::ValueRecord)
        FieldAccess::CopyExcept(p_member.type->record(), p_member.In(o_to), p_member.In(p_from), {});
    else
        p_member.type->assign(p_member.In(o_to), p_member.In(p_from));
}

// An unknown name is a coding error, so it throws rather than being skipped.
const RecordMember& Named(const RecordType& p_type, std::string_view p_name)
{
    const RecordMember* member = p_type.Find(p_name);
    if (!member)
        throw std::logic_error(std::string(p_type.name) + " has no stored member " + std::string(p_name));
    return *member;
}

} // namespace

RecordType::RecordType(std::string_view p_name, size_t p_size, Factory p_create, std::vector<RecordMember> p_members)
    : name(p_name), size(p_size), create(p_create), members(std::move(p_members))
{
    for (size_t i = 0; i < members.size(); ++i)
        _indexByName.emplace(members[i].name, i);
}

const RecordMember* RecordType::Find(std::string_view p_name) const
{
    const auto found = _indexByName.find(p_name);
    return found == _indexByName.end() ? nullptr : &members[found->second];
}

void ClearValue(const StreamType& p_type, void* o_value)
{
    if (p_type.kind != StreamKind::ValueRecord)
        return p_type.clear(o_value);
    for (const RecordMember& member : p_type.record().members)
        ClearValue(*member.type, member.In(o_value));
}

// Names are looked up as the copying goes: an unknown one throws after those before it have been
// copied.
void FieldAccess::Copy(const RecordType& p_type, void* o_to, const void* p_from, FieldNames p_names)
{
    for (const std::string_view name : p_names)
        CopyMember(Named(p_type, name), o_to, p_from);
}

void FieldAccess::CopyExcept(const RecordType& p_type, void* o_to, const void* p_from, FieldNames p_names)
{
    std::vector<bool> isLeftOut(p_type.members.size());
    // Named returns a reference into the members vector, so subtracting its start gives the index.
    // All names are resolved before the first copy, so an unknown one leaves the target untouched.
    for (const std::string_view name : p_names)
        isLeftOut[&Named(p_type, name) - p_type.members.data()] = true;
    for (size_t i = 0; i < p_type.members.size(); ++i) {
        if (!isLeftOut[i])
            CopyMember(p_type.members[i], o_to, p_from);
    }
}

QString FieldAccess::FirstDifference(const RecordType& p_type, const void* p_left, const void* p_right)
{
    // Every path from CompareRecords starts with a dot, which mid(1) drops: ".map.Name" becomes
    // "map.Name". No difference stays an empty text.
    return CompareRecords(p_type, p_left, p_right).value_or(QString()).mid(1);
}
