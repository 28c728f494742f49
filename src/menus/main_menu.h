#pragma once

#include "model/menu_state.h"
#include "ui/panel.h"

struct LinkRow {
    Q_GADGET
    ROW_FIELD(QString, tooltipKey)
    ROW_FIELD(QString, iconName)
    ROW_FIELD(QString, address)

    bool operator==(const LinkRow&) const = default;
};

// The first scene's controller: it starts the application, and every game comes back to it.
class MainMenu : public Panel, public MenuState {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, version)
    PANEL_PROPERTY(QString, section)
    PANEL_PROPERTY(bool, canContinue)
    PANEL_PROPERTY(bool, isLoadingBattle)
    PANEL_PROPERTY(bool, isLoadingMods)
    PANEL_PROPERTY(QString, modBeingLoaded)
    PANEL_PROPERTY(float, modProgress)
    PANEL_PROPERTY(QString, wallpaper)
    PANEL_PROPERTY(QString, video)
    PANEL_PROPERTY(float, videoVolume)
    // The codes of the languages that have a table.
    PANEL_PROPERTY(QStringList, languages)
    PANEL_PROPERTY(int, language)
    PANEL_PROPERTY(QString, translator)
    PANEL_ROWS(LinkRow, links)

public:
    static inline Handle<MainMenu> instance;

    MainMenu() : Panel(true) {}

    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;

    // The panels that Escape closes.
    void Manage(Panel* p_panel) { _panels.emplace_back(p_panel); }
    // Shows the loading screen, then the battle. p_prepare runs between the two scenes.
    void StartBattle(std::function<void()> p_prepare = {});

    Q_INVOKABLE void ChooseMenu(const QString& p_section);
    Q_INVOKABLE void CloseAllPanel();
    Q_INVOKABLE void ContinueLastSave();
    Q_INVOKABLE void SelectLanguage_Button(const QString& p_code);
    Q_INVOKABLE void OpenGuide();
    Q_INVOKABLE void OpenLink(int p_row);
    Q_INVOKABLE void Quit();

private:
    void ForgetLastGame();
    void WriteAllFilesToDisk();
    void CheckContinueButton();
    void SetLanguageFlag();
    void ChangeWallpaperVideo();
    void ChangeWallpaper();
    void PlayRandomModdedMusic();

    std::vector<Handle<Panel>> _panels;
};
