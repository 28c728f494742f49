/*
 * Prices, checks and carries out the refit of a unit into the kind, or the fittings, of another.
 * CheckUpgrade tells the player why a refit is refused, and UpgradeUnit does not repeat those
 * checks, so it must be called only after they pass. The same Unit object lives on: its fields are
 * overwritten from the new one, while its history, its hero and its share of strength remain.
 * Price, manpower and turns are therefore worked out before the first field is copied.
 */
#include "ui/battle/store/upgrade.h"

#include "battlefield/deployment/heavy_equipment.h"
#include "battlefield/map_go.h"
#include "content/unit_instancing.h"
#include "engine/numerics.h"
#include "model/game_data.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/field_access.h"
#include "model/turn_state.h"
#include "ui/battle/store/basket.h"
#include "ui/battle/store/catalogue.h"
#include "ui/battle/store/pricing.h"
#include "ui/battle/store/purchase_options.h"
#include "ui/panels/panel_kit.h"

namespace {

constexpr float kEfficientModernizationShare = 0.75f;

// Only what is listed here and in kRefittedFlags is copied by name. Strength, type, cost and
// manpower are set separately, and other fields keep the old unit's values.
constexpr std::string_view kRefittedFigures[] = {
    "Name",      "Armour",      "Country",       "FilterType",      "SoftDamage", "HardDamage",
    "AirDamage", "AttackSound", "MovementSound", "AllowedRotation", "Range",      "Visibility",
    "MaxAmmo",   "CustomCost",  "MaxAutonomy",   "BaseMaxAutonomy", "MaxMP",      "BaseMaxMP"};

constexpr std::string_view kRefittedFlags[] = {"IsMotorized",
                                               "IsMechanized",
                                               "IsHorsed",
                                               "CanCarryABomb",
                                               "HasTorpedo",
                                               "IsArmouredTrain",
                                               "HasABomb",
                                               "HasFlamethrower",
                                               "CanCarryRockets",
                                               "HasRockets",
                                               "CanCarryBombs",
                                               "HasBombs",
                                               "CanCarryDropTank",
                                               "HasDropTank",
                                               "CanCarryTorpedo",
                                               "IsParatrooper",
                                               "IsEngineers",
                                               "IsAmphibious",
                                               "NoLendLease",
                                               "NoCapture",
                                               "PermanentDeath",
                                               "CanAttackShips",
                                               "ImmuneToWinterDamage",
                                               "IsMountaineer",
                                               "IsWinterSpecialized",
                                               "IsSupplyDepot",
                                               "IsSupplyShip",
                                               "IsPartisans",
                                               "IsLaunchSite",
                                               "IsMissile",
                                               "IsMineFlail",
                                               "IsCavalry",
                                               "IsRecon",
                                               "IsCatapultPlane",
                                               "CanCatapultPlanes",
                                               "CanBeRefueledOnCarrier",
                                               "IsPatrolBoat",
                                               "BuiltByEngineers",
                                               "IsPontoonBridge",
                                               "IsConvoy",
                                               "IsPoliticalUnit",
                                               "IsCoreUnit",
                                               "IsEliteUnit"};

Player& Us()
{
    return *TurnState::currPlayer;
}

// The key of the refusal, or null if it can be refitted where it is.
const char* CheckWorkshop(const Unit& p_old, const Unit& p_new)
{
    // In the reserve, or without a counter on the board, there is no place to check.
    if (p_old.IsReserve || !p_old.unitGO)
        return nullptr;
    using enum Facility;
    // True as soon as one of the given facilities is found around the unit's tile.
    const auto isNear = [&](auto... p_facilities) {
        return (MapGO::IsThereACertainTileAround(*p_old.unitGO->tileGO, p_facilities) || ...);
    };

    // A plane is judged by what the unit is now, but a ship by what it is to become.
    if (p_old.IsPlane())
        return isNear(Airport, Reinforcement) ? nullptr : "info-cannot upgrade plane";
    if (p_new.IsFilterBoat())
        return isNear(Harbour, Reinforcement) ? nullptr : "info-cannot upgrade ship";
    if (isNear(City, Factory, Reinforcement))
        return nullptr;
    // Heavy equipment has only the three places above, while the others may also use smaller ones.
    // A garrison can be refitted at a village or any harbour, where another unit needs a town or a
    // big harbour.
    if (IsHeavyEquipment(p_new))
        return "info-cannot upgrade heavy";
    const bool hasWorkshop =
        p_new.NameHas(ExactWord::Garrison) ? isNear(Town, Village, Harbour) : isNear(Town, BigHarbour);
    return hasWorkshop ? nullptr : "info-cannot upgrade regular";
}

QString HistoryEntry(const Unit& p_old, const Unit& p_new)
{
    if (p_old.Name != p_new.Name)
        return Text(p_new.Cost > p_old.Cost ? "history-upgraded to" : "history-downgraded to") + p_new.Name;
    return Text(p_new.Cost == p_old.Cost  ? "history-updated"
                : p_new.Cost > p_old.Cost ? "history-upgraded"
                                          : "history-downgraded");
}

// As it would come from the factory, for the time that the refit takes.
Unit PlainKindOf(const Unit& p_unit, const UnitList& p_database)
{
    // Only name, country, cost and owner are carried over, so the old unit's losses and experience
    // do not affect the turns.
    Unit kind;
    kind.Name = p_unit.Name;
    kind.Country = p_unit.Country;
    kind.Cost = p_unit.Cost;
    kind.OwnerPlayer = p_unit.OwnerPlayer;
    StaticClass::UpdateUnitStatsOnTurnOne(kind, p_database);
    RefreshUnitCost(kind, true);
    return kind;
}

void TakeFigures(Unit& o_unit, const Unit& p_new)
{
    // This overwrites the figures together with any bonus in them, so the hero's bonuses are added
    // again afterwards.
    CopyFields(o_unit, p_new, kRefittedFigures);
    o_unit.CurrAmmo = o_unit.MaxAmmo;
    if (const auto& hero = o_unit.Hero) {
        o_unit.SoftDamage += hero->SoftDamageBonus;
        o_unit.HardDamage += hero->HardDamageBonus;
        o_unit.AirDamage += hero->AirDamageBonus;
        o_unit.Visibility += hero->VisibilityBonus;
        o_unit.MaxMP += hero->MPBonus;
        o_unit.BaseMaxMP += hero->MPBonus;
    }
    // These bases are not among the copied fields. They are taken after the hero's bonuses and so
    // include them.
    o_unit.BaseSoftDamage = o_unit.SoftDamage;
    o_unit.BaseHardDamage = o_unit.HardDamage;
    o_unit.BaseAirDamage = o_unit.AirDamage;
    o_unit.BaseVisibility = o_unit.Visibility;
}

// It keeps its share of its strength.
void TakeStrength(Unit& o_unit, const Unit& p_new)
{
    // Read before MaxHP is replaced. A unit at 5 of 10 has a share of 0.5, and with a new maximum
    // of 15 it gets 7.5, cut to 7. The clamp leaves it at least 1, also when the old maximum was
    // 0.
    const float share = o_unit.MaxHP ? float(o_unit.CurrHP) / float(o_unit.MaxHP) : 0;
    o_unit.MaxHP = p_new.MaxHP;
    o_unit.BaseMaxHP = p_new.BaseMaxHP;
    o_unit.AddXP(0, false, false);
    o_unit.CurrHP = Clamp(Truncate(share * float(o_unit.MaxHP)), 1, o_unit.MaxHP);

    // Noted before the training, so that a full unit is still full if its maximum rises, while a
    // damaged one is not healed by it.
    const bool isAtFullStrength = o_unit.CurrHP == o_unit.MaxHP;
    if (p_new.IsEliteUnit)
        TrainToLevel(o_unit, kVeteranLevel);
    if (p_new.IsEliteUnit && isAtFullStrength)
        o_unit.CurrHP = o_unit.MaxHP;
}

void SpendTurn(Unit& o_unit)
{
    o_unit.CurrMP = 0;
    o_unit.ActionPoints = 0;
    o_unit.HasAttacked = o_unit.HasMoved = true;
    // The transport's fuel counts if there is one, otherwise the unit's own maximum, which must
    // already be the new kind's.
    o_unit.CurrAutonomy = o_unit.MaxAutonomy = TransportFuelOf(o_unit).value_or(o_unit.MaxAutonomy);
}

void TakeType(Unit& o_unit, const Unit& p_new)
{
    o_unit.Type = p_new.Type;
    // IsParatrooper already belongs to the new kind here, because the flags were copied earlier.
    // For a dropable unit the movement and fuel below replace the copied figures.
    o_unit.IsDropable = o_unit.IsParatrooper && o_unit.IsPlane();
    if (o_unit.IsDropable) {
        o_unit.CurrMP = o_unit.MaxMP = kByAir.movement;
        o_unit.CurrAutonomy = o_unit.MaxAutonomy = kByAir.fuel;
    }
    o_unit.CustomName.clear();
    o_unit.SetUnitCustomName();
}

void SendToWorkshop(Unit& o_unit, uint8_t p_turns)
{
    o_unit.IsReserve = true;
    o_unit.Waypoints.Create();
    o_unit.TurnToProduce = p_turns;
    // A unit refitted from the reserve may have no counter. Otherwise it is unselected before its
    // counter goes, and the other players are told separately, since RemoveFromBoard is called
    // only here.
    if (UnitGO* counter = o_unit.unitGO) {
        MapGO::UnselectUnit();
        TurnState::Execute_RPC(Rpc::kDespawnUnit, Rpc::kOthers, o_unit.ID, o_unit.OwnerName);
        MapGO::RemoveFromBoard(*counter);
    }
}

void ShowRefitInPlace(UnitGO& p_counter)
{
    // A move made before the refit can no longer be taken back.
    p_counter.canUndo = false;
    p_counter.SetSprite();
    p_counter.ShowPotentialPaths();
    p_counter.ShowSelectedUnitStats();
}

} // namespace

