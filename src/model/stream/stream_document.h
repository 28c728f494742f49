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

struct StreamObject {
    enum class Shape : uint8_t { Instance, String, Array, Grid };

    Shape shape = Shape::Instance;
    /// Set for an array whose elements lie packed in the stream.
    Primitive packed = Primitive::None;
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

    const QByteArray bytes;
    std::vector<StreamClass> classes;
    std::vector<StreamObject> objects;
    std::vector<StreamValue> values;
    std::vector<QString> strings;
    StreamValue root;
};

[[noreturn]] void ThrowDamagedStream(const QString& p_reason);

inline QString ToQString(std::string_view p_text)
{
    return QString::fromUtf8(p_text.data(), qsizetype(p_text.size()));
}
