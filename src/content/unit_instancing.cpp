/*
 * Makes new units out of the kinds in a database and copies existing units. `FillUnitFromKind`
 * copies the listed properties by name, then sets strength, movement and the state of a unit that
 * has done nothing yet. `GenerateNewUnit` adds an ID, a price and an upkeep to that. `CloneUnit`
 * works the other way round and copies all stored fields but the listed ones. `UnitKindIndex`
 * replaces a search through the database with a hashed lookup.
 */
#include "content/unit_instancing.h"

#include "model/stream/field_access.h"
#include "model/unit.h"

namespace {

constexpr int kEndOfNewIDs = 999'999'999;

// clang-format off
constexpr std::string_view kKindProperties[] = {
    "Type", "FilterType", "AttackSound", "MovementSound", "AllowedRotation",
    "ProductionYear", "ProductionMonth", "MaxPurchaseTime", "ProgressiveCost", "AIPurchaseChanceOverride", "CustomCost",
    "CustomManpowerCost", "CustomTurnProduction", "CustomUpkeepValue",
    "SoftDamage", "HardDamage", "AirDamage", "Range", "Armour",
    "CanCarryRockets", "HasRockets", "CanCarryBombs", "HasBombs", "CanCarryDropTank", "HasDropTank", "CanCarryTorpedo",
    "HasTorpedo", "CanCarryABomb", "HasABomb",
    "IsHorsed", "IsMotorized", "IsMechanized", "IsDropable", "IsParatrooper", "CanBeRefueledOnCarrier",
    "IsEliteUnit", "IsCoreUnit", "IsArmouredTrain", "IsMountaineer", "IsSubmarine", "IsCarrier", "IsCatapultPlane",
    "IsDestroyer", "CanCatapultPlanes", "IsRecon", "IsCommander", "IsSupplyShip", "HasFlamethrower", "IsPrototype",
    "IsMine", "IsRADAR", "HasSonar", "IsSupplyDepot", "IsPartisans", "IsMissile", "IsLaunchSite", "IsMineFlail",
    "IsCavalry", "IsPatrolBoat", "IsConvoy", "BuiltByEngineers", "CoastalBattery", "IsPontoonBridge", "IsEngineers",
    "IsArmourObstacle", "IsAmphibious", "NoLendLease", "NoCapture", "PermanentDeath", "TileBuilding",
    "ImmuneToWinterDamage", "CanAttackShips", "CommanderTargets",
};
// clang-format on

// clang-format off
constexpr std::string_view kNotCloned[] = {
    "CategoryID", "TankKill", "AntitankKill", "ArtilleryKill", "InfantryKill", "FighterKill", "CASKill",
    "HeavyBomberKill", "AAKill", "BoatKill", "TotalDistance", "TotalKill", "NumberOfTimesTheUnitMoved",
    "NumberOfTilesMovedDuringCurrentTurn", "HPmodifierOnScenarioStart", "EntrenchmentLevelOnStart", "FacingRotation",
    "HasAttacked", "HasMoved", "IsDead", "IsDefensive", "IsOnBoat", "IsSubmerged", "HasOverrun", "NoEntrenchmentTurn1",
    "HasBuilt", "HasResuppliedAmmo", "HasResuppliedFuel", "AttackedAmountThisTurn",
};
// clang-format on

void SetFullStrength(Unit& o_unit, const Unit& p_kind)
{
    // The maximum, the current and the base value start out equal: a kind with 12 gives 12 of 12.
    o_unit.MaxHP = o_unit.CurrHP = o_unit.BaseMaxHP = p_kind.MaxHP;
    o_unit.BaseSoftDamage = p_kind.SoftDamage;
    o_unit.BaseHardDamage = p_kind.HardDamage;
    o_unit.BaseAirDamage = p_kind.AirDamage;
    o_unit.Visibility = o_unit.BaseVisibility = p_kind.Visibility;
    o_unit.MaxAmmo = o_unit.CurrAmmo = p_kind.MaxAmmo;
}

// The base values keep the kind's own movement and fuel even for an airborne unit, whose maxima
// and current values come from `kByAir` instead.
void SetFullMovement(Unit& o_unit, const Unit& p_kind, bool p_isAirborne)
{
    o_unit.BaseMaxMP = p_kind.MaxMP;
    o_unit.BaseMaxAutonomy = p_kind.MaxAutonomy;
    o_unit.MaxMP = o_unit.CurrMP = p_isAirborne ? kByAir.movement : p_kind.MaxMP;
    o_unit.MaxAutonomy = o_unit.CurrAutonomy = p_isAirborne ? kByAir.fuel : p_kind.MaxAutonomy;
    o_unit.TampMaxMP = p_kind.BaseMaxMP;
    o_unit.TampMP = 0;
    o_unit.TampMaxAutonomy = o_unit.TampAutonomy = p_kind.BaseMaxAutonomy;
}

void SetUntried(Unit& o_unit)
{
    o_unit.Morale = Unit::kMaxMorale;
    o_unit.Lvl = 1;
    o_unit.XP = 0;
    o_unit.ActionPoints = Unit::kActionPointsPerTurn;
    o_unit.NumberOfTilesMovedDuringCurrentTurn = 0;
    o_unit.NumberOfTimesTheUnitMoved = 0;
    o_unit.IsReserve = true;
    o_unit.CustomName = QString();
}

} // namespace

