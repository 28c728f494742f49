#pragma once

#include "editor/editor_state.h"
#include "editor/map_resize.h"
#include "engine/containers.h"
#include "menus/settings_menu.h"
#include "model/hex_grid.h"
#include "model/tile_pieces.h"
#include "ui/panel.h"

class Player;
class Tile;
class Unit;

struct PaletteRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    // The name in the player's language, as the battle names the tile.
    ROW_FIELD(QString, title)
    ROW_FIELD(QString, picture)
    ROW_FIELD(bool, isChosen)

    bool operator==(const PaletteRow&) const = default;
};

// One number or name of the scenario's settings, as its field shows it.
struct SettingRow {
    Q_GADGET
    ROW_FIELD(QString, labelKey)
    ROW_FIELD(QString, tooltipKey)
    ROW_FIELD(QString, text)

    bool operator==(const SettingRow&) const = default;
};

// One side of the scenario, as its row in the settings shows it.
struct PlayerRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, order)
    ROW_FIELD(QString, money)
    ROW_FIELD(QString, income)
    ROW_FIELD(QString, hqPoints)
    ROW_FIELD(bool, isComputer)
    ROW_FIELD(bool, isPlayingFirst)
    ROW_FIELD(bool, isSelected)
    // The factions, and the side's own country as a faction of its own.
    ROW_FIELD(QStringList, factionNames)
    ROW_FIELD(int, country)
    ROW_FIELD(int, faction)
    ROW_FIELD(int, ideology)

    bool operator==(const PlayerRow&) const = default;
};

// The scenario editor: the scenario in GameData, shown on the battle's own board, painted with a palette of tiles,
// and saved, checked and played from here.
class MapEditorGO : public Panel, public MapEditorState {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(bool, hasBoard)
    PANEL_PROPERTY(QString, mapSizeText)
    PANEL_PROPERTY(int, brush)
    PANEL_PROPERTY(int, mode)
    PANEL_PROPERTY(QString, seasonName)
    PANEL_PROPERTY(QString, filterName)
    PANEL_ROWS(PaletteRow, filters)
    // The same, for a list.
    PANEL_PROPERTY(QStringList, filterTitles)
    PANEL_PROPERTY(QStringList, filterPictures)
    PANEL_PROPERTY(int, filterIndex)
    PANEL_ROWS(PaletteRow, palette)
    PANEL_PROPERTY(QString, chosenTile)
    // The message panel: red for a refusal, green for a success.
    PANEL_PROPERTY(bool, isMessageShown)
    PANEL_PROPERTY(bool, isMessageError)
    PANEL_PROPERTY(QString, message)
    PANEL_PROPERTY(bool, isSaveAsShown)
    PANEL_PROPERTY(bool, isResizeShown)
    PANEL_PROPERTY(QString, hoveredHex)
    PANEL_PROPERTY(QString, mapCreationTime)
    PANEL_PROPERTY(bool, isInterfaceShown)
    // The scenario's settings
    PANEL_PROPERTY(bool, isSettingsShown)
    PANEL_ROWS(SettingRow, dateNumbers)
    PANEL_ROWS(SettingRow, victoryNumbers)
    PANEL_ROWS(SettingRow, campaignNumbers)
    PANEL_ROWS(ToggleRow, settingToggles)
    PANEL_PROPERTY(bool, isCampaign)
    PANEL_PROPERTY(QStringList, teamNames)
    PANEL_PROPERTY(int, damageTeam)
    PANEL_PROPERTY(int, bombingTeam)
    PANEL_PROPERTY(bool, isWeatherShown)
    PANEL_ROWS(SettingRow, weatherNumbers)
    PANEL_PROPERTY(bool, isTextsShown)
    PANEL_PROPERTY(QString, textKind)
    PANEL_PROPERTY(QStringList, textOwners)
    PANEL_PROPERTY(int, textOwner)
    PANEL_PROPERTY(QString, scenarioNameText)
    PANEL_PROPERTY(QString, scenarioText)
    PANEL_PROPERTY(bool, isLinksShown)
    PANEL_ROWS(SettingRow, links)
    // The sides, in turn order
    PANEL_ROWS(PlayerRow, playerSlots)
    PANEL_PROPERTY(QStringList, countryNames)
    PANEL_PROPERTY(QStringList, ideologyNames)
    // The tile panel, at the pointer that opened it
    PANEL_PROPERTY(bool, isTilePanelShown)
    PANEL_PROPERTY(qreal, tilePanelX)
    PANEL_PROPERTY(qreal, tilePanelY)
    PANEL_PROPERTY(QString, tilePanelTitle)
    PANEL_PROPERTY(bool, isTileVictoryPoint)
    PANEL_PROPERTY(bool, tileHasUnits)
    PANEL_PROPERTY(QString, tileOriginalOwner)
    PANEL_PROPERTY(QString, tileIncome)
    PANEL_PROPERTY(QString, tileManpower)
    PANEL_PROPERTY(QString, tileCityName)
    // What the tile is worth and to whom, and to whom a victory point set on it now would go.
    PANEL_PROPERTY(QString, tileVPClass)
    PANEL_PROPERTY(QString, tileVPOwner)
    PANEL_PROPERTY(QString, tileVPNextOwner)
    PANEL_PROPERTY(QString, unitName)
    // What a trigger on the unit's destruction names it by.
    PANEL_PROPERTY(QString, unitId)
    PANEL_PROPERTY(QString, unitHealth)
    PANEL_PROPERTY(QString, unitLevel)
    PANEL_PROPERTY(QString, unitEntrenchment)
    // The tools that work on the whole map
    PANEL_PROPERTY(bool, isToolsShown)
    Q_PROPERTY(int largestBrush MEMBER kLargestBrush CONSTANT)

public:
    static constexpr int kLargestBrush = 12;
    // A unit's health at the scenario's start, in per cent, when it starts whole.
    static constexpr int kFullHealth = 100;

