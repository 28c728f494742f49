/*
 * Plays sounds and music through SDL_mixer. Sounds are decoded once into _sounds and played on a
 * run of voices that belongs to their channel, while the long clip of the Music channel goes to
 * the library's one music stream, held by _music. Both must be released before the audio device
 * closes, which the destructor sees to.
 */
#include "app/mixer.h"

#include "engine/built_in.h"

#include <QDir>
#include <QFile>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace {
constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
// At 44100 samples a second, this is about 23 ms of sound.
constexpr int kBufferSamples = 1024;
constexpr int kForever = -1;
constexpr int kEveryVoice = -1;

// Each channel owns a run of voices: the first for its long clip, the others for sounds that overlap.
constexpr int kVoicesPerChannel = 9;

// Channel 2 owns voices 18 to 26: 18 for its long clip, 19 to 26 for overlapping sounds.
int ClipVoice(AudioChannel p_channel)
{
    return int(p_channel) * kVoicesPerChannel;
}

QByteArray FileOf(const QString& p_clip)
{
    return QFile::encodeName(QDir::isAbsolutePath(p_clip) ? p_clip : BuiltIn::FindSound(p_clip));
}
} // namespace

// Mix_FreeMusic stops the piece if it is playing and accepts null, which Refuses relies on for a
// file that did not load.
struct Mixer::Stream {
    Mix_Music* music;

    ~Stream() { Mix_FreeMusic(music); }
};

std::unique_ptr<Mixer> Mixer::Open()
{
    // SDL would otherwise catch SIGINT and SIGTERM and turn them into events in its own queue.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) != 0) {
        qInfo("Playing without sound: %s", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<Mixer>(new Mixer);
}

Mixer::Mixer()
{
    // Matches the full volume that voices start with. Left at zero, a first SetVolume of 0 would
    // look like no change and be skipped.
    _volumes.fill(MIX_MAX_VOLUME);
    Mix_AllocateChannels(kAudioChannels * kVoicesPerChannel);
    for (int channel = 0; channel < kAudioChannels; ++channel) {
        const int first = ClipVoice(AudioChannel(channel));
        // The clip voice stays out of the group, so that PlayOnce can never cut off a long clip.
        Mix_GroupChannels(first + 1, first + kVoicesPerChannel - 1, channel);
    }
}

Mixer::~Mixer()
{
    Mix_HaltChannel(kEveryVoice);
    // Reset by hand, as the member itself would go only after the audio is closed.
    _music.reset();
    for (Mix_Chunk* sound : std::as_const(_sounds))
        Mix_FreeChunk(sound);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

bool Mixer::Refuses(const QString& p_file)
{
    if (!Mix_QuerySpec(nullptr, nullptr, nullptr))
        return false;
    const Stream trial{Mix_LoadMUS(FileOf(p_file).constData())};
    return !trial.music;
}

Mix_Chunk* Mixer::Decoded(const QString& p_clip)
{
    // A failed load is kept as null, so a broken file is tried only once.
    if (!_sounds.contains(p_clip))
        _sounds.insert(p_clip, Mix_LoadWAV(FileOf(p_clip).constData()));
    return _sounds.value(p_clip);
}

void Mixer::PlayOnce(AudioChannel p_channel, const QString& p_clip)
{
    Mix_Chunk* sound = Decoded(p_clip);
    if (!sound)
        return;
    const int group = int(p_channel);
    const int idle = Mix_GroupAvailable(group);
    // With all eight voices busy, the sound that started first gives way.
    Mix_PlayChannel(idle >= 0 ? idle : Mix_GroupOldest(group), sound, 0);
}

void Mixer::Start(AudioChannel p_channel, const QString& p_clip, bool p_loop)
{
    if (p_channel == AudioChannel::Music)
        StartMusic(p_clip, p_loop);
    else if (Mix_Chunk* sound = Decoded(p_clip))
        Mix_PlayChannel(ClipVoice(p_channel), sound, p_loop ? kForever : 0);
}

void Mixer::StartMusic(const QString& p_clip, bool p_loop)
{
    _music.reset();
    // The playlist comes back to a broken file again and again.
    if (_unplayableMusic.contains(p_clip))
        return;
    Mix_Music* music = Mix_LoadMUS(FileOf(p_clip).constData());
    if (!music) {
        _unplayableMusic.insert(p_clip);
        return;
    }
    _music.reset(new Stream{music});
    // Music counts plays and voices count repeats, so once is 1 here and 0 in Start.
    Mix_PlayMusic(music, p_loop ? kForever : 1);
    Mix_ResumeMusic();
}

void Mixer::SetPaused(AudioChannel p_channel, bool p_paused)
{
    if (p_channel == AudioChannel::Music)
        p_paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    else
        p_paused ? Mix_Pause(ClipVoice(p_channel)) : Mix_Resume(ClipVoice(p_channel));
}

void Mixer::Stop(AudioChannel p_channel)
{
    if (p_channel == AudioChannel::Music)
        _music.reset();
    else
        Mix_HaltChannel(ClipVoice(p_channel));
}

// A paused clip has not ended; one that was never started has.
bool Mixer::HasEnded(AudioChannel p_channel) const
{
    return !(p_channel == AudioChannel::Music ? Mix_PlayingMusic() : Mix_Playing(ClipVoice(p_channel)));
}

// 0.5 gives 64 of 128, 3 is cut to 128, and NaN fails the comparison and gives 0.
void Mixer::SetVolume(AudioChannel p_channel, float p_volume)
{
    // Settings files may hold any number, even one that is none.
    const int volume = p_volume > 0 ? qRound(std::min(p_volume, 1.f) * MIX_MAX_VOLUME) : 0;
    if (std::exchange(_volumes[int(p_channel)], volume) == volume)
        return;
    // No else: PlayOnce can use the Music channel's voices too, so they follow the same volume.
    if (p_channel == AudioChannel::Music)
        Mix_VolumeMusic(volume);
    for (int voice = 0; voice < kVoicesPerChannel; ++voice)
        Mix_Volume(ClipVoice(p_channel) + voice, volume);
}
