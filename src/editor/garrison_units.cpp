/*
 * Decides which kinds of unit are in service at a date and which tiles want cover against
 * aircraft, and builds the garrison unit itself. Make copies fields from the kind by name, first
 * the fixed list and then the caller's own, and sets the current and base figures from the kind
 * directly. The kind is only read, so one kind can serve for many units. Giving the unit an ID and
 * a tile is left to the caller.
 */
#include "editor/garrison_units.h"

#include "model/player.h"
#include "model/stream/field_access.h"
#include "model/tile.h"
#include "model/tile_kinds.h"
#include "model/unit.h"

namespace {

constexpr uint8_t kGarrisonMorale = 75;

// clang-format off
constexpr std::string_view kFieldsOfKind[] = {
    "Name", "Type", "FilterType", "AttackSound", "MovementSound", "ProductionYear", "ProductionMonth", "MaxHP",
    "SoftDamage", "HardDamage", "AirDamage", "MaxMP", "Visibility", "Range", "Armour", "MaxAmmo", "MaxAutonomy",
    "CustomCost", "CanCarryRockets", "HasRockets", "CanCarryBombs", "HasBombs", "CanCarryDropTank", "HasDropTank",
    "CanCarryTorpedo", "HasTorpedo", "CanCarryABomb", "HasABomb", "IsHorsed", "IsMotorized", "IsMechanized",
    "IsEliteUnit", "IsCoreUnit", "IsArmouredTrain", "IsMountaineer", "IsDropable", "IsParatrooper", "IsSubmarine",
    "IsCarrier", "IsCatapultPlane", "IsDestroyer", "CanCatapultPlanes", "IsRecon", "IsCommander", "IsSupplyShip",
    "CanBeRefueledOnCarrier", "HasFlamethrower", "IsPrototype", "IsMine", "IsRADAR", "IsSupplyDepot", "IsPartisans",
    "IsMineFlail", "IsLaunchSite", "IsCavalry",
};
// clang-format on

} // namespace

bool GarrisonUnits::IsInService(const Unit& p_kind, DateTime p_date)
{
    const int month = std::max<int>(p_kind.ProductionMonth, 1);
    // Pairs compare the year first, and the month only within the same year: a kind of June 1941
    // is refused in May 1941 and accepted from June on. The last year of use counts in full.
    return std::pair<int, int>(p_kind.ProductionYear, month) <= std::pair(p_date.Year(), p_date.Month()) &&
           p_kind.EndUseYear >= p_date.Year();
}

bool GarrisonUnits::NeedsAirDefence(const Tile& p_tile)
{
    return p_tile.Type == TileType::kAirport || p_tile.Type == TileType::kFactory || p_tile.Type == TileType::kRefinery;
}

std::shared_ptr<Unit> GarrisonUnits::Make(const Unit& p_kind, Player& o_side,
                                          std::span<const std::string_view> p_ownFields)
{
    auto unit = std::make_shared<Unit>();
    CopyFields(*unit, p_kind, kFieldsOfKind);
    CopyFields(*unit, p_kind, p_ownFields);
    unit->OriginalType = p_kind.Type;
    unit->CurrHP = unit->BaseMaxHP = p_kind.MaxHP;
    unit->BaseSoftDamage = p_kind.SoftDamage;
    unit->BaseHardDamage = p_kind.HardDamage;
    unit->BaseAirDamage = p_kind.AirDamage;
    unit->CurrMP = unit->TampMaxMP = unit->BaseMaxMP = p_kind.MaxMP;
    unit->TampMP = 0;
    unit->CurrAutonomy = unit->TampAutonomy = unit->TampMaxAutonomy = unit->BaseMaxAutonomy = p_kind.MaxAutonomy;
    unit->BaseVisibility = p_kind.Visibility;
    unit->CurrAmmo = p_kind.MaxAmmo;
    unit->Lvl = 1;
    unit->XP = 0;
    unit->CustomName = QString();
    unit->OwnerName = o_side.Name;
    unit->Country = o_side.Country;
    // The unit keeps the side's address, so the side must stay where it is in memory for as long
    // as the unit refers to it.
    unit->OwnerPlayer = &o_side;
    // This takes no arguments, so whatever it reads from the unit has to be set by now.
    unit->CalculateAndSetUnitPrice();
    unit->Morale = kGarrisonMorale;
    unit->IsDefensive = true;
    return unit;
}
