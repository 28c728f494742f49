#pragma once

#include "engine/numerics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// The arithmetic that the economies of sides and units have in common.

inline int ShareOf(int p_amount, float p_share)
{
    return RoundHalfEven(static_cast<float>(p_amount) * p_share);
}

inline int TruncatedShareOf(int p_amount, float p_share)
{
    return Truncate(static_cast<float>(p_amount) * p_share);
}

// Scenarios and mods may hold any number, so sums of them are taken in 64 bits and brought back with this.
inline int32_t Saturate(int64_t p_value)
{
    using Limits = std::numeric_limits<int32_t>;
    return static_cast<int32_t>(std::clamp<int64_t>(p_value, Limits::min(), Limits::max()));
}

inline void AddSaturating(int32_t& o_total, int64_t p_amount)
{
    o_total = Saturate(o_total + p_amount);
}
