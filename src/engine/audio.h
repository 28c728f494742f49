#pragma once

#include "engine/installable.h"

#include <QString>

enum class AudioChannel { Units, Weather, Music, Interface };
inline constexpr int kAudioChannels = 4;

// The loudspeakers. A clip is a built-in resource path or the full path of a file. This base is a machine without
// any: its clips are silent and never end.
class AudioDevice : public Installable<AudioDevice> {
public:
    virtual ~AudioDevice() = default;

    // Over whatever the channel is playing.
    virtual void PlayOnce(AudioChannel, const QString& /*p_clip*/) {}
    // The channel's one long clip, which the next three functions are about.
    virtual void Start(AudioChannel, const QString& /*p_clip*/, bool /*p_loop*/) {}
    virtual void SetPaused(AudioChannel, bool /*p_paused*/) {}
    virtual void Stop(AudioChannel) {}
    virtual bool HasEnded(AudioChannel) const { return false; }
    virtual void SetVolume(AudioChannel, float /*p_volume*/) {}
};

// One channel with its volume and its clip.
class AudioSource {
public:
    explicit AudioSource(AudioChannel p_channel) : _channel(p_channel) {}

    void PlayOneShot(const QString& p_clip) const;

    const QString& Clip() const { return _clip; }
    // Stops what was playing.
    void SetClip(const QString& p_clip, bool p_loop = false);
    // Goes on with a paused clip; otherwise starts it from its beginning.
    void Play();
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const;

    float Volume() const { return _volume; }
    void SetVolume(float p_volume);

private:
    enum class State { Stopped, Playing, Paused };

    AudioChannel _channel;
    State _state = State::Stopped;
    QString _clip;
    bool _loop = false;
    float _volume = 1;
};

// The four sources, where every layer can reach them. The sound manager inherits them and sets their volumes.
struct SoundSources {
    static inline AudioSource unit_Source{AudioChannel::Units};
    static inline AudioSource weather_Source{AudioChannel::Weather};
    static inline AudioSource music_Source{AudioChannel::Music};
    static inline AudioSource UI_Source{AudioChannel::Interface};
    // The battle camera's orthographic size, kept here by the camera: units sound fainter from far above.
    static inline float listenerDistance = 0;
};
