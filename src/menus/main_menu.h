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

// One button of the language panel: the language's code, its own name for itself, and its flag.
struct LanguageRow {
    Q_GADGET
    ROW_FIELD(QString, code)
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, flag)
    ROW_FIELD(bool, isCurrent)

    bool operator==(const LanguageRow&) const = default;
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
    // The languages that have a table, and the one chosen.
    PANEL_ROWS(LanguageRow, languages)
    PANEL_PROPERTY(QString, languageName)
    PANEL_PROPERTY(QString, languageFlag)
    PANEL_PROPERTY(QString, translator)
    PANEL_PROPERTY(bool, isLanguagePanelShown)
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
    Q_INVOKABLE void ManageLanguagesPanel();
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
