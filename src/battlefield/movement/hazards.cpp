/*
 * Works out what a moving unit runs into and applies the effects: hidden units and zones of
 * control, winter cold, enemy mines and empty fuel tanks. ScanForObstruction only reads the route
 * and returns an Obstruction, which RevealObstruction then turns into uncovered hexes and
 * messages. SufferWinter and RunOntoMine change the unit's strength directly, with the local
 * helpers deciding who is affected and by how much.
 */
#include "battlefield/movement/hazards.h"

#include "battlefield/combat/sides.h"
#include "battlefield/map_go.h"
#include "battlefield/movement/mover.h"
#include "battlefield/unit_sounds.h"
#include "engine/numerics.h"
#include "engine/random.h"
#include "localisation/localization_manager.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/shares.h"
#include "model/turn_state.h"

namespace {

constexpr int kLeastMineDamage = 10;
constexpr float kMagneticMineBonus = 0.15f;

// Tests only hexes that are out of sight; for the reachable area, Mover::EntersZoneOfControl deals
// with the controllers in view. The result is the hex of the first neighbour that exerts control,
// not the hex being entered, so that the caller can uncover that unit.
TileGO* FindHiddenZoneOfControl(const Unit& p_unit, const Tile& p_tile)
{
    if (!PlayerSettings::GetInstance().ZoneOfControl || p_unit.IsBoat() || p_tile.isVisible)
        return nullptr;
    for (const Tile* next : p_tile.neighbours) {
        if (next->GroundUnit && next->GroundUnit->CanApplyZoneOfControl(p_unit))
            return next->tileGO;
    }
    return nullptr;
}

bool FeelsTheCold(const Unit& p_unit)
{
    const bool isSheltered =
        p_unit.IsBoat() || p_unit.IsPlane() || p_unit.IsOnBoat || p_unit.IsTrain || p_unit.IsDropable;
    return !isSheltered && !p_unit.IsWinterSpecialized && !p_unit.ImmuneToWinterDamage &&
           !p_unit.OwnerHasPolicy(Policies::Winter_trained);
}

int RollMineDamage(const Unit& p_mine, const Unit& p_victim)
{
    if (p_victim.IsTank() || p_victim.IsBoat() || p_victim.IsTrain || p_victim.IsFilterBuilding()) {
        const int damage = Random::Range(kLeastMineDamage, static_cast<int>(p_mine.HardDamage));
        const bool isMagnetic = p_mine.OwnerHasPolicy(Policies::Magnetic_mines);
        // The bonus is reckoned on the rolled damage: a roll of 20 gains 3 and ends at 23.
        return damage + (isMagnetic ? RoundHalfEven(static_cast<float>(damage) * kMagneticMineBonus) : 0);
    }
    if (p_victim.IsInfantry() || p_victim.IsAA() || p_victim.IsArtillery() || p_victim.IsEngineers)
        return Random::Range(kLeastMineDamage, static_cast<int>(p_mine.SoftDamage));
    // Other victims lose nothing, yet Detonate still plays the sound and displays the zero.
    return 0;
}

void Disarm(TileGO& p_hex)
{
    PlayUnitSound(UnitSound::Interface, "Unfield unit", p_hex);
    if (!p_hex.isInFogOfWar)
        emit BoardEvents::Get().TextFloats(FloatingText::Gain, p_hex,
                                           LocalizationManager::Translate("action-disarmed mine"));
}

void Detonate(UnitGO& p_mine, UnitGO& p_victim)
{
    PlayAndSendUnitSound(UnitSound::Attack, p_mine.unit->AttackSound, *p_victim.tileGO);
    // The roll is random, so it is made once and the same number goes to the mine's FinalDamage
    // and the victim's strength.
    const int damage = RollMineDamage(*p_mine.unit, *p_victim.unit);
    p_mine.unit->FinalDamage = damage;
    p_victim.unit->CurrHP -= damage;
    UnitGO::DisplayDamage(p_mine, p_victim);
}

} // namespace

