/*
 * Converts between object graphs in memory and their stored form, which is compressed for payloads
 * and plain for files. Packing runs over the finished stream, and unpacking must be complete
 * before ObjectGraph parses the result. Both directions drive zlib through the same two helpers,
 * which point it at its input and output buffers.
 */
#include "model/stream/object_stream.h"

#include "engine/error.h"
#include "engine/files.h"
#include "model/stream/stream_document.h"

#include <QScopeGuard>

#define ZLIB_CONST
#include <zlib.h>

namespace {

/// A negative window size tells zlib to leave out its header and checksum.
constexpr int kRawDeflate = -MAX_WBITS;
constexpr int kMemoryLevel = 8;
constexpr qsizetype kInflateStep = qsizetype{64} * 1024;

void SetInput(z_stream& o_stream, const QByteArray& p_data)
{
    if (p_data.size() > kMaxStreamSize)
        ThrowDamagedStream("it is too large");
    o_stream.next_in = reinterpret_cast<const Bytef*>(p_data.constData());
    o_stream.avail_in = uInt(p_data.size());
}

// Keeps the bytes already produced and offers p_room more behind them. Resizing may move the
// buffer, so next_out is worked out afresh from total_out each time.
void ExtendOutput(z_stream& o_stream, QByteArray& o_output, qsizetype p_room)
{
    o_output.resize(qsizetype(o_stream.total_out) + p_room);
    o_stream.next_out = reinterpret_cast<Bytef*>(o_output.data()) + o_stream.total_out;
    o_stream.avail_out = uInt(p_room);
}

} // namespace

QByteArray StaticClass::Compress(const QByteArray& p_data)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflate, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error("There is not enough memory to pack the data.");
    const auto release = qScopeGuard([&] { deflateEnd(&stream); });

    QByteArray output;
    SetInput(stream, p_data);
    // The bound depends on avail_in, so the input has to be set first. With that much room a
    // single call finishes the stream.
    ExtendOutput(stream, output, qsizetype(deflateBound(&stream, stream.avail_in)));
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw Error("The data could not be packed.");
    return output.first(qsizetype(stream.total_out));
}

QByteArray StaticClass::Decompress(const QByteArray& p_data)
{
    z_stream stream{};
    if (inflateInit2(&stream, kRawDeflate) != Z_OK)
        throw Error("There is not enough memory to unpack the data.");
    const auto release = qScopeGuard([&] { inflateEnd(&stream); });

    QByteArray output;
    SetInput(stream, p_data);
    // Input that is cut short makes inflate report a lack of progress, which is neither accepted
    // status, so the loop cannot spin. Checking the total after every step keeps a small input
    // from unpacking to more than one step beyond the limit.
    for (int status = Z_OK; status != Z_STREAM_END;) {
        ExtendOutput(stream, output, kInflateStep);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            ThrowDamagedStream("it cannot be unpacked");
        if (qsizetype(stream.total_out) > kMaxStreamSize)
            ThrowDamagedStream("it is too large");
    }
    output.truncate(qsizetype(stream.total_out));
    return output;
}

QByteArray StaticClass::ConvertObjectToByteArray(ObjectRef p_root)
{
    return Compress(ObjectToByteArray(p_root));
}

ObjectGraph StaticClass::ConvertByteArrayToObject(const QByteArray& p_compressed)
{
    return ObjectGraph(Decompress(p_compressed));
}

ObjectGraph ReadObjectFile(const QString& p_path)
{
    return ObjectGraph(Files::Read(p_path, kMaxStreamSize));
}

void WriteObjectFile(const QString& p_path, ObjectRef p_root)
{
    Files::Write(p_path, StaticClass::ObjectToByteArray(p_root));
}
