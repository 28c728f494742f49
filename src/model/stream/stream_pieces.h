#pragma once

#include <QByteArray>

#include <vector>

// A packed game too large for one call of the realtime room goes in several, each well below the relay's largest.
namespace StreamPieces {

inline constexpr qsizetype kLargestPiece = 470'000;

// All pieces but the last are of one size, below the largest; the last takes the rest. Together, in order, they hold
// every byte once.
std::vector<QByteArray> Cut(const QByteArray& p_bytes);

} // namespace StreamPieces
