/*
 * Switches a unit between its own legs and a train, a ship or a plane, and resolves the
 * anti-aircraft fire that meets a parachute drop. Each order changes the Unit and then redraws its
 * counter. Where there is a p_sendRPC flag, it is true for the side that gives the order, which
 * passes it on, and false for one that repeats it. In a drop the guns fire first, then the message
 * goes out, and then the unit changes slot and takes the hex. Flak and capture can both remove the
 * unit, so the drop tests for that after each.
 */
#include "battlefield/combat/aftermath.h"
#include "battlefield/combat/sides.h"
#include "battlefield/map_go.h"
#include "battlefield/movement/mover.h"
#include "battlefield/unit_sounds.h"
#include "model/hex_grid.h"
#include "model/player.h"
#include "model/turn_state.h"

namespace {

constexpr int kFlakSearchRadius = 10;
constexpr int kJumpXP = 2;
constexpr QLatin1StringView kJumpSound{"Drop paras"};

void SendTransport(const Unit& p_unit, const QString& p_kind)
{
    TurnState::Execute_RPC(Rpc::kEmbarkDisembark, Rpc::kOthers, p_unit.ID, p_unit.OwnerName, p_kind);
}

// Taking off and landing move the unit between the two slots of its hex.
void ToggleAirborne(UnitGO& p_counter)
{
    VacateSlot(p_counter);
    p_counter.unit->EmbarkDisembarkPlane();
    TileGO& hex = *p_counter.tileGO;
    // Read after the toggle, so it names the slot to enter: true for the air slot, false for the
    // ground slot. That slot must be free, which both callers check before they come here.
    const bool isAirborne = p_counter.unit->IsDropable;
    (isAirborne ? hex.tile->AirUnit : hex.tile->GroundUnit) = p_counter.unit;
    (isAirborne ? hex.airUnitGO : hex.groundUnitGO) = &p_counter;
    p_counter.SetSprite();
}

// Range counts hexes while Distance measures world units, hence the factor between them.
bool CanFireAtJump(UnitGO& p_gun, UnitGO& p_paratroopers)
{
    Unit& gun = *p_gun.unit;
    if (!gun.IsFilterAA() || !AreAtWar(gun, *p_paratroopers.unit))
        return false;
    if (Distance(*p_gun.tileGO, *p_paratroopers.tileGO) > static_cast<float>(gun.Range) * kReachPerHexOfRange)
        return false;
    // The estimate is read back from gun.FinalDamage, so it has to be made for this very pair just
    // before the test. A gun that would do less than 1 damage holds its fire.
    gun.GetPotentialDamage(p_gun, p_paratroopers, false, false);
    return gun.FinalDamage >= 1 && gun.CurrAmmo >= 1;
}

// It costs the gun nothing but ammunition.
void FireAtJump(UnitGO& p_gun, UnitGO& p_paratroopers)
{
    // A plane over the gun would cover it, so the two counters trade places on screen for the
    // shot.
    if (UnitGO* planeAbove = p_gun.tileGO->airUnitGO) {
        p_gun.UpdateAllUnitsInfo();
        p_gun.SetShown(true);
        planeAbove->SetShown(false);
    }

    Unit& gun = *p_gun.unit;
    UnitGO::RotateAttackedUnit(p_gun, p_paratroopers);
    p_gun.targetedUnitGO = &p_paratroopers;
    p_gun.Attack(p_paratroopers);
    PlayAndSendUnitSound(UnitSound::Attack, gun.AttackSound, *p_gun.tileGO);
    UnitGO::DisplayDamage(p_gun, p_paratroopers);

    RefundReactionFire(gun);
}

void CheckAAattackDroppedParatroopers(UnitGO& p_paratroopers)
{
    // The radius bounds the search, and each gun's own range then decides. The test for the target
    // stands inside the loop because an earlier gun may have destroyed it.
    for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(*p_paratroopers.tileGO->tile, kFlakSearchRadius)) {
        if (HasLeftBoard(p_paratroopers))
            return;
        if (UnitGO* gun = tile->tileGO->groundUnitGO; gun && CanFireAtJump(*gun, p_paratroopers))
            FireAtJump(*gun, p_paratroopers);
    }
}

