/*
 * Fixes at compile time the numbers, names and sizes on which both directions of the stream have
 * to agree. The enumerations give the numbers of records, declarations and arrays, the strings
 * name the .NET collections and their fields, and Width tells how many bytes a primitive takes.
 * The build stops on a big-endian target, because numbers cross into the stream without byte
 * swapping.
 */
#pragma once

#include "model/stream/stream_type.h"

#include <bit>

// The constants of MS-NRBF that the parser and the writer share.

static_assert(std::endian::native == std::endian::little, "numbers are copied to and from the stream as they are");

// The values belong to the format, so they are spelled out and must not be renumbered. 2 and 3 are
// left out; in the format they are the class records that carry no member types.
enum class WireRecord : uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClass = 4,
    Class = 5,
    String = 6,
    Array = 7,
    BoxedPrimitive = 8,
    Reference = 9,
    Null = 10,
    End = 11,
    Library = 12,
    ShortNullRun = 13,
    NullRun = 14,
    PrimitiveArray = 15,
    ObjectArray = 16,
    StringArray = 17,
};

/// How a member or an array's element is declared.
enum class WireType : uint8_t {
    // Numbered by position, 0 to 7, in the format's own order, so a new or moved entry would
    // change the meaning of those after it.
    Primitive,
    String,
    Object,
    SystemClass,
    Class,
    ObjectArray,
    StringArray,
    PrimitiveArray
};

enum class WireArray : uint8_t { Single, Jagged, Rectangular };

namespace Wire {

inline constexpr int32_t kMajorVersion = 1;

inline constexpr std::string_view kList = "System.Collections.Generic.List`1";
inline constexpr std::string_view kSet = "System.Collections.Generic.HashSet`1";
inline constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view kPair = "System.Collections.Generic.KeyValuePair`2";

inline constexpr std::string_view kEnumValue = "value__";
inline constexpr std::string_view kListItems = "_items";
// The backing array of a .NET list may be longer than the list, so this count tells how many of
// its items are real.
inline constexpr std::string_view kListSize = "_size";
inline constexpr std::string_view kSetElements = "Elements";
inline constexpr std::string_view kDictionaryPairs = "KeyValuePairs";
inline constexpr std::string_view kPairKey = "key";
inline constexpr std::string_view kPairValue = "value";

/// 0 for the primitives whose length varies, and for numbers that name none.
constexpr size_t Width(Primitive p_primitive)
{
    // Three DateTime values take 3 * 8 = 24 bytes, for instance, while a result of 0 means that
    // the size can't be computed this way.
    switch (p_primitive) {
    case Primitive::Boolean:
    case Primitive::Byte:
    case Primitive::SByte: return 1;
    case Primitive::Int16:
    case Primitive::UInt16: return 2;
    case Primitive::Int32:
    case Primitive::UInt32:
    case Primitive::Single: return 4;
    case Primitive::Int64:
    case Primitive::UInt64:
    case Primitive::Double:
    case Primitive::TimeSpan:
    case Primitive::DateTime: return 8;
    default: return 0;
    }
}

} // namespace Wire
