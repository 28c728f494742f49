#pragma once

#include "engine/installable.h"

#include <QRect>
#include <QString>

/// Says whether a mod's picture or sound can be used. This base is the answer without a window: it looks only at the
/// file's size and first bytes.
class MediaDecoder : public Installable<MediaDecoder> {
public:
    /// A picture that is wider or higher is not to be decoded.
    static constexpr int kMaxPictureSide = 8192;

    virtual ~MediaDecoder() = default;

    /// PNG or JPEG.
    virtual bool CanDecodePicture(const QString& p_path);
    /// WAV for the extension ".wav" in any case, else Ogg Vorbis.
    virtual bool CanDecodeSound(const QString& p_path);
};

/// The area of a mod's picture that is shown: tiles and portraits may be cut to their lower left corner.
QRect ModdedPictureArea(const QString& p_path, QSize p_size);
