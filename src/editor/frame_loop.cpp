#include "editor/map_editor.h"

#include "battlefield/battle_state.h"
#include "editor/events/event_panel.h"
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
    if (Input::WasPressed(KeyCode::Escape))
        CloseTopPanel();
    if (Input::IsHeld(KeyCode::LeftControl) && Input::WheelDelta() != 0)
        ChangeBrushSize();
    if (Input::WasPressed(KeyCode::F10))
        ManageUI();
    // A letter typed into a field is text, also with the pointer over the board beside the tile panel.
    if (Input::WasPressed(PlayerSettings::GetInstance().HideAllUnits) && !Input::IsTyping())
        ShowHideAllUnitsOnTheMap();
    if (Input::WasPressed(PlayerSettings::GetInstance().EyedropperTile) && !Input::IsTyping())
        PickTileUnderPointer();
    UpdateMapCreationTime();
    HandlePointer();
}

// Escape takes away the panel on top, one at a time; only with none open does it open the settings.
void MapEditorGO::CloseTopPanel()
{
    Observed<bool>* const kFromTheTop[] = {&isMessageShown, &isTilePanelShown, &isSaveAsShown, &isResizeShown,
                                           &isTextsShown,   &isWeatherShown,   &isLinksShown};
    for (Observed<bool>* shown : kFromTheTop) {
        if (*shown) {
            *shown = false;
            return;
        }
    }
    if (EventPanelGO::instance && EventPanelGO::instance->IsShown())
        return EventPanelGO::instance->Close();
    if (isToolsShown) {
        isToolsShown = false;
        InterfaceState::isUIOpen = false;
        return;
    }
    ManageMapSettingsMenu();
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
