/*
 * Judges pictures and sounds by size and first bytes, and works out which part of a mod's picture
 * is shown. An unreadable file gives an empty head, which matches no signature.
 */
#include "content/mod_media.h"

#include "content/mod_loader.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr qint64 kMaxPictureBytes = 64 << 20;
constexpr qint64 kMaxSoundBytes = 256 << 20;
// Just enough for a PNG's width at bytes 16 to 19 and its height at 20 to 23.
constexpr int kHeadLength = 24;
constexpr int kPngWidthOffset = 16;
constexpr int kPngHeightOffset = 20;

constexpr QSize kLargeTile{2000, 2000};
constexpr QSize kPortrait{213, 308};

/// Empty when the file is unreadable, too short or too long.
QByteArray Head(const QString& p_path, qint64 p_maxSize)
{
    QFile file(p_path);
    const bool isUsable = file.open(QIODevice::ReadOnly) && file.size() >= kHeadLength && file.size() <= p_maxSize;
    return isUsable ? file.read(kHeadLength) : QByteArray();
}

// The side is read as a signed number, so one with the top bit set is negative and refused.
bool IsSaneSide(const char* p_bigEndian)
{
    const auto side = qFromBigEndian<int32_t>(p_bigEndian);
    return side > 0 && side <= MediaDecoder::kMaxPictureSide;
}

bool IsPictureOf(const QString& p_path, QLatin1StringView p_kind)
{
    return p_path.contains(u'/' + ModFolders::kGraphics + u'/' + p_kind + u'/');
}

} // namespace

bool MediaDecoder::CanDecodePicture(const QString& p_path)
{
    const QByteArray head = Head(p_path, kMaxPictureBytes);
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return IsSaneSide(head.data() + kPngWidthOffset) && IsSaneSide(head.data() + kPngHeightOffset);
    return head.startsWith("\xFF\xD8\xFF");
}

bool MediaDecoder::CanDecodeSound(const QString& p_path)
{
    return Head(p_path, kMaxSoundBytes).startsWith(p_path.endsWith(".wav", Qt::CaseInsensitive) ? "RIFF" : "OggS");
}

QRect ModdedPictureArea(const QString& p_path, QSize p_size)
{
    QSize shown = p_size;
    if (IsPictureOf(p_path, ModFolders::kHeroes))
        shown = p_size.boundedTo(kPortrait);
    else if (IsPictureOf(p_path, ModFolders::kTiles) && p_size.height() == kLargeTile.height())
        shown = p_size.boundedTo(kLargeTile);
    // Rows count from the top, so a hero picture of 300 by 400 is shown as 213 by 308 from row 92
    // down.
    return {QPoint(0, p_size.height() - shown.height()), shown};
}
