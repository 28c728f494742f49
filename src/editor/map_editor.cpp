/*
 * Opens and closes the editor's scene and prepares the scenario it works on. OnCreate resets the
 * shared editor state, then CreateTheMap loads the selected file or fills the current map with
 * plain, and both routes go through the same refresh of events, units and tiles. The outcome is
 * kept in hasBoard, which later steps check because a refused file leaves GameData without a map.
 * OnBegin then draws the borders and drops units that have no place, so loaded units must be on
 * their tiles by that time.
 */
#include "editor/map_editor.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/tile_go.h"
#include "content/databases.h"
#include "content/unit_instancing.h"
#include "editor/borders.h"
#include "editor/map_list.h"
#include "engine/error.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "ui/confirmation.h"

namespace {

constexpr float kRefusedFileSeconds = 1.5f;
constexpr float kToastSeconds = 2;

// Old maps name some desert ground after the season; the palette knows them by their summer names.
constexpr std::pair<QLatin1StringView, QLatin1StringView> kOldDesertNames[] = {
    {QLatin1StringView("Desert1"), QLatin1StringView("Plain")},
    {QLatin1StringView("DesertHill"), QLatin1StringView("Hill")},
    {QLatin1StringView("DesertVillage"), QLatin1StringView("Village")},
    {QLatin1StringView("Desert forest"), QLatin1StringView("ThinForest")},
    {QLatin1StringView("DesertAirport"), QLatin1StringView("Airport")},
};

// The units are numbered again within their categories in list order, named after those numbers, and take their
// kinds' values from the database as it is now.
void RefreshUnits(Player& o_side, const UnitKindIndex& p_kinds)
{
    o_side.SetupIdeology();
    // Reset before the loop, which numbers the units from these counts again.
    o_side.UnitCategoriesQuantity.SetNull();
    o_side.CheckForMissingUnitsCategories();
    for (const auto& unit : o_side.ListOfUnits) {
        unit->CustomName = QString();
        unit->CategoryID = 0;
        unit->OwnerPlayer = &o_side;
        o_side.AssignUnitCategoryID(*unit);
        StaticClass::UpdateUnitStatsOnTurnOne(*unit, p_kinds);
        // Comes last, since the name is made from the number assigned above.
        unit->SetUnitCustomName();
    }
}

} // namespace

void MapEditorGO::OnCreate()
{
    instance = this;
    filter = TileFilter::kVP;
    brushSize = 1;
    season = Seasons::kSummer;
    MenuState::isMainMenu = false;
    MenuState::isEditor = true;
    paintMode = PaintMode::TILE_PLACING;
    previousTile = nullptr;
    previousTileRoad = QString();
    TurnState::currPlayer = nullptr;
    selectedUnitForRename.reset();
    GestureState::timeElapsedAfterReleasedTwoFingersStopwatch.Restart();
    GestureState::oneFingerOnScreenStopwatch.Reset();

    // After a refusal the panel is still filled and its tools shown, but nothing below may touch
    // the map, which is gone.
    hasBoard = CreateTheMap();
    Populate();
    ShowTools();
    if (!hasBoard)
        return;
    const Map& map = CurrentMap();
    mapSizeText = LocalizationManager::Translate("txt-map size") + QString(" %1 x %2").arg(map.SizeX).arg(map.SizeY);
}

void MapEditorGO::OnBegin()
{
    // Cleared here and not earlier, because CreateTheMap reads it twice: to choose between loading
    // and building, and to decide on the repairs.
    MapEditorMenu::isLoadedMapEditor = false;
    if (!hasBoard)
        return;
    GenerateBorders();
    GameData::GetInstance().gameFinishedButContinue = false;
    // A unit that is neither in the reserve nor on a tile has no place in the scenario.
    for (const auto& player : GameData::GetInstance().listOfPlayers)
        std::erase_if(player->ListOfUnits, [](const auto& p_unit) { return !p_unit->IsReserve && !p_unit->unitGO; });
}

void MapEditorGO::OnRemove()
{
    previousTile = nullptr;
    // The chosen tile is static and shared, so it would otherwise be kept alive after the panel is
    // gone.
    selectedPlacedTile.reset();
    instance = nullptr;
}

