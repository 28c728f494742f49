#pragma once

#include <cmath>
#include <concepts>
#include <limits>

// Toward zero. Not-a-number gives 0 and whatever does not fit saturates, where a plain cast would be undefined.
template <std::floating_point Real> constexpr int Truncate(Real p_value)
{
    if (p_value != p_value)
        return 0;
    if (p_value >= Real(2147483648.0))
        return std::numeric_limits<int>::max();
    if (p_value <= Real(-2147483648.0))
        return std::numeric_limits<int>::min();
    return static_cast<int>(p_value);
}

template <std::floating_point Real> int RoundHalfEven(Real p_value)
{
    return Truncate(std::rint(p_value));
}

template <std::floating_point Real> int RoundHalfAway(Real p_value)
{
    return Truncate(std::round(p_value));
}

// Keeps the low bits, on purpose.
template <std::integral To> constexpr To Narrow(std::integral auto p_value)
{
    return static_cast<To>(p_value);
}

// Unlike std::clamp this is defined when the bounds cross: the lower one is tested first.
template <class T> constexpr T Clamp(T p_value, std::type_identity_t<T> p_low, std::type_identity_t<T> p_high)
{
    return p_value < p_low ? p_low : p_value > p_high ? p_high : p_value;
}

// The share is held to 0..1.
template <class T> constexpr T Lerp(T p_from, T p_to, float p_share)
{
    return p_from + (p_to - p_from) * Clamp(p_share, 0.0f, 1.0f);
}
