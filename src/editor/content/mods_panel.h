#pragma once

#include "model/folder_listing.h"
#include "ui/panel.h"

struct ModRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, label)
    ROW_FIELD(QString, path)
    ROW_FIELD(bool, isEnabled)

    bool operator==(const ModRow&) const = default;
};

// The folders of the MODS folder: which of them the game loads, new ones and deleting them.
class ModPanelGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(ModRow, mods)
    PANEL_PROPERTY(QString, modName)
    PANEL_PROPERTY(bool, canCreate)
    // The local file of the last mod clicked, or empty.
    PANEL_PROPERTY(QString, thumbnail)
    PANEL_PROPERTY(bool, hasTutorial)

public:
    static inline Handle<ModPanelGO> instance;

    void OnCreate() override;
    void OnShow() override;
    void OnHide() override { _watcher.Stop(); }
    void OnFrame() override;

    Q_INVOKABLE void Open();
    Q_INVOKABLE void SetModName(const QString& p_name) { modName = p_name; }
    Q_INVOKABLE void CreateMod();
    Q_INVOKABLE void ApplyChanges();
    Q_INVOKABLE void OpenModsFolder();
    Q_INVOKABLE void OpenModFolder(int p_row);
    Q_INVOKABLE void OpenTutorialYoutube();
    Q_INVOKABLE void ClickOnMod(int p_row);
    Q_INVOKABLE void DeleteMod(int p_row);
    void ConfirmDeleteMod();

    void RefreshMods();

private:
    void TellModsApplied();
    Routine CR_CheckFiles();
    void RefreshOwnChange();

    QString _modsPath;
    QString _selectedMod;
    // Apply was pressed, and the loading it started is to be told when done.
    bool _isApplying = false;
    FolderWatch _watch;
    Routine _watcher;
};

namespace ModFolders {
/// The size of a mod as the panel shows it: megabytes truncated to one decimal.
QString SizeText(double p_megabytes);
/// The skeleton of a new mod, with empty content files. Throws `Error`.
void CreateSkeleton(const QString& p_modFolder);
/// The folder and all below it, never following a link. Throws `Error`.
void RemoveFolder(const QString& p_folder);
} // namespace ModFolders
