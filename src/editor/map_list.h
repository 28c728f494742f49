#pragma once

#include "editor/generator/map_generator.h"
#include "menus/file_list_panel.h"

// The editor's list of maps in the main menu: a new map of a typed name and size, or a map to open or delete. What it
// leaves in its static fields tells the editor what to open.
class MapEditorMenu : public FileListPanel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, search)
    PANEL_PROPERTY(QString, selectedMapName)
    PANEL_PROPERTY(QString, newName)
    PANEL_PROPERTY(QString, newSizeX)
    PANEL_PROPERTY(QString, newSizeY)
    PANEL_PROPERTY(bool, canCreate)
    // Why the typed map cannot be made; empty while it can.
    PANEL_PROPERTY(QString, refusal)
    Q_PROPERTY(int smallestSide MEMBER kSmallestSide CONSTANT)
    Q_PROPERTY(int largestSide MEMBER kLargestSide CONSTANT)

public:
    // The same bounds as for a generated map.
    static constexpr int kSmallestSide = GeneratorSettings::kSmallestSize;
    static constexpr int kLargestSide = GeneratorSettings::kLargestSize;

    // The typed name of a new map, or the chosen file's name without its extension.
    static inline QString mapName;
    // The editor opens MainMenu::selectedMap rather than the new map in GameData.
    static inline bool isLoadedMapEditor = false;
    static inline int sizeX = 0;
    static inline int sizeY = 0;
    // The file that the author has agreed to write over.
    static inline QString replaceableFile;

    static inline Handle<MapEditorMenu> instance;

    MapEditorMenu();

    void OnCreate() override;
    void OnBegin() override;
    void OnShow() override;

    // A plain file name of one part, and no name the system keeps for itself.
    static bool IsSafeMapName(const QString& p_name);
    // The file of a user map of that name, in the maps folder. The name must be safe.
    static QString MapFile(const QString& p_name);
    // GameData holds a new scenario of that size, with its two players, for the editor to build.
    static void InstallNewScenario(int p_sizeX, int p_sizeY);
    // A whole number of the editor's range; none for anything else.
    static std::optional<int> ParseSide(const QString& p_text);

    Q_INVOKABLE void Open();
    Q_INVOKABLE void SetSearch(const QString& p_text);
    Q_INVOKABLE void SetNewName(const QString& p_text);
    Q_INVOKABLE void SetNewSizeX(const QString& p_text);
    Q_INVOKABLE void SetNewSizeY(const QString& p_text);
    Q_INVOKABLE void MapChoice(int p_row);
    Q_INVOKABLE void NewMap();
    Q_INVOKABLE void ModifyMap();
    Q_INVOKABLE void DeleteMap();
    Q_INVOKABLE void Back();

private:
    void RefreshList() override;
    void ForgetChoice();
    void CheckNewMap();
    void CreateNewMap();
    void ConfirmDeleteMap();

    std::optional<double> _lastClick;
};
