#include "editor/map_editor.h"

#include "engine/input.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player_settings.h"

namespace {

constexpr KeyCode kPaintModeKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};

} // namespace

void MapEditorGO::OnFrame()
{
    if (!hasBoard)
        return;
    if (!Input::IsTyping()) {
        for (int key = 0; key < int(std::size(kPaintModeKeys)); ++key) {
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
