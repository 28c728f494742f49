/*
 * Splits a byte array into the fewest equal pieces whose size stays below the limit, leaving the
 * remainder to the last.
 */
#include "model/stream/stream_pieces.h"

std::vector<QByteArray> StreamPieces::Cut(const QByteArray& p_bytes)
{
    const qsizetype size = p_bytes.size();
    qsizetype count = 1;
    // 1,000,000 bytes give two pieces of 333,333 and a last of 333,334.
    if (size >= kLargestPiece)
        for (count = 2; size / count >= kLargestPiece; ++count) {
        }
    const qsizetype pieceSize = size / count;
    std::vector<QByteArray> pieces;
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype start = k * pieceSize;
        pieces.push_back(p_bytes.mid(start, k + 1 == count ? size - start : pieceSize));
    }
    return pieces;
}
