/*
 * Switches a submarine between surface and depth, and tells from the map's date whether boats can
 * fight under water. DiveUndiveSubmarine goes through ChangeDepth and reselects the boat only if
 * its state did change.
 */
#include "battlefield/combat/submarines.h"

#include "battlefield/unit_go.h"
#include "battlefield/unit_sounds.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/turn_state.h"

namespace {
constexpr float kTooDamagedToDive = 0.15f;
constexpr int kLongestDive = 3;
constexpr int kFirstYearOfUnderwaterCombat = 1950;

bool CanChangeDepth(const Unit& p_unit)
{
    if (!p_unit.IsSubmarine || p_unit.ActionPoints == 0)
        return false;
    // Surfacing needs just an action point, so a damaged boat is never trapped below. Diving also
    // needs more than 15 percent health and fewer than three turns under water.
    return p_unit.IsSubmerged ||
           (p_unit.GetHPPercent() > kTooDamagedToDive && p_unit.NumberOfTurnsUnderWater < kLongestDive);
}
} // namespace

bool ChangeDepth(UnitGO& p_submarine, bool p_sendRPC)
{
    Unit& unit = *p_submarine.unit;
    if (!CanChangeDepth(unit))
        return false;

    // The clips are named after the state that the boat leaves.
    const QString sound = unit.IsSubmerged ? "Dive" : "Surface";
    PlayUnitSound(UnitSound::Movement, sound, *p_submarine.tileGO);
    unit.IsSubmerged = !unit.IsSubmerged;
    p_submarine.UpdateAllUnitsInfo();
    // Without p_sendRPC the change and its sound stay on this board.
    if (p_sendRPC) {
        SendUnitSound(UnitSound::Movement, sound, *p_submarine.tileGO);
        TurnState::Execute_RPC(Rpc::kEmbarkDisembark, Rpc::kOthers, unit.ID, unit.OwnerName,
                               QString(EmbarkKind::kSubmarine));
    }
    return true;
}

bool CanFightUnderWater()
{
    return CurrentMap().Date.Year() >= kFirstYearOfUnderwaterCombat;
}

void UnitGO::DiveUndiveSubmarine(bool p_sendRPC)
{
    if (ChangeDepth(*this, p_sendRPC))
        SelectUnit(false);
}
