#pragma once

#include "menus/file_list_panel.h"

// The saved games, to load, rename and delete.
class SavesPanel : public FileListPanel {
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "anonymous")
    PANEL_PROPERTY(QString, name)
    PANEL_PROPERTY(bool, canSave)

public:
    void OnShow() override;
    void OnFrame() override;

    Q_INVOKABLE void SetSaveChoice(int p_row);
    Q_INVOKABLE void SetName(const QString& p_name) { name = p_name; }
    Q_INVOKABLE void Load();
    Q_INVOKABLE void RenameSave();
    Q_INVOKABLE void DeleteSave();
    // Only in battle.
    Q_INVOKABLE void Save();
    Q_INVOKABLE virtual void Close();

protected:
    SavesPanel();

    virtual void StartGame(std::function<void()> p_install) = 0;

private:
    void RefreshList() override;
    void Select(const QString& p_path);
    bool HasUsableName() const;

    std::optional<double> _lastClickTime;
};

// The main menu's.
class LoadGO : public SavesPanel {
    Q_OBJECT
    QML_PANEL

public:
    Q_INVOKABLE void OpenLoadMenu();
    void Close() override;

private:
    void StartGame(std::function<void()> p_install) override;
};

// The battle's.
class InGameSaveLoadGO : public SavesPanel {
    Q_OBJECT
    QML_PANEL

public:
    static inline Handle<InGameSaveLoadGO> instance;

    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

    Q_INVOKABLE void OpenSaveLoadMenu();

private:
    void StartGame(std::function<void()> p_install) override;
};

// The most recently written save that Continue may resume; empty if there is none.
QString FindSaveToContinue();