    static inline Handle<MapEditorGO> instance;

    MapEditorGO() : Panel(true) { isInterfaceShown = true; }

    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;
    void OnRemove() override;

    // The pointer. A stroke begins with a press and lasts until EndStroke.
    void PaintAt(int p_x, int p_y, bool p_isPress);
    void EndStroke();
    void TapAt(int p_x, int p_y);
    // The unit chosen in the reserve, on a tile; refused with a toast where it cannot stand.
    void SpawnUnit(Tile& o_tile);
    // The markers of the units of a tile: defensive, or a goal to destroy.
    void ManageLittleIconOverUnit(Tile& o_tile, bool p_isGoal);
    void ChangeParatrooperState(Tile& o_tile);
    void ChangeSubmarineState(Tile& o_tile);

    // The unit whose fields the tile panel shows.
    static inline std::shared_ptr<Unit> selectedUnitForRename;
    // The owners spread again from the victory points, and the board redraws the borders.
    void GenerateBorders();
    // What the last rebuild found, for each tile.
    const Grid<uint8_t>& BorderEdgesOfTiles() const { return _borders; }

    Q_INVOKABLE void SetFilter(const QString& p_filter);
    Q_INVOKABLE void SetFilterAt(int p_row)
    {
        if (filters.Has(p_row))
            SetFilter(filters[p_row].name);
    }
    Q_INVOKABLE void ChangeTileSeason();
    Q_INVOKABLE void SelectTile(int p_row);
    Q_INVOKABLE void ChangeBrushSize_Slider(int p_size);
    Q_INVOKABLE void ChangePaintingMode();
    void ChangeBrushSize();
    void ManageUI();
    void ShowHideAllUnitsOnTheMap();
    void UpdateMapCreationTime();
    Q_INVOKABLE void SetPaintMode(int p_mode);

