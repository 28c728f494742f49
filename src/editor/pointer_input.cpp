#include "editor/map_editor.h"

#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "editor/brush.h"
#include "engine/input.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player_settings.h"
#include "model/tile.h"

namespace {

constexpr int64_t kAfterPinchMs = 1000;
constexpr int64_t kLongestTapMs = 250;
constexpr int64_t kLongPressMs = 500;

} // namespace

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
