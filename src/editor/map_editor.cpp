#include "editor/map_editor.h"

#include "battlefield/battle_state.h"
#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "battlefield/tile_go.h"
#include "content/databases.h"
#include "content/unit_instancing.h"
#include "editor/borders.h"
#include "editor/brush.h"
#include "editor/map_list.h"
#include "engine/error.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "ui/confirmation.h"

#include <QCollator>

namespace {

constexpr float kRefusedFileSeconds = 1.5f;
constexpr float kToastSeconds = 2;
constexpr int64_t kAfterPinchMs = 1000;
constexpr int64_t kLongestTapMs = 250;
constexpr int64_t kLongPressMs = 500;
constexpr int kPaintModeCount = 4;
constexpr KeyCode kPaintModeKeys[kPaintModeCount] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                                     KeyCode::Alpha4};
constexpr QLatin1StringView kFilterAll{"FilterAll"};
constexpr QLatin1StringView kSeasonOrder[] = {Seasons::kSummer, Seasons::kWinter, Seasons::kDesert};

// Old maps name some desert ground after the season; the palette knows them by their summer names.
constexpr std::pair<QLatin1StringView, QLatin1StringView> kOldDesertNames[] = {
    {QLatin1StringView("Desert1"), QLatin1StringView("Plain")},
    {QLatin1StringView("DesertHill"), QLatin1StringView("Hill")},
    {QLatin1StringView("DesertVillage"), QLatin1StringView("Village")},
    {QLatin1StringView("Desert forest"), QLatin1StringView("ThinForest")},
    {QLatin1StringView("DesertAirport"), QLatin1StringView("Airport")},
};

// The filters in the order in which the tile database first uses them.
std::vector<QString> FiltersOfTheDatabase()
{
    std::vector<QString> filters;
    for (const auto& tile : StaticClass::GetAllTiles()) {
        if (tile->FilterType != kFilterAll && !Contains(filters, tile->FilterType))
            filters.push_back(tile->FilterType);
    }
    return filters;
}

// The units are numbered again within their categories in list order, named after those numbers, and take their
// kinds' values from the database as it is now.
void RefreshUnits(Player& o_side, const UnitKindIndex& p_kinds)
{
    o_side.SetupIdeology();
    o_side.UnitCategoriesQuantity.SetNull();
    o_side.CheckForMissingUnitsCategories();
    for (const auto& unit : o_side.ListOfUnits) {
        unit->CustomName = QString();
        unit->CategoryID = 0;
        unit->OwnerPlayer = &o_side;
        o_side.AssignUnitCategoryID(*unit);
        StaticClass::UpdateUnitStatsOnTurnOne(*unit, p_kinds);
        unit->SetUnitCustomName();
    }
}

QString PictureOfFilter(const QString& p_filter, const QString& p_season)
{
    for (const auto& tile : StaticClass::GetAllTiles()) {
        if (tile->FilterType != p_filter || tile->Season != p_season)
            continue;
        if (QString picture = StaticClass::GetTileSprite(*tile, 1); !picture.isEmpty())
            return picture;
    }
    return {};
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
    selectedPlacedTile.reset();
    instance = nullptr;
}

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
    const UnitKindIndex kinds(StaticClass::GetAllUnits());
    for (const auto& player : game.listOfPlayers)
        RefreshUnits(*player, kinds);
    StaticClass::GetAllTilesNeighbours();
    StaticClass::UpdateTilesData(false);
    if (MapEditorMenu::isLoadedMapEditor)
        RepairLoadedTiles();
    return true;
}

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
    if (game.gameSettings.saveLocked || game.offlinePBEM) {
        Refuse("error-locked file");
        return false;
    }
    return true;
}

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
        if (Player* owner = game.FindPlayerByName(tile->OwnerName)) {
            tile->terrainOwner = owner;
            if (tile->IsVictoryPoint)
                tile->ownerPlayer = owner;
        }
        if (tile->Season == Seasons::kWinter && tile->CanFreezeInWinter)
            tile->isFrozen = true;
        if (tile->Season == Seasons::kDesert) {
            for (const auto& [old, name] : kOldDesertNames) {
                if (tile->Name == old)
                    tile->Name = name;
            }
        }
        tile->SetRuntimeOptimizations();
    }
    // The palette tile of an earlier scene names no tile of this one.
    EditorState::selectedTile.reset();
}