// Also brings the old unit's cost and manpower up to date, which both callers below rely on when
// they compare manpower. The policy lowers only a positive price: 101 becomes 75.75, cut to 75,
// while a refund of 50 stays -50.
int UpgradePrice(Unit& o_old, const Unit& p_new)
{
    RefreshUnitCost(o_old, true);
    o_old.CalculateAndSetManpowerCost();
    const int price = p_new.Cost - o_old.Cost;
    return price > 0 && Us().HasActivePolicy(Policies::Efficient_modernization)
               ? Truncate(float(price) * kEfficientModernizationShare)
               : price;
}

bool CheckUpgrade(Unit& o_old, const Unit& p_new)
{
    // A refit to the same kind takes no further place under the purchase limit.
    if (p_new.Name != o_old.Name && !CheckPurchaseLimit(p_new))
        return false;
    const int price = UpgradePrice(o_old, p_new);
    const char* refusal = CheckWorkshop(o_old, p_new);
    // One refusal is shown at a time: lack of money replaces the workshop's, and manpower is
    // looked at only when the money suffices. Only the difference in manpower is needed, so going
    // from 300 to 500 takes 200.
    if (price > Us().MoneyAmount)
        refusal = "error-upgrade not enough money";
    else if (PlayerSettings::GetInstance().Manpower &&
             Us().GetAvailableManpower() < p_new.manpowerCost - o_old.manpowerCost)
        refusal = "error-upgrade not enough manpower";
    if (refusal)
        Toast(refusal);
    // The core limit is asked last, and only for a unit that is not core already.
    return !refusal && (o_old.IsCoreUnit || CheckCoreLimit(p_new));
}