    Q_INVOKABLE void SaveTheMap();
    Q_INVOKABLE void ManageSaveAsPanel();
    Q_INVOKABLE void SaveMapAs(const QString& p_name);
    Q_INVOKABLE void CloseErrorPanel();
    Q_INVOKABLE void CheckMapReadyToPlay();
    Q_INVOKABLE void PlaytestMap();
    Q_INVOKABLE void ManageResizePanel();
    // The sides in the order of MapSide.
    Q_INVOKABLE void AddTiles(int p_side, const QString& p_count) { Resize(p_side, true, p_count); }
    Q_INVOKABLE void RemoveTiles(int p_side, const QString& p_count) { Resize(p_side, false, p_count); }
    Q_INVOKABLE void ManageMapSettingsMenu();
    Q_INVOKABLE void SetDateNumber(int p_row, const QString& p_text);
    Q_INVOKABLE void SetVictoryNumber(int p_row, const QString& p_text);
    Q_INVOKABLE void SetCampaignNumber(int p_row, const QString& p_text);
    Q_INVOKABLE void FlipSetting(int p_row);
    Q_INVOKABLE void SetFactionDamageToWin(int p_team);
    Q_INVOKABLE void SetFactionTilesToBombToWin(int p_team);
    Q_INVOKABLE void ManageWeatherPanel();
    Q_INVOKABLE void SetWeatherNumber(int p_row, const QString& p_text);
    Q_INVOKABLE void ManageScenarioDescription(const QString& p_kind);
    Q_INVOKABLE void ChooseTextOwner(int p_owner);
    Q_INVOKABLE void SetScenarioNameAndDescription(const QString& p_name, const QString& p_text);
    // What the fields hold until they are saved.
    Q_INVOKABLE void EditTexts(const QString& p_name, const QString& p_text);
    Q_INVOKABLE void CloseScenarioDescriptionMenu();
    Q_INVOKABLE void ManageCampaignWindows();
    Q_INVOKABLE void ResetSaveToPlayableMap();
    Q_INVOKABLE void SetNextMap(int p_row, const QString& p_text);

    // The sides, by their row. The tools act for the selected one.
    void RefreshListOfPlayerSlots();
    Q_INVOKABLE void SelectPlayer(int p_row);
    Q_INVOKABLE void ShowPlayerInfos(int p_row);
    Q_INVOKABLE void RemovePlayer(int p_row);
    Q_INVOKABLE void SetPlaysFirst(int p_row);
    Q_INVOKABLE void SetPlayerAsComputer(int p_row);
    Q_INVOKABLE void SetMoneyAmount(int p_row, const QString& p_text);
    Q_INVOKABLE void ChangePlayerFixedIncome(int p_row, const QString& p_text);
    Q_INVOKABLE void ChangePlayerHQpoints(int p_row, const QString& p_text);
    Q_INVOKABLE void ReOrderPlayers(int p_row, const QString& p_text);
    Q_INVOKABLE void SetCountryForPlayer(int p_row, int p_country);
    Q_INVOKABLE void SetFactionForPlayer(int p_row, int p_faction);
    Q_INVOKABLE void SetIdeologyForPlayer(int p_row, int p_ideology);
    Q_INVOKABLE void AddNewPlayer();

    // The tile panel. Its buttons are told apart by name.
    static inline std::shared_ptr<Tile> selectedPlacedTile;
    void OpenTilePanel(Tile& o_tile, float p_x, float p_y);
    Q_INVOKABLE void CloseTilePanel();
    Q_INVOKABLE void SetOwner(const QString& p_button);
    void SetflagForVP(Player& p_owner);
    Q_INVOKABLE void SetOriginalOwnerVP(const QString& p_text);
    Q_INVOKABLE void SetEditorIncomeOverwrite(const QString& p_text);
    Q_INVOKABLE void SetEditorManpowerOverwrite(const QString& p_text);
    Q_INVOKABLE void SetCityName(const QString& p_text);
    // Out of their sides' lists and the goals, and off the board.
    static void RemoveUnits(Tile& o_tile);

