#pragma once

#include <cstddef>

// One row of a table that grades a figure. Rows run from the highest band down.
template <class T> struct Band {
    int from;
    T value;
};

// The last row also takes everything below it.
template <class T, size_t Count> constexpr T ValueFor(const Band<T> (&p_bands)[Count], int p_figure)
{
    for (const Band<T>& band : p_bands) {
        if (p_figure >= band.from)
            return band.value;
    }
    return p_bands[Count - 1].value;
}
