/*
 * Runs the music and unit sound code against a recording device in place of real audio output.
 * Loudspeakers installs itself as the device while a test lives, and Enter sets up the settings
 * and tracks before it enters a scene. The tests then step the Scheduler by hand, read the clip
 * from the music source and read one-shot clips from the device.
 */
#include "menus/sound_manager.h"

#include "engine/scenes.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player_settings.h"
#include "support/model_test.h"
#include "ui/scenes.h"

namespace {
struct Loudspeakers : AudioDevice {
    Loudspeakers() { Install(this); }
    ~Loudspeakers() override { Install(nullptr); }

    void PlayOnce(AudioChannel, const QString& p_clip) override { sounds << p_clip; }
    // Starting a clip clears the flag, so setting hasEnded once stands for one finished track.
    void Start(AudioChannel, const QString&, bool) override { hasEnded = false; }
    bool HasEnded(AudioChannel) const override { return hasEnded; }

    QStringList sounds;
    bool hasEnded = false;
};

class Sound : public ModelTest {
protected:
    static SoundManager& Enter(const QString& p_scene, const QStringList& p_moddedMusic = {})
    {
        PlayerSettings::GetInstance().DisableVanillaSoundtracks = true;
        // A track is added under the part after its last slash, so /a/march and /b/march share the
        // name march.
        for (const QString& path : p_moddedMusic)
            MenuState::moddedMusics.Add(path.section('/', -1), path);
        Scenes::Register(p_scene == SceneNames::kGame ? 1 : 0, p_scene, CreateSharedObjects);
        EnterScene(p_scene);
        return *SoundManager::instance;
    }
    static QString Music()
    {
        return SoundManager::music_Source.IsPlaying() ? SoundManager::music_Source.Clip() : "none";
    }

    Loudspeakers speakers;
};
} // namespace

TEST_F(Sound, ThePlaylistGoesRoundAndAdvancesWithoutAClick)
{
    SoundManager& sound = Enter(SceneNames::kGame, {"/a/march", "/a/waltz", "/b/march"});
    speakers.hasEnded = true;
    Scheduler::Step();
    EXPECT_EQ(Music(), "/a/waltz");
    EXPECT_TRUE(speakers.sounds.isEmpty());

    sound.PlayPause();
    Scheduler::Step();
    EXPECT_EQ(Music(), "none");
    // The later of the two marches plays, yet the step back gives /a/march, as it would from the
    // waltz's place in the list.
    sound.PlayMusicByName("march");
    EXPECT_EQ(Music(), "/b/march");
    sound.PlayPreviousMusic();
    EXPECT_EQ(Music(), "/a/march");
    sound.PlayPreviousMusic();
    EXPECT_EQ(Music(), "/b/march");
    sound.PlayNextMusic();
    EXPECT_EQ(Music(), "/a/march");

    Scenes::NotifyAppFocus(false);
    Scheduler::Step();
    EXPECT_EQ(Music(), "none");
    Scenes::NotifyAppFocus(true);
    EXPECT_EQ(Music(), "/a/march");
}

TEST_F(Sound, AnEmptyPlaylistAndAMenuVideoKeepTheMusicSilent)
{
    Enter(SceneNames::kGame);
    Scheduler::RunFor(2);
    EXPECT_EQ(Music(), "none");

    SoundManager& menu = Enter(SceneNames::kMainMenu);
    Scenes::NotifyAppFocus(false);
    EXPECT_TRUE(Music().startsWith("Music/"));
    menu.SetVideoPlaying(true);
    Scheduler::RunFor(2);
    EXPECT_EQ(Music(), "none");
    EXPECT_TRUE(speakers.sounds.isEmpty());
}

TEST_F(Sound, UnitSoundsComeLateWhenAskedAndFadeWithDistance)
{
    Enter(SceneNames::kGame).ChangeUnitVolume(0.8f);
    SoundManager::listenerDistance = 100;
    // With a delay of 0.5 the clip is still silent at 0.4 and has played by 0.6.
    emit ModelEvents::Get().DelayedUnitSoundRequested(0.5f, "Rifles");
    Scheduler::RunFor(0.4);
    EXPECT_TRUE(speakers.sounds.isEmpty());
    Scheduler::RunFor(0.2);
    EXPECT_EQ(speakers.sounds.join(' '), "Sounds/Attacking/Rifles");
    EXPECT_LT(SoundManager::unit_Source.Volume(), 0.4f);
}
