/*
 * Plays the sound of a scene through separate sources for units, weather, music and the interface.
 * Creation builds the music list, applies the stored volumes and connects the sound requests of
 * the model and the board to the handlers here. After that the frame step keeps the music going,
 * while the panel's buttons pause it, step through it or pick a piece by name. A volume change is
 * written to the shared PlayerSettings first, and the sources are then set from there.
 */
#include "menus/sound_manager.h"

#include "engine/built_in.h"
#include "engine/curve.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player_settings.h"

#include <QFile>

namespace {
const Curve kSoundVolumeByDistance{{3, 1}, {10, 0.6f}, {30, 0.25f}};

PlayerSettings& Settings()
{
    return PlayerSettings::GetInstance();
}

std::vector<ModdedFile> BuiltInMusic()
{
    std::vector<ModdedFile> music;
    // A piece is named by what follows the last slash, so "Music/March" would be listed as
    // "March".
    for (const QString& path : BuiltIn::ListSounds("Music"))
        music.push_back({path.section('/', -1), path});
    return music;
}
} // namespace

void SoundManager::OnCreate()
{
    instance = this;
    isGameScene = Scenes::ActiveName() == SceneNames::kGame;
    listOfAllMusics = BuiltInMusic();
    ApplyVolumes();

    const ModelEvents* events = &ModelEvents::Get();
    connect(events, &ModelEvents::UISoundRequested, this, &SoundManager::PlayUISound);
    connect(events, &ModelEvents::DelayedUnitSoundRequested, this, &SoundManager::PlayDelayedUnitSound);
    connect(&BoardEvents::Get(), &BoardEvents::UnitSoundRequested, this, &SoundManager::PlayUnitSound);
    connect(events, &ModelEvents::VolumesLoaded, this, &SoundManager::ApplyVolumes);

    if (!MenuState::isEditor && Scenes::ActiveName() != SceneNames::kMainMenu)
        StartBattleMusic();
}

void SoundManager::StartBattleMusic()
{
    // Clearing comes before the modded pieces are added, so it drops only the built-in ones;
    // without mods the list then stays empty and nothing plays.
    if (Settings().DisableVanillaSoundtracks)
        listOfAllMusics.clear();
    listOfAllMusics.insert(listOfAllMusics.end(), MenuState::moddedMusics.begin(), MenuState::moddedMusics.end());
    if (!listOfAllMusics.empty())
        PlayMusic(listOfAllMusics[Random::Range(0, int(listOfAllMusics.size()))]);
}

void SoundManager::OnBegin()
{
    QStringList names;
    for (const ModdedFile& music : listOfAllMusics)
        names.append(music.name);
    // Assigned once as a whole, after OnCreate has settled the list, so the panel does not see it
    // grow name by name.
    playlist = names;
}

void SoundManager::OnFrame()
{
    // Paused music and music silenced for a video are not playing either; without the two flags
    // they would pass for a finished piece.
    if (!music_Source.IsPlaying() && !hasBeenPaused && !_isVideoPlaying)
        StepPlaylist(1);
    // Refines the flat value from ApplyVolumes by distance: a UnitVolume of 0.5 at distance 10
    // gives 0.5 * 0.6 = 0.3.
    if (isGameScene)
        unit_Source.SetVolume(Settings().UnitVolume * kSoundVolumeByDistance.Evaluate(listenerDistance));
}

void SoundManager::OnRemove()
{
    music_Source.SetClip({});
    weather_Source.SetClip({});
}

void SoundManager::OnAppFocus(bool p_hasFocus)
{
    if (!isGameScene)
        return;
    // Set along with the pause, or OnFrame would start the next piece while the window is in the
    // background.
    hasBeenPaused = !p_hasFocus;
    for (AudioSource* source : {&music_Source, &weather_Source})
        p_hasFocus ? source->Resume() : source->Pause();
}

void SoundManager::PlayNextMusic()
{
    PlayClick();
    StepPlaylist(1);
}

void SoundManager::PlayPreviousMusic()
{
    PlayClick();
    StepPlaylist(-1);
}