// A later entry for a known name and country is ignored, so the first one decides. The database
// must hold no null entries. The index shares ownership of the kinds, so what `Find` returns stays
// valid as long as the index does, even if the list is emptied.
UnitKindIndex::UnitKindIndex(const UnitList& p_database)
{
    for (const auto& kind : p_database) {
        if (!Find(kind->Name, kind->Country))
            _kinds.insert({kind->Name, kind->Country}, kind);
    }
}

const Unit* UnitKindIndex::Find(const QString& p_name, const QString& p_country) const
{
    // A missing key yields a null shared pointer, and so a null result.
    return _kinds.value({p_name, p_country}).get();
}

void FillUnitFromKind(Unit& o_unit, const Unit& p_kind)
{
    // Read before the copy, because `IsDropable` is among the copied properties and the kind's
    // value then replaces the unit's.
    const bool isAirborne = o_unit.IsDropable;
    // A property missing from the list stays as it was in the unit, so a new one that belongs to
    // the kind must be named there. Maxima such as `MaxHP` are left out because the steps below
    // set them together with their current and base values.
    CopyFields(o_unit, p_kind, kKindProperties);
    o_unit.OriginalType = p_kind.Type;
    SetFullStrength(o_unit, p_kind);
    SetFullMovement(o_unit, p_kind, isAirborne);
    SetUntried(o_unit);
}

void StaticClass::GenerateNewUnit(Unit& o_unit, const UnitList& p_units)
{
    for (const auto& kind : p_units) {
        // The walk does not stop at a match: a second entry for the kind fills the unit again and
        // draws another ID.
        if (kind->Name != o_unit.Name || kind->Country != o_unit.Country)
            continue;
        FillUnitFromKind(o_unit, *kind);
        o_unit.GenerateNewID(0, kEndOfNewIDs);
        // Price and upkeep follow the fill, so that they are calculated from the kind's values and
        // not from the blank unit's.
        o_unit.CalculateAndSetUnitPrice();
        o_unit.CalculateAndSetUpkeepValue();
    }
}

std::shared_ptr<Unit> StaticClass::CloneUnit(const Unit& p_unitFrom, bool p_generateNewID)
{
    auto clone = std::make_shared<Unit>();
    // The skipped fields keep the defaults of a new `Unit`. A stored field added later is cloned
    // unless it is named in the list.
    CopyFieldsExcept(*clone, p_unitFrom, kNotCloned);
    clone->OwnerPlayer = p_unitFrom.OwnerPlayer;
    clone->UpkeepValue = p_unitFrom.UpkeepValue;
    clone->manpowerCost = p_unitFrom.manpowerCost;
    if (p_generateNewID)
        clone->GenerateNewID(-INT32_MAX, INT32_MAX);
    return clone;
}
