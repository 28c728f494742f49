#pragma once

#include "model/stream/type_of.h"

#include <bit>

// A record's field table lists its stored members in stream order. It drives writing, reading, copying, comparing and
// access by name:
//
//     const RecordType& Hero::Fields()
//     {
//         static const RecordType type = Record<Hero>("Hero", {
//             Property("Name", &Hero::Name),
//             Field("medals", &Hero::medals),
//         });
//         return type;
//     }

template <class T> struct MemberOf : RecordMember {};

// On every platform that we build for, a pointer to a data member is that member's offset.
template <class T, class M> MemberOf<T> Field(const char* p_name, M T::*p_member)
{
    return {{p_name, false, &kStreamType<M>, std::bit_cast<std::ptrdiff_t>(p_member)}};
}

template <class T, class M> MemberOf<T> Property(const char* p_name, M T::*p_member)
{
    return {{p_name, true, &kStreamType<M>, std::bit_cast<std::ptrdiff_t>(p_member)}};
}

template <class T> RecordType Record(const char* p_name, std::initializer_list<MemberOf<T>> p_members)
{
    const auto create = []() -> std::shared_ptr<void> {
        if constexpr (!std::is_aggregate_v<T> && std::is_constructible_v<T, Blank>)
            return std::make_shared<T>(Blank{});
        else
            return std::make_shared<T>();
    };
    return {p_name, sizeof(T), create, {p_members.begin(), p_members.end()}};
}
