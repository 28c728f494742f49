#pragma once

#include "model/stream/type_of.h"

#include <span>

// Every file and payload is one object graph in the published MS-NRBF format. Whatever cannot be read or written
// throws `Error`.

/// A view of anything that can be stored. A record may be given by reference, by pointer or by `shared_ptr`.
struct ObjectRef {
    template <class T> ObjectRef(const T& p_value) : type(&kStreamType<T>), value(&p_value) {}
    template <StoredRecord T> ObjectRef(T* p_record) : type(&kStreamType<std::remove_const_t<T>>), value(p_record) {}

    const StreamType* type;
    const void* value;
};

class StreamDocument;

/// A stream that has been parsed and checked. Its records are built anew by each request, as the type asked for.
class ObjectGraph {
public:
    explicit ObjectGraph(const QByteArray& p_stream);

    template <StoredRecord T> bool Holds() const { return RootIs(T::Fields()); }

    /// Never null.
    template <StoredRecord T> std::shared_ptr<T> Root() const { return Read<std::shared_ptr<T>>(kRoot); }

    /// The root as a collection or a value record.
    template <class T> T RootValue() const { return Read<T>(kRoot); }

    /// The length of the object array at the root.
    int ArgumentCount() const;

    /// The bytes of the stream up to its end, of all that it was given.
    qsizetype Length() const;

    /// The argument must have been boxed with exactly this type. A record is asked for as `shared_ptr`, and is not
    /// null.
    template <class T> T Argument(int p_index) const { return Read<T>(p_index); }

private:
    static constexpr std::optional<int> kRoot = std::nullopt;

    template <class T> T Read(std::optional<int> p_argument) const
    {
        T value{};
        ReadInto(kStreamType<T>, &value, p_argument);
        return value;
    }

    bool RootIs(const RecordType& p_type) const;
    void ReadInto(const StreamType& p_type, void* o_value, std::optional<int> p_argument) const;

    std::shared_ptr<const StreamDocument> _document;
};

/// No stream, packed or not, may be longer. A game of 500 by 500 hexes takes about a sixth of it.
inline constexpr qsizetype kMaxStreamSize = qsizetype{128} * 1024 * 1024;

namespace StaticClass {

/// Raw DEFLATE.
QByteArray Compress(const QByteArray& p_data);
QByteArray Decompress(const QByteArray& p_data);

QByteArray ObjectToByteArray(ObjectRef p_root);
/// As `ObjectToByteArray`, compressed.
QByteArray ConvertObjectToByteArray(ObjectRef p_root);
ObjectGraph ConvertByteArrayToObject(const QByteArray& p_compressed);

/// The compressed object array of an action message: `ConvertArgumentsToByteArray({unit, int16_t(3), name})`.
QByteArray ConvertArgumentsToByteArray(std::initializer_list<ObjectRef> p_arguments);

} // namespace StaticClass

ObjectGraph ReadObjectFile(const QString& p_path);
/// A failed write leaves the old file whole.
void WriteObjectFile(const QString& p_path, ObjectRef p_root);