void MapEditorGO::Populate()
{
    std::vector<std::shared_ptr<Tile>> tiles;
    for (const auto& tile : StaticClass::GetAllTiles()) {
        if (tile->Season == season && (tile->FilterType == filter || tile->FilterType == kFilterAll))
            tiles.push_back(tile);
    }
    QCollator collator;
    collator.setNumericMode(false);
    std::ranges::stable_sort(
        tiles, [&](const auto& p_a, const auto& p_b) { return collator.compare(p_a->Name, p_b->Name) < 0; });
    std::vector<PaletteRow> rows;
    for (const auto& tile : tiles)
        rows.push_back({.name = tile->Name,
                        .picture = StaticClass::GetTileSprite(*tile, 1),
                        .isChosen = tile->Name == selectedTileName});
    palette = std::move(rows);
}

void MapEditorGO::ShowTools()
{
    brush = brushSize;
    mode = int(paintMode);
    seasonName = season;
    filterName = filter;
    chosenTile = selectedTileName;
    std::vector<PaletteRow> rows;
    QStringList titles, pictures;
    for (const QString& kind : FiltersOfTheDatabase()) {
        rows.push_back({.name = kind, .picture = PictureOfFilter(kind, season), .isChosen = kind == filter});
        titles << LocalizationManager::Translate(kind);
        pictures << rows.back().picture;
        if (kind == filter)
            filterIndex = int(rows.size()) - 1;
    }
    filters = std::move(rows);
    filterTitles = titles;
    filterPictures = pictures;
}

void MapEditorGO::SetFilter(const QString& p_filter)
{
    PlayClick();
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    filter = p_filter;
    previousTile = nullptr;
    if (p_filter.contains(Seasons::kDesert))
        season = Seasons::kDesert;
    Populate();
    ShowTools();
}

void MapEditorGO::ChangeTileSeason()
{
    PlayClick();
    const auto current = std::ranges::find(kSeasonOrder, season);
    const bool isKnown = current != std::end(kSeasonOrder);
    season = isKnown && current + 1 != std::end(kSeasonOrder) ? QString(*(current + 1)) : QString(Seasons::kSummer);
    Populate();
    ShowTools();
}

void MapEditorGO::SelectTile(int p_row)
{
    if (!palette.Has(p_row))
        return;
    PlayClick();
    const QString name = palette[p_row].name;
    for (const auto& tile : StaticClass::GetAllTiles()) {
        if (tile->Name != name || tile->Season != season)
            continue;
        auto chosen = std::make_shared<Tile>();
        chosen->Name = tile->Name;
        chosen->Type = tile->Type;
        chosen->FilterType = tile->FilterType;
        chosen->Season = tile->Season;
        chosen->MPCost = tile->MPCost;
        chosen->DamageModificator = tile->DamageModificator;
        chosen->MoneyProductionPerTurn = tile->MoneyProductionPerTurn;
        chosen->Manpower = tile->Manpower;
        chosen->OccupiedManpower = tile->OccupiedManpower;
        chosen->MoneyReward = tile->MoneyReward;
        chosen->IsReinforcementTile = tile->IsReinforcementTile;
        chosen->Railroad = tile->Railroad;
        chosen->Bridge = tile->Bridge;
        chosen->IsOfficial = tile->IsOfficial;
        EditorState::selectedTile = std::move(chosen);
        break;
    }
    selectedTileName = name;
    previousTile = nullptr;
    previousTileRoad = QString();
    Populate();
    ShowTools();
}

void MapEditorGO::ChangeBrushSize_Slider(int p_size)
{
    brushSize = std::max(p_size, 1);
    ShowTools();
}

void MapEditorGO::ChangeBrushSize()
{
    ChangeBrushSize_Slider(brushSize + (Input::WheelDelta() > 0 ? 1 : -1));
}

void MapEditorGO::ManageUI()
{
    isInterfaceShown = !isInterfaceShown;
}

void MapEditorGO::ShowHideAllUnitsOnTheMap()
{
    MapGO::areUnitsShown = !MapGO::areUnitsShown;
    emit BoardEvents::Get().UnitLayerChanged();
}

// The eyedropper: the palette tile takes the ground of the hex under the pointer, and keeps its own season.
void MapEditorGO::PickTileUnderPointer()
{
    if (!EditorState::selectedTile || Input::IsPointerOverInterface() || !CameraGO::instance)
        return;
    const HexCell cell = HexAt(CameraGO::instance->cam.ToWorld(Input::PointerPosition()));
    const Tile* source = CurrentMap().FindTile(cell.x, cell.y);
    if (!source)
        return;
    Tile& chosen = *EditorState::selectedTile;
    chosen.IsReinforcementTile = source->IsReinforcementTile;
    chosen.Name = source->Name;
    chosen.Type = source->Type;
    chosen.MPCost = source->MPCost;
    chosen.FilterType = source->FilterType;
    chosen.DamageModificator = source->DamageModificator;
    chosen.Bridge = source->Bridge;
    chosen.Railroad = source->Railroad;
    chosen.Manpower = source->Manpower;
    chosen.OccupiedManpower = source->OccupiedManpower;
    selectedTileName = chosen.Name;
    Populate();
    ShowTools();
}

