#include "app/system_media_decoder.h"

#include "app/mixer.h"
#include "ui/widgets/pictures.h"

bool SystemMediaDecoder::CanDecodePicture(const QString& p_path)
{
    return Pictures::IsReadable(p_path);
}

// The file's heading is checked first, which is all that can be done without a sound device.
bool SystemMediaDecoder::CanDecodeSound(const QString& p_path)
{
    return MediaDecoder::CanDecodeSound(p_path) && !Mixer::Refuses(p_path);
}
