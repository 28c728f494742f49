#pragma once

#include "model/stream/record.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

// What the reader, the writer and the copying functions know about a C++ type. None of them is a template.

/// The numbers are the format's.
enum class Primitive : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

enum class StreamKind : uint8_t {
    Primitive,
    Enum,
    String,
    OptionalByte,
    ValueRecord,
    SharedRecord,
    Array,
    Grid,
    List,
    Set,
    Dictionary,
};

/// A collection's lengths; only a grid has more than one column.
struct Extent {
    int rows = 0;
    int columns = 1;

    bool operator==(const Extent&) const = default;
};

/// Fills the next element of a collection; for a dictionary, the next key and then its value.
using ElementSource = std::function<void(void* o_element)>;

struct StreamType {
    StreamKind kind = StreamKind::Primitive;
    size_t size = 0;
    void (*assign)(void* o_to, const void* p_from) = nullptr;
    /// Sets 0, false or null. Absent for a value record, which is cleared member by member.
    void (*clear)(void* o_value) = nullptr;

    Primitive primitive = Primitive::None;
    const char* enumName = nullptr;

    const RecordType& (*record)() = nullptr;
    const void* (*pointee)(const void* p_pointer) = nullptr;
    void (*point)(void* o_pointer, const std::shared_ptr<void>& p_record) = nullptr;

    const StreamType* key = nullptr;
    const StreamType* element = nullptr;
    bool (*isNull)(const void* p_collection) = nullptr;
    /// Appends the elements' addresses in stream order, each key before its value.
    Extent (*list)(const void* p_collection, std::vector<const void*>& o_elements) = nullptr;
    /// False when the collection cannot have that extent.
    bool (*fill)(void* o_collection, Extent p_extent, const ElementSource& p_source) = nullptr;
};

struct RecordMember {
    std::string_view name;
    bool isProperty = false;
    const StreamType* type = nullptr;
    std::ptrdiff_t offset = 0;

    void* In(void* p_record) const { return static_cast<char*>(p_record) + offset; }
    const void* In(const void* p_record) const { return static_cast<const char*>(p_record) + offset; }
};

struct RecordType {
    using Factory = std::shared_ptr<void> (*)();

    RecordType(std::string_view p_name, size_t p_size, Factory p_create, std::vector<RecordMember> p_members);

    const RecordMember* Find(std::string_view p_name) const;

    std::string_view name;
    size_t size;
    Factory create;
    std::vector<RecordMember> members;

private:
    std::unordered_map<std::string_view, size_t> _indexByName;
};

/// Sets a value, or every stored member of a value record, to 0, false or null.
void ClearValue(const StreamType& p_type, void* o_value);