// A second of editing counts only while the author moves the pointer.
void MapEditorGO::UpdateMapCreationTime()
{
    _mapCreationTimer += Scheduler::DeltaTime();
    if (_mapCreationTimer < 1)
        return;
    _mapCreationTimer = 0;
    const Vec2 pointer = Input::PointerPosition();
    if (std::exchange(_lastMousePosition, pointer) == pointer)
        return;
    Map& map = CurrentMap();
    map.CreationTotalTime += 1;
    mapCreationTime = LocalizationManager::Translate("txt-map creation time") +
                      StaticClass::GetDurationText(int(map.CreationTotalTime));
}

void MapEditorGO::ChangePaintingMode()
{
    PlayClick();
    if (paintMode == PaintMode::UNIT_REMOVAL)
        return;
    SetPaintMode((int(paintMode) + 1) % int(PaintMode::UNIT_REMOVAL));
}

void MapEditorGO::SetPaintMode(int p_mode)
{
    if (p_mode < 0 || p_mode >= kPaintModeCount)
        return;
    paintMode = PaintMode(p_mode);
    ShowTools();
    if (hasBoard)
        for (const auto& tile : CurrentMap().TilesTable)
            MarkForPaintMode(*tile);
}

void MapEditorGO::GenerateBorders()
{
    if (!hasBoard)
        return;
    _borders = RebuildBorders(CurrentMap());
    emit BoardEvents::Get().TerritoryChanged();
}

void MapEditorGO::OnFrame()
{
    if (!hasBoard)
        return;
    if (!Input::IsTyping()) {
        for (int key = 0; key < kPaintModeCount; ++key) {
            if (Input::IsHeld(kPaintModeKeys[key])) {
                if (int(paintMode) != key)
                    SetPaintMode(key);
                break;
            }
        }
    }
    const bool isCommand = Input::IsHeld(KeyCode::LeftControl) || Input::IsHeld(KeyCode::LeftCommand);
    if (Input::WasPressed(KeyCode::S) && isCommand)
        SaveTheMap();
    if (Input::WasPressed(KeyCode::Escape)) {
        ManageMapSettingsMenu();
        isTextsShown = isLinksShown = isSaveAsShown = isResizeShown = isToolsShown = isTilePanelShown = false;
        isMessageShown = false;
    }
    if (Input::IsHeld(KeyCode::LeftControl) && Input::WheelDelta() != 0)
        ChangeBrushSize();
    if (Input::WasPressed(KeyCode::F10))
        ManageUI();
    if (Input::WasPressed(PlayerSettings::GetInstance().HideAllUnits) && !Input::IsTyping())
        ShowHideAllUnitsOnTheMap();
    if (Input::WasPressed(PlayerSettings::GetInstance().EyedropperTile))
        PickTileUnderPointer();
    UpdateMapCreationTime();
    HandlePointer();
}

void MapEditorGO::HandlePointer()
{
    const HexCell cell =
        CameraGO::instance ? HexAt(CameraGO::instance->cam.ToWorld(Input::PointerPosition())) : HexCell{};
    const Tile* hovered = CurrentMap().FindTile(cell.x, cell.y);
    hoveredHex = hovered ? LocalizationManager::Translate("txt-coordinates") + QString("%1, %2").arg(cell.x).arg(cell.y)
                         : QString();

    if (Input::TouchCount() > 0 || !Input::Touches().empty())
        return HandleTouches(cell);
    Tile* tile = CurrentMap().FindTile(cell.x, cell.y);
    if (tile && !Input::IsPointerOverInterface())
        HandleUnitKeys(*tile);
    ShowBrushAt(Input::IsPointerOverInterface() ? nullptr : tile);
    if (!Input::IsHeld(KeyCode::Mouse0))
        return EndStroke();
    const bool isPress = Input::WasPressed(KeyCode::Mouse0);
    if (isPress && Input::IsPointerOverInterface())
        return;
    if (isPress || _isStroke)
        PaintAt(cell.x, cell.y, isPress);
    // A click with no palette tile places the unit chosen in the reserve.
    if (isPress && tile && !EditorState::selectedTile && paintMode == PaintMode::TILE_PLACING)
        PlaceOrChooseUnitAt(*tile);
}

