#pragma once

#include "battlefield/board_events.h"
#include "engine/audio.h"
#include "model/modded_media.h"
#include "ui/panel.h"

// The audio of a scene: the volumes of its four sources, the playlist, and the sound panel that controls them.
class SoundManager : public Panel, public SoundSources {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(float, unitVolume)
    PANEL_PROPERTY(float, weatherVolume)
    PANEL_PROPERTY(float, musicVolume)
    PANEL_PROPERTY(float, uiVolume)
    PANEL_PROPERTY(QStringList, playlist)
    PANEL_PROPERTY(bool, isPlaylistShown)
    PANEL_PROPERTY(QString, currentMusic)
    PANEL_PROPERTY(bool, hasBeenPaused)

public:
    static inline Handle<SoundManager> instance;

    SoundManager() : Panel(true) {}

    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;
    void OnRemove() override;
    void OnAppFocus(bool p_hasFocus) override;
    void OnAppQuit() override { SavingSoundSettings(); }

    Q_INVOKABLE void PlayNextMusic();
    Q_INVOKABLE void PlayPreviousMusic();
    Q_INVOKABLE void PlayPause();
    Q_INVOKABLE void PlayMusicByName(const QString& p_name);
    Q_INVOKABLE void ManagePlaylistPanel() { isPlaylistShown = !isPlaylistShown; }

    Q_INVOKABLE void ChangeUnitVolume(float p_volume);
    Q_INVOKABLE void ChangeWeatherVolume(float p_volume);
    Q_INVOKABLE void ChangeMusicVolume(float p_volume);
    Q_INVOKABLE void ChangeUIVolume_Slider(float p_volume);

    // A menu video brings its own sound: the music stops, and the playlist waits until the video is gone.
    void SetVideoPlaying(bool p_isPlaying);
    void PlayDelayedUnitSound(float p_delay, const QString& p_soundName);
    void SavingSoundSettings();

    std::vector<ModdedFile> listOfAllMusics;
    int musicIndex = 0;
    bool isGameScene = false;

private:
    Routine CR_PlayDelayedUnitSound(float p_delay, QString p_soundName);
    void PlayUISound(const QString& p_name);
    void PlayUnitSound(UnitSound p_kind, const QString& p_name, float p_delay);
    void ApplyVolumes();
    void StartBattleMusic();
    void StepPlaylist(int p_step);
    void PlayMusic(const ModdedFile& p_music);

    bool _isVideoPlaying = false;
};