void UpgradeUnit(const std::shared_ptr<Unit>& p_unit, const Unit& p_new, const UnitList& p_database)
{
    Unit& unit = *p_unit;
    const int price = UpgradePrice(unit, p_new);
    const int manpower = p_new.manpowerCost - unit.manpowerCost;
    const uint8_t turns = p_new.GetUpgradeTurnProduction(PlainKindOf(unit, p_database), unit.TurnToProduce);
    // If the category changes, the player's list gives the unit up under its old figures and takes
    // it back once the new ones are copied.
    const bool isRenumbered = unit.GetUnitCategory() != p_new.GetUnitCategory();

    unit.AddToHistory(HistoryEntry(unit, p_new));
    PlayUISound("Start research");
    // Moves the purchase from the old kind to the new. For the same kind, one is added and one
    // forgotten.
    ++Us().PurchasedUnits[p_new.Name];
    ForgetPurchase(unit.Name);
    if (isRenumbered)
        Us().RemoveUnit(unit, false);

    TakeFigures(unit, p_new);
    TakeStrength(unit, p_new);
    CopyFields(unit, p_new, kRefittedFlags);
    unit.manpowerCost = p_new.manpowerCost;

    // Both amounts are differences and can be negative, as when a downgrade passes a price of -50.
    Us().RemoveManpower(manpower, false);
    Us().RemoveMoney(price, true);
    // The country is already the new kind's. Lend-lease is paid only if it is not our own and a
    // player has it.
    if (Player* maker = GameData::GetInstance().FindPlayerByCountry(unit.Country);
        maker && unit.Country != Us().Country)
        PayLendLease(*maker, unit);
    unit.Cost = p_new.Cost;

    SpendTurn(unit);
    MapGO::ClearTargetedUnits();
    MapGO::DestroyPotentialTilesAboveMap();
    if (isRenumbered)
        Us().AddUnit(p_unit, false);
    // The name is the new kind's by now. A garrison is refitted where it stands, and anything else
    // waits in the reserve for its turns.
    if (!unit.NameHas(NameWord::Garrison))
        SendToWorkshop(unit, turns);
    TakeType(unit, p_new);
    if (unit.unitGO)
        ShowRefitInPlace(*unit.unitGO);
    // Comes last, when the unit's fields are all in their final state.
    unit.Sync(true);
}
