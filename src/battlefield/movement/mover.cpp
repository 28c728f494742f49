/*
 * Holds the rules on sides, terrain and movement points that the route search, the reachable area
 * and the walk share. Relations and Mover answer a search's repeated questions from values looked
 * up once, while the free functions read or change a unit and its hex directly.
 */
#include "battlefield/movement/mover.h"

#include "engine/numerics.h"
#include "model/player.h"
#include "model/player_settings.h"

namespace {

// The first flag that is set wins, so a motorized unit on a train sounds like a train.
constexpr std::pair<bool Unit::*, QLatin1StringView> kTransportSounds[] = {
    {&Unit::IsTrain, QLatin1StringView("Train")},         {&Unit::IsDropable, QLatin1StringView("Heavy plane")},
    {&Unit::IsOnBoat, QLatin1StringView("Small boat")},   {&Unit::IsHorsed, QLatin1StringView("Horse")},
    {&Unit::IsMotorized, QLatin1StringView("Motorized")}, {&Unit::IsMechanized, QLatin1StringView("Mechanized")},
};

} // namespace

// StanceOf calls this only for a side it has not found in _known, so each side is stored once.
// Without a side of its own, everyone is neutral, and MayEnterTerritory then leaves only unowned
// land open.
Relations::Stance Relations::LookUp(const Player& p_other)
{
    Stance stance = Stance::Neutral;
    if (_side && _side->IsAlliedWith(p_other))
        stance = Stance::Ally;
    else if (_side && _side->IsAtWarWith(p_other))
        stance = Stance::Enemy;
    _known.emplace_back(&p_other, stance);
    return stance;
}

// Keeps a reference to the unit but a copy of its movement points, so points spent later do not
// change the budget of a search under way.
Mover::Mover(const Unit& p_unit)
    : unit(p_unit), budget(p_unit.CurrMP), isFastOnRoads(p_unit.IsTank() || p_unit.IsMechanized),
      crossesRivers(p_unit.CanMoveOnRivers()), crossesMarshes(p_unit.CanMoveOnMarshes()),
      crossesMountains(p_unit.CanMoveOverMountains()), heedsZonesOfControl(PlayerSettings::GetInstance().ZoneOfControl)
{}

bool Mover::EntersZoneOfControl(const Tile& p_tile, int p_stepCost) const
{
    // A step that costs the whole budget leaves nothing for a zone of control to take.
    if (!heedsZonesOfControl || p_stepCost >= budget)
        return false;
    return std::ranges::any_of(p_tile.neighbours, [this](const Tile* p_next) {
        return p_next->GroundUnit && p_next->isVisible && p_next->GroundUnit->CanApplyZoneOfControl(unit);
    });
}

bool HasLeftBoard(const UnitGO& p_counter)
{
    return p_counter.IsDestroyed() || p_counter.isDying;
}

void VacateSlot(UnitGO& p_counter)
{
    TileGO& hex = *p_counter.tileGO;
    if (hex.tile->AirUnit == p_counter.unit) {
        hex.tile->AirUnit = nullptr;
        hex.airUnitGO = nullptr;
    }
    if (hex.tile->GroundUnit == p_counter.unit) {
        hex.tile->GroundUnit = nullptr;
        hex.groundUnitGO = nullptr;
    }
}

bool MayMoveOn(const Unit& p_unit)
{
    return !p_unit.HasMoved || p_unit.IsRecon || p_unit.OwnerHasPolicy(Policies::Careful_planning);
}

QString MovementSoundOf(const Unit& p_unit)
{
    for (const auto& [flag, sound] : kTransportSounds) {
        if (p_unit.*flag)
            return sound;
    }
    return p_unit.MovementSound;
}

void SpendMovement(Unit& p_unit, int p_movement, int p_fuel)
{
    p_unit.CurrMP = Narrow<uint8_t>(p_unit.CurrMP - p_movement);
    // The narrowed value is unsigned and cannot show an overdraft as a negative number, hence the
    // test against the maximum. Fuel is signed and is tested at both ends.
    if (p_unit.CurrMP > p_unit.MaxMP)
        p_unit.CurrMP = 0;
    p_unit.CurrAutonomy = Narrow<int16_t>(p_unit.CurrAutonomy - p_fuel);
    if (p_unit.CurrAutonomy < 0 || p_unit.CurrAutonomy > p_unit.MaxAutonomy)
        p_unit.CurrAutonomy = 0;
}

bool IsHuman(const Player* p_side)
{
    // A missing player counts as not human.
    return p_side && !p_side->IsComputer;
}