// A station that is an owned victory point and has a railroad hex around it.
bool IsRailhead(const Tile* p_tile)
{
    return IsStation(*p_tile) && p_tile->IsVictoryPoint && p_tile->ownerPlayer &&
           MapGO::IsThereACertainTileAround(*p_tile->tileGO, Facility::Railroad);
}

} // namespace

void UnitGO::EmbarkDisembarkTrain(bool p_sendRPC)
{
    canUndo = false;
    unit->EmbarkDisembarkTrain();
    SetSprite();
    ShowSelectedUnitStats();
    if (p_sendRPC)
        SendTransport(*unit, EmbarkKind::kTrain);
    // Has an effect once the unit is off the train, since CaptureVP refuses a unit with IsTrain
    // set.
    tileGO->CaptureVP(*unit);
}

void UnitGO::EmbarkDisembarkBoat(bool p_sendRPC)
{
    canUndo = false;
    unit->EmbarkDisembarkBoat();
    SetSprite();
    RemoveFogOfWarAroundUnit();
    if (tileGO->tile->enumType == TileTypes::HARBOUR)
        ShowPotentialPaths();
    ShowSelectedUnitStats();
    if (p_sendRPC)
        SendTransport(*unit, EmbarkKind::kShip);
}

// The order given at an airport, which boards or lands depending on IsDropable. A jump elsewhere
// has to go through DropParachutist directly.
void UnitGO::EmbarkDisembarkPlane()
{
    if (!unit->IsParatrooper || tileGO->tile->enumType != TileTypes::AIRPORT)
        return;
    canUndo = false;
    if (unit->IsDropable)
        DropParachutist(true);
    else
        LoadParachutists(true);
    // Even a landing at an airport can draw flak or set off a capture, and the refresh below needs
    // a unit that is still on the board.
    if (HasLeftBoard(*this))
        return;

    ShowSelectedUnitStats();
    RemoveFogOfWarAroundUnit();
    ShowPotentialPaths();
    emit BoardEvents::Get().CounterChanged(*this);
}

void UnitGO::LoadParachutists(bool p_sendRPC)
{
    if (!unit->IsParatrooper || unit->IsDropable || tileGO->airUnitGO)
        return;
    // Otherwise the train's movement and fuel would be put aside as the unit's own.
    if (unit->IsTrain)
        unit->EmbarkDisembarkTrain();
    ToggleAirborne(*this);
    if (p_sendRPC)
        SendTransport(*unit, EmbarkKind::kLoadPara);
}

void UnitGO::DropParachutist(bool p_sendRPC)
{
    if (!unit->IsParatrooper || !unit->IsDropable || tileGO->groundUnitGO)
        return;
    // The other members are told what the guns did.
    if (p_sendRPC)
        CheckAAattackDroppedParatroopers(*this);
    if (HasLeftBoard(*this))
        return;

    // First of all: a capture sends the landed unit, which the other members could then no longer land.
    if (p_sendRPC)
        SendTransport(*unit, EmbarkKind::kDropPara);
    ToggleAirborne(*this);
    tileGO->CaptureVP(*unit);
    if (HasLeftBoard(*this))
        return;
    ShowSelectedUnitStats();
    InterfaceState::showAirUnit = false;
    RemoveFogOfWarAroundUnit();
    ShowPotentialTargets();
    RotateUnit(*tileGO, *tileGO);

    // Landing on an airport is no jump: it neither uses up the move nor earns the 2 points of
    // experience.
    if (tileGO->tile->enumType != TileTypes::AIRPORT) {
        unit->HasMoved = true;
        unit->AddXP(kJumpXP, true, p_sendRPC);
        PlayUnitSound(UnitSound::Movement, kJumpSound, *tileGO);
    }
    listOfpotentialTiles.clear();
    emit BoardEvents::Get().CounterChanged(*this);
    if (!p_sendRPC)
        return;
    SendUnitSound(UnitSound::Movement, kJumpSound, *tileGO);
    // They add the experience of the jump to a record that may have it already.
    unit->Sync();
}

bool UnitGO::HasAvailableRailroadNearby() const
{
    // The unit must stand on track or at a station, with a railhead in its own hex or next to it.
    // Track beside an owned station city will do; track two hexes from the nearest railhead will
    // not.
    const Tile& tile = *tileGO->tile;
    return (tile.Railroad || IsStation(tile)) &&
           (IsRailhead(&tile) || std::ranges::any_of(tile.neighbours, IsRailhead));
}
