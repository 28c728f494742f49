#pragma once

#include "model/stream/type_of.h"

#include <span>

// Copying, comparing and access by name, over a record's stored members only.

using FieldNames = std::span<const std::string_view>;

namespace FieldAccess {

void Copy(const RecordType& p_type, void* o_to, const void* p_from, FieldNames p_names);
void CopyExcept(const RecordType& p_type, void* o_to, const void* p_from, FieldNames p_names);
QString FirstDifference(const RecordType& p_type, const void* p_left, const void* p_right);

} // namespace FieldAccess

/// Collections are copied; the records that they point at stay shared.
template <StoredRecord T> void CopyFields(T& o_to, const T& p_from)
{
    FieldAccess::CopyExcept(T::Fields(), &o_to, &p_from, {});
}

template <StoredRecord T> void CopyFields(T& o_to, const T& p_from, FieldNames p_names)
{
    FieldAccess::Copy(T::Fields(), &o_to, &p_from, p_names);
}

template <StoredRecord T> void CopyFieldsExcept(T& o_to, const T& p_from, FieldNames p_names)
{
    FieldAccess::CopyExcept(T::Fields(), &o_to, &p_from, p_names);
}

/// The path of the first member that differs at any depth ("map.TilesTable[7].Name"); empty when none does.
template <StoredRecord T> QString FirstDifference(const T& p_left, const T& p_right)
{
    return FieldAccess::FirstDifference(T::Fields(), &p_left, &p_right);
}

/// Null when the record has no stored member of that name and type.
template <class M, StoredRecord T> auto* FindField(T& p_record, std::string_view p_name)
{
    using Result = std::conditional_t<std::is_const_v<T>, const M, M>;
    const RecordMember* member = T::Fields().Find(p_name);
    return member && member->type == &kStreamType<M> ? static_cast<Result*>(member->In(&p_record)) : nullptr;
}

/// The names of the stored members of type `M`, in stream order.
template <class M, StoredRecord T> std::vector<std::string_view> FieldsOfType()
{
    std::vector<std::string_view> names;
    for (const RecordMember& member : T::Fields().members) {
        if (member.type == &kStreamType<M>)
            names.push_back(member.name);
    }
    return names;
}