// False means the file was refused and the way back to the main menu is already under way.
bool MapEditorGO::CreateTheMap()
{
    if (MapEditorMenu::isLoadedMapEditor) {
        if (!LoadTheMap())
            return false;
    } else {
        BuildNewMap();
    }
    GameData& game = GameData::GetInstance();
    Map& map = *game.map;
    map.listOfVPThatNeedsToBeHeld.Create();
    map.listOfUnitsThatNeedToBeKilled.Create();
    map.Events.Create();
    for (const auto& event : map.Events) {
        if (event->Name.isEmpty())
            event->SetDefaultName();
    }
    // Built once and used for all sides, so the list of unit kinds is not indexed again for each
    // of them.
    const UnitKindIndex kinds(StaticClass::GetAllUnits());
    for (const auto& player : game.listOfPlayers)
        RefreshUnits(*player, kinds);
    StaticClass::GetAllTilesNeighbours();
    StaticClass::UpdateTilesData(false);
    // A new map needs neither step, as BuildNewMap has just made its tiles. The repairs restore
    // the owners before the units are placed.
    if (MapEditorMenu::isLoadedMapEditor) {
        RepairLoadedTiles();
        PlaceLoadedUnits();
    }
    return true;
}

// The map and its size must be set beforehand; this fills the table and gives the scenario its
// starting values. Positions are stored in 16 bits, so neither side of the map may exceed 32768
// hexes.
void MapEditorGO::BuildNewMap()
{
    Map& map = CurrentMap();
    for (int x = 0; x < map.SizeX; ++x) {
        for (int y = 0; y < map.SizeY; ++y) {
            auto tile = std::make_shared<Tile>();
            tile->Name = tile->Type = TileType::kPlain;
            tile->MPCost = 2;
            tile->Season = Seasons::kSummer;
            tile->PosX = static_cast<int16_t>(x);
            tile->PosY = static_cast<int16_t>(y);
            map.TilesTable(x, y) = std::move(tile);
        }
    }
    map.Date = DateTime(1939, 9, 1);
    map.AllowSnowInWinter = true;
    map.XPPerScenario = 5;
    map.XPperSecondaryVP = 3;
}

bool MapEditorGO::LoadTheMap()
{
    GameData& game = GameData::GetInstance();
    try {
        game.Load(MenuState::selectedMap);
    } catch (const Error&) {
        Refuse("error-loading map");
        return false;
    }
    // The flags belong to the loaded game, so they can be checked only after loading. Refuse then
    // drops the map that was just read.
    if (game.gameSettings.saveLocked || game.offlinePBEM) {
        Refuse("error-locked file");
        return false;
    }
    return true;
}

// Gives up on the file: the map is released, the reason is shown as a toast, and after a second
// and a half the scene changes without asking the player. The callers still have to return false,
// so that CreateTheMap stops before it uses the map.
void MapEditorGO::Refuse(const char* p_key)
{
    GameData::GetInstance().map.reset();
    emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate(p_key), kToastSeconds);
    Invoke(kRefusedFileSeconds, [this] { QuitToMainMenuConfirmation(); });
}

void MapEditorGO::RepairLoadedTiles()
{
    const GameData& game = GameData::GetInstance();
    for (const auto& tile : CurrentMap().TilesTable) {
        if (tile->Name == "Coast31")
            tile->Name = TileNames::kLake;
        StaticClass::SetAutoCoasts(*tile);
        // The file's owner name is turned back into pointers. A tile with any known owner gets
        // terrainOwner, while ownerPlayer is set for victory points alone. A name that matches no
        // side leaves both as they were.
        if (Player* owner = game.FindPlayerByName(tile->OwnerName)) {
            tile->terrainOwner = owner;
            if (tile->IsVictoryPoint)
                tile->ownerPlayer = owner;
        }
        if (tile->Season == Seasons::kWinter && tile->CanFreezeInWinter)
            tile->isFrozen = true;
        if (tile->Season == Seasons::kDesert) {
            // None of the new names is also an old one, so going on after a match cannot rename a
            // tile twice.
            for (const auto& [old, name] : kOldDesertNames) {
                if (tile->Name == old)
                    tile->Name = name;
            }
        }
        // Called once the name, owner and frost of the tile are settled.
        tile->SetRuntimeOptimizations();
    }
    // The palette tile of an earlier scene names no tile of this one.
    EditorState::selectedTile.reset();
}

void MapEditorGO::GenerateBorders()
{
    if (!hasBoard)
        return;
    // Stored before the signal goes out, so that a listener reading BorderEdgesOfTiles gets the
    // new edges.
    _borders = RebuildBorders(CurrentMap());
    emit BoardEvents::Get().TerritoryChanged();
}

void MapEditorGO::QuitToMainMenu()
{
    PlayClick();
    StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("txt-confirmation quit to main menu"),
                                        [this] { QuitToMainMenuConfirmation(); });
}

// Leaves at once. It is the answer to the question asked by QuitToMainMenu, and Refuse calls it
// directly.
void MapEditorGO::QuitToMainMenuConfirmation()
{
    InterfaceState::isUIOpen = false;
    Scenes::Load(SceneNames::kMainMenu);
}