    // Units. The store buys for the selected side; a unit chosen in its reserve goes onto the next tile clicked.
    Q_INVOKABLE void ManageStoreMenu();
    Q_INVOKABLE void ManageReserveMenu();
    void SpawnTheUnit(const std::shared_ptr<Unit>& p_unit, Tile& o_tile);
    Q_INVOKABLE void RemoveAllUnits_Button(bool p_fromVPsonly);
    void RemoveAllUnits(bool p_fromVPsonly);
    Q_INVOKABLE void SendUnitBackIntoReserve();
    // The fields of the unit chosen on the map.
    Q_INVOKABLE void RenameSelectedUnit(const QString& p_text);
    Q_INVOKABLE void ChangeHPmodifierOnScenarioStart(const QString& p_text);
    Q_INVOKABLE void ChangeUnitLevel(const QString& p_text);
    Q_INVOKABLE void ChangeEntrenchmentLevelOnScenarioStart(const QString& p_text);
    // One infantry or anti-aircraft unit of its owner's country on every owned VP; or a garrison only.
    Q_INVOKABLE void SpawnUnitsOnMap(bool p_garrisonOnly);
    Q_INVOKABLE void ManageToolsPanel();

    // Terrain
    Q_INVOKABLE void CountCitiesOnTheMap();
    Q_INVOKABLE void ChangeSeasonOfAllTilesOnTheMap();
    Q_INVOKABLE void ResetTerrain();
    Q_INVOKABLE void RandomizeTerrain();
    Q_INVOKABLE void GenerateRoadsOnMap();

    // Opens the events editor, or closes it.
    Q_INVOKABLE void ManageEventsPanel_Button();

    Q_INVOKABLE void QuitToMainMenu();
    Q_INVOKABLE void QuitToMainMenuConfirmation();

private:
    // Set-up
    bool CreateTheMap();
    void BuildNewMap();
    bool LoadTheMap();
    void RepairLoadedTiles();
    void PlaceLoadedUnits();
    void Populate();
    void ShowTools();
    void Refuse(const char* p_key);

    // Painting
    void SetTile(Tile& p_centre, bool p_isAutoRoad);
    void PaintTile(Tile& o_tile);
    void JoinWays(Tile& p_tile);
    void ConnectRoadToCityOnEnd(Tile& p_tile);
    bool IsAutoRoadFilter() const;
    void HandlePointer();
    void PickTileUnderPointer();
    void ShowBrushAt(const Tile* p_tile);
    void MarkForPaintMode(Tile& o_tile);
    void PlaceOrChooseUnitAt(Tile& o_tile);
    void HandleUnitKeys(Tile& o_tile);
    void HandleTouches(HexCell p_cell);
    void CloseTopPanel();

    // Settings
    void ShowSettings();
    void ShowWeather();
    void RefreshScenarioTextValues();
    void ShowLinks();
    void SetMapYear(const QString& p_text);
    void SetMonthForMap(const QString& p_text);
    void SetDayForMap(const QString& p_text);
    void SetNumberOfDaysThatGoByPerTurn(const QString& p_text);
    void SetDate(int p_year, int p_month, int p_day);
    // A victory number below 0, of the settings' rows; -1 when every goal can be met.
    static int FirstUnmeetableGoal();
    static QString UnmeetableGoalText(int p_row);

    // Victory points
    void ShowTilePanel();
    void SetVictoryPoint(Tile& o_tile, int p_class);
    void ResetTile(Tile& o_tile);
    void ManageVPToBeHeld(Tile& o_tile);
    void ForgetVictoryPoint(Tile& o_tile);

    // Files
    bool IsEveryEventReady(bool p_asToast);
    bool AreGoalsMeetable();
    QString FileOfNewMap(const QString& p_name);
    void WriteScenario(const QString& p_file, bool p_clearsOfficial, const std::function<void()>& p_then);
    void ConfirmReplacing(const QString& p_file, const std::function<void()>& p_write);
    void Resize(int p_side, bool p_adds, const QString& p_count);
    void ShowMessage(const QString& p_text, bool p_isError);

    Grid<uint8_t> _borders;
    bool _isStroke = false;
    const Tile* _brushCentre = nullptr;
    int _brushShownSize = 0;
    // The first frame counts a second at once.
    float _mapCreationTimer = 1;
    Vec2 _lastMousePosition;
    const Tile* _lastPainted = nullptr;
    bool _hasTouchMoved = false;
    bool _hasLongPressed = false;
};
