/*
 * Forwards a source's playback to whichever AudioDevice is current, asking for it anew on each
 * call. The source itself keeps only its settings and a state, which Pause and Resume check, so
 * that either does nothing when called out of turn.
 */
#include "engine/audio.h"

void AudioSource::PlayOneShot(const QString& p_clip) const
{
    if (!p_clip.isEmpty())
        AudioDevice::Current().PlayOnce(_channel, p_clip);
}

void AudioSource::SetClip(const QString& p_clip, bool p_loop)
{
    Stop();
    _clip = p_clip;
    _loop = p_loop;
}

void AudioSource::Play()
{
    if (_state == State::Paused) {
        Resume();
    } else if (!_clip.isEmpty()) {
        AudioDevice::Current().Start(_channel, _clip, _loop);
        _state = State::Playing;
    }
}

void AudioSource::Pause()
{
    if (!IsPlaying())
        return;
    AudioDevice::Current().SetPaused(_channel, true);
    _state = State::Paused;
}

void AudioSource::Resume()
{
    if (_state != State::Paused)
        return;
    AudioDevice::Current().SetPaused(_channel, false);
    _state = State::Playing;
}

void AudioSource::Stop()
{
    AudioDevice::Current().Stop(_channel);
    _state = State::Stopped;
}

bool AudioSource::IsPlaying() const
{
    // The state stays Playing after a clip runs out, so the device is asked too. Play then starts
    // the clip again.
    return _state == State::Playing && !AudioDevice::Current().HasEnded(_channel);
}

void AudioSource::SetVolume(float p_volume)
{
    _volume = p_volume;
    AudioDevice::Current().SetVolume(_channel, p_volume);
}
