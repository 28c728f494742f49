/*
 * Decides which of two counters on one hex is shown, the plane or the ground unit. The choice is
 * shared in InterfaceState::showAirUnit, which is flipped on request or taken from the selected
 * unit, and is then applied to the units of all players. Hiding the whole layer is a separate
 * flag.
 */
#include "battlefield/counter/unit_layer.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/turn_state.h"

namespace {

void ApplyAirOrGroundView()
{
    const TileGO* selectedHex = MapGO::selectedUnitGO ? MapGO::selectedUnitGO->tileGO : nullptr;
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        for (const auto& unit : side->ListOfUnits) {
            UnitGO* air = unit->unitGO;
            // Ground units fail the second test, so each shared hex is handled once, from its
            // plane. The selected unit's hex is passed over and keeps its present view.
            if (!air || air->tileGO->airUnitGO != air || air->tileGO == selectedHex)
                continue;
            if (UnitGO* ground = air->tileGO->groundUnitGO) {
                // A foreign mine stays beneath the plane even in the ground view, where hiding the
                // plane would give it away.
                const bool showsAir = InterfaceState::showAirUnit || IsForeignMine(*ground->unit);
                air->SetShown(showsAir);
                ground->SetShown(!showsAir);
            }
        }
    }
}

} // namespace

bool IsForeignMine(const Unit& p_unit)
{
    const Player* human = TurnState::humanPlayer;
    // Without a human side there is nobody to be allied with, so every mine counts as foreign.
    return p_unit.IsMine && (MapGO::IsAIOnly || !human || !human->IsAlliedWith(*p_unit.OwnerPlayer));
}

void MapGO::ShowHideAirGroundUnit(bool p_doesSound)
{
    if (p_doesSound) {
        emit ModelEvents::Get().UISoundRequested("Click");
        InterfaceState::showAirUnit = !InterfaceState::showAirUnit;
    } else if (selectedUnitGO) {
        InterfaceState::showAirUnit = selectedUnitGO->unit->IsPlane();
    }
    emit BoardEvents::Get().BattlePreviewHidden();
    ClearTargetedUnits();
    ApplyAirOrGroundView();
    emit BoardEvents::Get().UnitLayerChanged();
    if (selectedUnitGO)
        selectedUnitGO->ShowPotentialTargets();
}

void MapGO::ShowHideAllUnits(bool p_show)
{
    if (p_show == areUnitsShown || TurnState::currPlayer->IsComputer || (selectedUnitGO && selectedUnitGO->isMoving))
        return;
    areUnitsShown = p_show;
    emit BoardEvents::Get().UnitLayerChanged();
}
