#pragma once

#include "content/mod_media.h"

// Tries a mod's files on the decoders that will later have to show and play them.
class SystemMediaDecoder : public MediaDecoder {
public:
    bool CanDecodePicture(const QString& p_path) override;
    bool CanDecodeSound(const QString& p_path) override;
};
