#pragma once

#include <QString>

#include <limits>
#include <optional>

// A typed entry read with the width of the field that it sets; anything else is no entry.
template <class Number> std::optional<Number> ParseEntry(const QString& p_text)
{
    bool isNumber = false;
    const qlonglong value = p_text.trimmed().toLongLong(&isNumber);
    if (!isNumber || value < std::numeric_limits<Number>::min() || value > std::numeric_limits<Number>::max())
        return std::nullopt;
    return Number(value);
}
