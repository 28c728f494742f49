/*
 * A pair of floats with arithmetic by component, passed by value; Distance is the length of a
 * difference.
 */
#pragma once

#include <cmath>

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 p_other) const { return {x + p_other.x, y + p_other.y}; }
    constexpr Vec2 operator-(Vec2 p_other) const { return {x - p_other.x, y - p_other.y}; }
    constexpr Vec2 operator*(float p_factor) const { return {x * p_factor, y * p_factor}; }
    constexpr Vec2 operator/(float p_divisor) const { return {x / p_divisor, y / p_divisor}; }
    constexpr Vec2& operator+=(Vec2 p_other) { return *this = *this + p_other; }
    constexpr Vec2& operator-=(Vec2 p_other) { return *this = *this - p_other; }
    // Compares exactly, so points reached by different sums may differ in the last bit.
    bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
};

// The one distance that rules use: whether two symmetric hexes tie depends on its rounding.
inline float Distance(Vec2 p_from, Vec2 p_to)
{
    // Swapping the two points only flips signs, which squaring removes, so both directions give
    // the same value.
    return (p_from - p_to).Length();
}
