/*
 * Builds a unit from a catalogue entry in two steps: fields that carry over unchanged are copied
 * by name from a list, and those that need a starting state are set one by one. A field in neither
 * place keeps the default of a fresh Unit, so a new trait has to be added to one of them.
 */
#include "ai/purchasing/recruit.h"

#include "model/player.h"
#include "model/stream/field_access.h"
#include "model/unit.h"

namespace {

// clang-format off
constexpr std::string_view kCopiedFromKind[] = {
    "Name", "Type", "FilterType", "Country", "CommanderTargets", "AttackSound", "MovementSound", "MaxPurchaseTime",
    "ProductionYear", "ProductionMonth", "Range", "Armour", "AIPurchaseChanceOverride", "Cost", "CustomCost",
    "ProgressiveCost", "CustomUpkeepValue", "CustomManpowerCost", "CustomTurnProduction", "AllowedRotation",
    "CanCarryBombs", "CanCarryDropTank", "CanCarryRockets", "CanCarryTorpedo", "CanCarryABomb", "IsArmouredTrain",
    "IsDropable", "IsParatrooper", "IsSubmarine", "IsCarrier", "IsCatapultPlane", "IsDestroyer", "CanCatapultPlanes",
    "IsRecon", "IsCommander", "IsSupplyShip", "IsConvoy", "IsMissile", "BuiltByEngineers", "CanBeRefueledOnCarrier",
    "HasFlamethrower", "IsPrototype", "IsMine", "IsRADAR", "HasSonar", "IsSupplyDepot", "IsPartisans", "IsMineFlail",
    "IsLaunchSite", "IsPatrolBoat", "IsCavalry", "CoastalBattery", "IsPontoonBridge", "TileBuilding", "IsEngineers",
    "IsArmourObstacle", "IsAmphibious", "PermanentDeath", "NoCapture", "ImmuneToWinterDamage", "CanAttackShips",
};
// clang-format on

} // namespace

std::shared_ptr<Unit> MakeRecruit(const Unit& p_kind, Player& p_owner)
{
    auto recruit = std::make_shared<Unit>();
    Unit& unit = *recruit;
    CopyFields(unit, p_kind, kCopiedFromKind);
    unit.OriginalType = p_kind.Type;
    unit.manpowerCost = p_kind.manpowerCost;

    // Maximum, base and current values all start from the entry's maximum, so the recruit begins
    // at full strength. CountOurUnits would skip it with a CurrHP of 0.
    unit.MaxHP = unit.BaseMaxHP = unit.CurrHP = p_kind.MaxHP;
    unit.SoftDamage = unit.BaseSoftDamage = p_kind.SoftDamage;
    unit.HardDamage = unit.BaseHardDamage = p_kind.HardDamage;
    unit.AirDamage = unit.BaseAirDamage = p_kind.AirDamage;
    unit.MaxMP = unit.BaseMaxMP = unit.CurrMP = unit.TampMaxMP = p_kind.MaxMP;
    unit.MaxAutonomy = unit.BaseMaxAutonomy = unit.TampMaxAutonomy = unit.TampAutonomy = p_kind.MaxAutonomy;
    unit.Visibility = unit.BaseVisibility = p_kind.Visibility;
    unit.MaxAmmo = unit.CurrAmmo = p_kind.MaxAmmo;

    // Only the address is kept, so the owner has to outlive the unit.
    unit.OwnerPlayer = &p_owner;
    unit.OwnerName = p_owner.Name;
    unit.Lvl = 1;
    // Lets IsFieldInfantry count the recruit without asking for a hex, which it has not been given
    // here.
    unit.IsReserve = true;
    return recruit;
}
