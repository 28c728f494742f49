#pragma once

#include "model/stream/stream_type.h"

#include <QByteArray>
#include <QString>

/// A member's or an element's content.
struct StreamValue {
    enum class Tag : uint8_t { Null, Primitive, Object };

    Tag tag = Tag::Null;
    Primitive primitive = Primitive::None;
    /// A primitive's offset in the stream, or an index into the document's objects.
    uint32_t place = 0;
};

struct StreamClass {
    /// Without generic arguments; a class of the game's also without any namespace.
    std::string_view name;
    /// A property goes by its own name, not by that of its storage.
    std::vector<std::string_view> memberNames;
    /// Set for the members that are stored bare, without a record around them.
    std::vector<Primitive> memberPrimitives;
};

/// A value as the document holds it, in four bytes: what it is in the top two bits, its place in the others. The
/// kind of number of a bare one is that of its declaration, and that of a boxed one is the byte before it.
class HeldValue {
public:
    enum class Kind : uint8_t { Null, Bare, Boxed, Object };

    static constexpr uint32_t kLargestPlace = (uint32_t{1} << 30) - 1;

    constexpr HeldValue() = default;
    constexpr HeldValue(Kind p_kind, uint32_t p_place) : _bits(uint32_t(p_kind) << 30 | p_place) {}

    Kind kind() const { return Kind(_bits >> 30); }
    uint32_t place() const { return _bits & kLargestPlace; }

private:
    uint32_t _bits = 0;
};

struct StreamObject {
    enum class Shape : uint8_t { Instance, String, Array, Grid };

    Shape shape = Shape::Instance;
    /// Set for an array whose elements lie packed in the stream.
    Primitive packed = Primitive::None;
    /// Set for an array whose elements are bare numbers, packed or not.
    Primitive bare = Primitive::None;
    uint32_t classIndex = 0;
    /// An index into the document's values or strings, or the offset of the packed elements.
    uint32_t first = 0;
    Extent extent{};
};

/// The structure of a stream, not yet tied to any C++ type. Every length has been checked and every reference leads
/// to an object.
class StreamDocument {
public:
    explicit StreamDocument(const QByteArray& p_bytes);

    StreamValue Element(const StreamObject& p_array, int p_index) const;
    /// Null when the instance has no such member.
    StreamValue Member(const StreamObject& p_instance, std::string_view p_name) const;

    /// `p_declared` is the kind of number that the value's member or array declares, if any.
    StreamValue Unpack(HeldValue p_value, Primitive p_declared) const
    {
        switch (p_value.kind()) {
        case HeldValue::Kind::Null: return {};
        case HeldValue::Kind::Bare: return {StreamValue::Tag::Primitive, p_declared, p_value.place()};
        case HeldValue::Kind::Boxed:
            return {StreamValue::Tag::Primitive, Primitive(bytes[p_value.place() - 1]), p_value.place()};
        default: return {StreamValue::Tag::Object, Primitive::None, p_value.place()};
        }
    }

    const QByteArray bytes;
    std::vector<StreamClass> classes;
    std::vector<StreamObject> objects;
    std::vector<HeldValue> values;
    std::vector<QString> strings;
    StreamValue root;
    /// Up to its end record: what follows is no part of it.
    qsizetype length = 0;
};

[[noreturn]] void ThrowDamagedStream(const QString& p_reason);

inline QString ToQString(std::string_view p_text)
{
    return QString::fromUtf8(p_text.data(), qsizetype(p_text.size()));
}
