/*
 * Decides whether an enemy blocks the hex that a unit is about to enter, and lets that enemy
 * shoot. CheckForAmbush gives the answer and, for an ambush, calls CR_Ambush, which raises the
 * alarm, waits, ends the victim's movement and has OpenFire make the attack. The game can change
 * during the wait, so both units are tested again after it. The selection is shared with the whole
 * board and is put right after the shot.
 */
#include "battlefield/board_events.h"
#include "battlefield/combat/aftermath.h"
#include "battlefield/combat/sides.h"
#include "battlefield/map_go.h"
#include "battlefield/movement/hazards.h"
#include "battlefield/movement/mover.h"
#include "battlefield/pacing.h"
#include "localisation/localization_manager.h"
#include "model/notification.h"
#include "model/turn_state.h"

namespace {

constexpr Pace kAmbushPace{1, 0.5f};
constexpr float kAlarmSeconds = 0.5f;
constexpr int16_t kNoMovesLeft = 2;

// The action point that it is lent pays for the shot, so its own turn is not affected.
void OpenFire(UnitGO& p_ambusher, UnitGO& p_victim)
{
    Unit& unit = *p_ambusher.unit;
    unit.AddRemoveActionPoints(1);
    unit.HasAttacked = false;
    p_ambusher.ShowPotentialTargets();
    unit.GetPotentialDamage(p_ambusher, p_victim, false, false);
    p_ambusher.targetedUnitGO = &p_victim;

    // No attack is made without a selection, and letting go of the unit during the alarm must not save it.
    const bool lacksSelection = !MapGO::selectedUnitGO;
    if (lacksSelection)
        MapGO::selectedUnitGO = &p_victim;
    p_ambusher.AttackUnit(*p_victim.tileGO, false, false, true);
    if (lacksSelection)
        MapGO::selectedUnitGO = nullptr;
    unit.HasAttacked = false;
    // The attack can cost the ambusher its life, and a dying one is not synced.
    if (!p_ambusher.isDying)
        SyncAfterReaction(unit);
}

// A unit that is caught outside its own turn must not be handed to the side that is playing.
void RestoreSelection(UnitGO& p_victim)
{
    if (HasLeftBoard(p_victim))
        return MapGO::UnselectUnit();
    if (p_victim.unit->OwnerPlayer == TurnState::currPlayer)
        return p_victim.SelectUnit(false);
    // OpenFire asked for the ambusher's targets, so these are cleared and worked out again for the
    // unit that is selected, if there is one.
    MapGO::ClearTargetedUnits();
    if (MapGO::selectedUnitGO)
        MapGO::selectedUnitGO->ShowPotentialTargets();
}

// The ambusher comes as a Handle by value: the coroutine keeps its own copy across the wait and
// can test whether the counter has gone.
Routine CR_Ambush(UnitGO& p_victim, Handle<UnitGO> p_ambusher)
{
    const Unit& ambusher = *p_ambusher->unit;
    // No shot is fired in these cases, yet CheckForAmbush still returns true.
    if (p_victim.unit->IsSubmerged || (ambusher.IsPlane() && !ambusher.IsFilterFighter()))
        co_return;
    // Lives until the routine ends, by whichever way out, so it spans both the wait and the shot.
    const ActionUnderWay underWay;

    const bool isSeen = !p_victim.tileGO->isInFogOfWar || !p_ambusher->tileGO->isInFogOfWar;
    AIState::QueueWait(PauseFor(*p_victim.unit, *p_victim.tileGO, *p_ambusher->tileGO, kAmbushPace));
    if (isSeen)
        emit BoardEvents::Get().TextFloats(FloatingText::Ambush, *p_victim.tileGO,
                                           LocalizationManager::Translate("action-ambush"), p_ambusher->tileGO);
    const bool concernsHuman = IsHuman(p_victim.unit->OwnerPlayer) || IsHuman(ambusher.OwnerPlayer);
    // A seen ambush that involves a human waits 0.5 seconds. One without a human, or with both
    // hexes in the fog, waits 0.
    co_await Seconds{isSeen && concernsHuman ? kAlarmSeconds : 0};

    if (HasLeftBoard(p_victim) || !p_ambusher || HasLeftBoard(*p_ambusher))
        co_return;
    p_victim.unit->NumberOfTimesTheUnitMoved = kNoMovesLeft;
    // Even when the ambusher then finds no shot at it.
    p_victim.unit->Sync();
    OpenFire(*p_ambusher, p_victim);
    RestoreSelection(p_victim);
}

} // namespace

bool CheckForAmbush(UnitGO& p_mover, const TileGO& p_tileAboutToEnterGO, const TileGO& p_targetMoveTileGO,
                    bool p_weakToObstacles)
{
    const Unit& unit = *p_mover.unit;
    const bool isPlane = unit.IsPlane();
    // Planes meet only the air slot and other units only the ground slot, so a ground unit passes
    // beneath an enemy plane.
    UnitGO* met = isPlane ? p_tileAboutToEnterGO.airUnitGO : p_tileAboutToEnterGO.groundUnitGO;
    if (!met || met->unit->IsMine || AreAllied(*met->unit, unit))
        return false;

    const bool isObstacle = !isPlane && met->unit->IsArmourObstacle;
    // On a path over A, B and C with an obstacle on B, a unit that is not weak to obstacles passes
    // B. It is stopped if B is its target, and a weak unit is stopped either way.
    if (isObstacle && !p_weakToObstacles && &p_tileAboutToEnterGO != &p_targetMoveTileGO)
        return false;

    // The move has revealed an enemy, so it can no longer be taken back.
    p_mover.canUndo = false;
    // Obstacles, and planes met in the rain, block the way without an ambush: no notice, no shot,
    // but still true.
    if (!isObstacle && !(isPlane && TurnState::isRaining)) {
        // The notice points at the hex where the mover stands now, not at the one ahead.
        const Vec2 place = p_mover.tileGO->position;
        Notification::Post(NotificationTypes::UNIT_AMBUSH, met->unit->OwnerName, place.x, place.y, unit.GetUnitName(),
                           false);
        CR_Ambush(p_mover, met);
    }
    return true;
}