Obstruction ScanForObstruction(const UnitGO& p_mover, const std::vector<TileGO*>& p_route)
{
    const Unit& unit = *p_mover.unit;
    Relations relations(unit.OwnerPlayer);
    // Starting from the unit's own hex means that a barred first hex leaves the unit where it is.
    Obstruction found{.lastSafeReachableTileGO = p_mover.tileGO};
    for (TileGO* hex : p_route) {
        const Unit* occupant = OccupantFor(unit, *hex->tile);
        if (relations.IsBarredBy(occupant)) {
            found.problematicTile = hex;
            break;
        }

        // The unit still enters the first hex of a hidden zone of control, and looks one hex further from there.
        TileGO* controller = FindHiddenZoneOfControl(unit, *hex->tile);
        if (controller)
            found.problematicTile = controller;
        // The flag still holds the answer for the previous hex. On a free route A, B, C with
        // hidden control at B, B sets the flag and becomes the last reachable hex, then C ends the
        // loop before being recorded. Setting the flag ahead of this test would stop the unit at
        // A.
        if (found.becauseOfEnemyZoC)
            break;
        found.becauseOfEnemyZoC = controller != nullptr;
        // What stands here by now is an ally or a mine: the route may cross it, but it is not
        // recorded as a place to stop.
        if (!occupant)
            found.lastSafeReachableTileGO = hex;
    }
    return found;
}

// Dereferences problematicTile without a test, so it may be called only when Exists() is true.
void RevealObstruction(const UnitGO& p_mover, const Obstruction& p_obstruction)
{
    TileGO& hex = *p_obstruction.problematicTile;
    hex.MakeVisible();

    const Player* owner = p_mover.unit->OwnerPlayer;
    const bool isViewersAlly = TurnState::humanPlayer && TurnState::humanPlayer->IsAlliedWith(*owner);
    // Under fog, a mover that is not allied with the human player causes no message and lifts no
    // fog, though the hex has been made visible above.
    if (PlayerSettings::GetInstance().IsFogOfWar && !MapGO::IsAIOnly && !isViewersAlly)
        return;

    if (IsHuman(owner) && !p_obstruction.becauseOfEnemyZoC) {
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("info-obstructed path"));
        emit BoardEvents::Get().HexHighlighted(hex);
    }
    hex.RemoveFogOfWar();
    if (hex.airUnitGO)
        hex.airUnitGO->UpdateAllUnitsInfo();
    if (hex.groundUnitGO)
        hex.groundUnitGO->UpdateAllUnitsInfo();
}

void SufferWinter(UnitGO& p_mover, TileGO& p_hexAhead)
{
    const int perPoint = PlayerSettings::GetInstance().WinterDamageValue;
    if (perPoint < 1 || p_hexAhead.tile->enumSeason != TileSeason::WINTER || !FeelsTheCold(*p_mover.unit))
        return;

    // A setting of 2 per point and a hex cost of 3 take 6 strength. The product is formed in 64
    // bits so that it cannot overflow before Saturate brings it down to an int.
    const int damage = Saturate(int64_t{perPoint} * p_hexAhead.tile->MPCost);
    if (!p_mover.tileGO->isInFogOfWar)
        emit BoardEvents::Get().TextFloats(FloatingText::Damage, p_hexAhead, u'-' + QString::number(damage),
                                           p_mover.tileGO);
    p_mover.unit->CurrHP -= damage;
}

bool RunOntoMine(UnitGO& p_mover)
{
    const Unit& unit = *p_mover.unit;
    // The mine is looked up in the ground slot of the unit's current hex. UnitGO::AssignUnitToTile
    // overwrites that slot, so this has to run before a ground unit is assigned there.
    const Handle<UnitGO> mine = p_mover.tileGO->groundUnitGO;
    if (!mine || !mine->unit->IsMine || unit.IsPlane() || AreAllied(*mine->unit, unit))
        return false;

    // A unit carried on a boat sets the mine off even if it could disarm one on foot.
    if (!unit.IsOnBoat && (unit.IsMineFlail || unit.IsEngineers || unit.IsDestroyer))
        Disarm(*p_mover.tileGO);
    else
        Detonate(*mine, p_mover);

    p_mover.UpdateAllUnitsInfo();
    p_mover.RemoveFogOfWarAroundUnit();
    // The handle is tested again because the two updates above have run since the first test.
    if (mine)
        mine->KillUnit(true, true);
    return true;
}

bool IsPlaneOutOfFuel(const UnitGO& p_mover)
{
    const Unit& unit = *p_mover.unit;
    return PlayerSettings::GetInstance().RealisticPlanes && unit.CurrMP == 0 && unit.CurrAutonomy <= 0 &&
           unit.IsPlane() && !MapGO::IsThereACertainTileAround(*p_mover.tileGO, Facility::Airport);
}
