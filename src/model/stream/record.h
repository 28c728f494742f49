#pragma once

#include <vector>

// All that a stored record's own header needs. The record declares `static const RecordType& Fields();` and defines
// it in a source file with the help of fields.h. A stored enumeration is followed by its name in the stream:
// `constexpr const char* StreamName(Seasons) { return "Seasons"; }`.
struct RecordType;

/// A sequence stored as a plain array. (A `std::vector` is stored as a list.)
template <class T> struct Array : std::vector<T> {
    using std::vector<T>::vector;
};

/// A record whose default constructor does more than set members offers a constructor from this for the reader.
struct Blank {};
