#pragma once

#include "engine/audio.h"

#include <QHash>
#include <QSet>

#include <array>
#include <memory>

struct Mix_Chunk;

// Plays through SDL2_mixer: music is streamed, everything else is decoded once and kept.
class Mixer : public AudioDevice {
public:
    // Null when the machine has no sound device.
    static std::unique_ptr<Mixer> Open();
    ~Mixer() override;

    // The mixer is open and cannot play that file.
    static bool Refuses(const QString& p_file);

    void PlayOnce(AudioChannel p_channel, const QString& p_clip) override;
    void Start(AudioChannel p_channel, const QString& p_clip, bool p_loop) override;
    void SetPaused(AudioChannel p_channel, bool p_paused) override;
    void Stop(AudioChannel p_channel) override;
    bool HasEnded(AudioChannel p_channel) const override;
    void SetVolume(AudioChannel p_channel, float p_volume) override;

private:
    struct Stream;

    Mixer();
    Mix_Chunk* Decoded(const QString& p_clip);
    void StartMusic(const QString& p_clip, bool p_loop);

    QHash<QString, Mix_Chunk*> _sounds;
    QSet<QString> _unplayableMusic;
    std::unique_ptr<Stream> _music;
    std::array<int, kAudioChannels> _volumes{};
};