// A short tap of one finger paints; a finger that moves or stays pans the camera, and two of them zoom.
void MapEditorGO::HandleTouches(HexCell p_cell)
{
    const auto touches = Input::Touches();
    const bool isNewContact =
        std::ranges::any_of(touches, [](const Touch& p_touch) { return p_touch.phase == TouchPhase::Began; });
    if (touches.size() == 1 && isNewContact)
        GestureState::oneFingerOnScreenStopwatch.Restart();
    if (touches.size() >= 2)
        GestureState::timeElapsedAfterReleasedTwoFingersStopwatch.Restart();

    const bool isTap =
        touches.size() == 1 && touches.front().phase == TouchPhase::Ended &&
        GestureState::timeElapsedAfterReleasedTwoFingersStopwatch.ElapsedMilliseconds() > kAfterPinchMs &&
        GestureState::oneFingerOnScreenStopwatch.ElapsedMilliseconds() <= kLongestTapMs;
    if (isTap && !Input::IsPointerOverInterface())
        TapAt(p_cell.x, p_cell.y);
    if (isNewContact)
        _hasTouchMoved = _hasLongPressed = false;
    // A finger that pans the board takes the tile's panel away rather than opening it.
    const bool isPanning = touches.size() == 1 && touches.front().phase != TouchPhase::Began &&
                           (touches.front().delta.x != 0 || touches.front().delta.y != 0);
    if (isPanning && !Input::IsPointerOverInterface()) {
        _hasTouchMoved = true;
        isTilePanelShown = false;
    }
    // A finger held still opens the tile's panel while it rests, once for each touch.
    const bool isLongPress = touches.size() == 1 && !_hasTouchMoved && !_hasLongPressed &&
                             GestureState::oneFingerOnScreenStopwatch.ElapsedMilliseconds() >= kLongPressMs;
    Tile* tile = CurrentMap().FindTile(p_cell.x, p_cell.y);
    if (isLongPress && tile && !Input::IsPointerOverInterface()) {
        _hasLongPressed = true;
        OpenTilePanel(*tile, touches.front().position.x, touches.front().position.y);
    }
}

// The freeze and season brushes show what they have marked by leaving the rest of the board in shade.
void MapEditorGO::MarkForPaintMode(Tile& o_tile)
{
    const bool isShaded = (paintMode == PaintMode::CAN_FREEZE && !o_tile.CanFreezeInWinter) ||
                          (paintMode == PaintMode::CAN_SEASON_CHANGE && !o_tile.SeasonNeverChanges);
    TileGO* hex = o_tile.tileGO;
    if (hex && std::exchange(hex->isInFogOfWar, isShaded) != isShaded)
        emit BoardEvents::Get().FogChanged(*hex);
}

// The brush is shown as the hexes that it would paint, while it has something to paint.
void MapEditorGO::ShowBrushAt(const Tile* p_tile)
{
    const bool isShown = p_tile && (EditorState::selectedTile || paintMode != PaintMode::TILE_PLACING);
    const Tile* centre = isShown ? p_tile : nullptr;
    if (centre == _brushCentre && brushSize == _brushShownSize)
        return;
    _brushCentre = centre;
    _brushShownSize = brushSize;
    MapGO::radiusTiles.clear();
    if (centre) {
        MapGO::isRadiusOfCommand = true;
        for (const Tile* tile : TilesUnderBrush(CurrentMap(), *centre, brushSize))
            MapGO::radiusTiles.push_back(tile->tileGO);
    }
    emit BoardEvents::Get().OverlayChanged(BoardOverlay::Radius);
}

// The letters mark the units under the pointer; held with Control they are shortcuts instead (Ctrl+S saves), and in
// a text field they are text.
void MapEditorGO::HandleUnitKeys(Tile& o_tile)
{
    const PlayerSettings& keys = PlayerSettings::GetInstance();
    if (Input::WasPressed(KeyCode::Mouse1)) {
        selectedUnitForRename.reset();
        OpenTilePanel(o_tile, Input::PointerPosition().x, Input::PointerPosition().y);
    }
    if (Input::IsTyping() || Input::IsHeld(KeyCode::LeftControl) || Input::IsHeld(KeyCode::LeftCommand) ||
        Input::IsHeld(KeyCode::RightControl) || Input::IsHeld(KeyCode::RightCommand))
        return;
    if (Input::WasPressed(keys.SetDefensive))
        ManageLittleIconOverUnit(o_tile, false);
    else if (Input::WasPressed(keys.SetUnitAsGoal))
        ManageLittleIconOverUnit(o_tile, true);
    if (Input::WasPressed(keys.ChangeParatroopersState))
        ChangeParatrooperState(o_tile);
    if (Input::WasPressed(keys.ChangeSubmarineState))
        ChangeSubmarineState(o_tile);
}

void MapEditorGO::QuitToMainMenu()
{
    PlayClick();
    StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("txt-confirmation quit to main menu"),
                                        [this] { QuitToMainMenuConfirmation(); });
}

void MapEditorGO::QuitToMainMenuConfirmation()
{
    InterfaceState::isUIOpen = false;
    Scenes::Load(SceneNames::kMainMenu);
}