void SoundManager::StepPlaylist(int p_step)
{
    const int count = int(listOfAllMusics.size());
    if (count == 0)
        return;
    // Adding count keeps a step back from the first piece in range: with 5 pieces, (0 - 1 + 5) % 5
    // = 4.
    musicIndex = (musicIndex + p_step + count) % count;
    PlayMusic(listOfAllMusics[musicIndex]);
}

void SoundManager::PlayMusic(const ModdedFile& p_music)
{
    music_Source.SetClip(p_music.path);
    music_Source.Play();
    currentMusic = p_music.name;
    hasBeenPaused = false;
}

void SoundManager::PlayPause()
{
    PlayClick();
    // Read before the source is touched: playing music is marked as paused and then paused, silent
    // music is marked as running and then played.
    hasBeenPaused = music_Source.IsPlaying();
    hasBeenPaused ? music_Source.Pause() : music_Source.Play();
}

void SoundManager::PlayMusicByName(const QString& p_name)
{
    PlayClick();
    // Searched from the end, so a modded piece, which is appended later, wins over a built-in one
    // of the same name. An unknown name gives only the click.
    const auto lastFirst = listOfAllMusics | std::views::reverse;
    if (const auto music = std::ranges::find(lastFirst, p_name, &ModdedFile::name); music != lastFirst.end())
        PlayMusic(*music);
}

void SoundManager::SetVideoPlaying(bool p_isPlaying)
{
    _isVideoPlaying = p_isPlaying;
    if (p_isPlaying)
        music_Source.SetClip({});
}

void SoundManager::ChangeUnitVolume(float p_volume)
{
    Settings().UnitVolume = p_volume;
    ApplyVolumes();
}

void SoundManager::ChangeWeatherVolume(float p_volume)
{
    Settings().WeatherVolume = p_volume;
    ApplyVolumes();
}

void SoundManager::ChangeMusicVolume(float p_volume)
{
    Settings().MusicVolume = p_volume;
    ApplyVolumes();
}

void SoundManager::ChangeUIVolume_Slider(float p_volume)
{
    Settings().UIVolume = p_volume;
    ApplyVolumes();
}

void SoundManager::ApplyVolumes()
{
    // Each assignment stores the value in the panel's property and passes it on to the source, so
    // the two agree.
    unit_Source.SetVolume(unitVolume = Settings().UnitVolume);
    weather_Source.SetVolume(weatherVolume = Settings().WeatherVolume);
    music_Source.SetVolume(musicVolume = Settings().MusicVolume);
    UI_Source.SetVolume(uiVolume = Settings().UIVolume);
}

void SoundManager::PlayUISound(const QString& p_name)
{
    UI_Source.PlayOneShot(StaticClass::GetUISound(p_name));
}

void SoundManager::PlayUnitSound(UnitSound p_kind, const QString& p_name, float p_delay)
{
    // The delay counts for attack sounds alone; movement and interface sounds start at once.
    if (p_kind == UnitSound::Movement)
        unit_Source.PlayOneShot(StaticClass::GetMovementSound(p_name));
    else if (p_kind == UnitSound::Interface)
        unit_Source.PlayOneShot(StaticClass::GetUISound(p_name));
    else if (p_delay > 0)
        PlayDelayedUnitSound(p_delay, p_name);
    else
        unit_Source.PlayOneShot(StaticClass::GetAttackSound(p_name));
}

void SoundManager::PlayDelayedUnitSound(float p_delay, const QString& p_soundName)
{
    CR_PlayDelayedUnitSound(p_delay, p_soundName);
}

// The name is taken by value because the coroutine goes on after its caller has returned, when a
// reference could dangle.
Routine SoundManager::CR_PlayDelayedUnitSound(float p_delay, QString p_soundName)
{
    co_await Seconds{p_delay};
    unit_Source.PlayOneShot(StaticClass::GetAttackSound(p_soundName));
}

void SoundManager::SavingSoundSettings()
{
    if (QFile::exists(PlayerSettings::FilePath()))
        Attempt(PlayerSettings::Save);
}
