/*
 * Turns the unit database into the list of units that the store offers to TurnState::currPlayer.
 * BuildCatalogue passes each kind through the filter type, the sale rules and the service date,
 * then builds a separate unit from it, prices it and sorts the result. The units on offer are new
 * objects, so fitting options to them or putting them in the basket leaves the database records
 * alone. The map editor skips the diplomatic and research rules and goes by country and date.
 */
#include "ui/battle/store/catalogue.h"

#include "battlefield/deployment/heavy_equipment.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/field_access.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "ui/battle/store/pricing.h"
#include "ui/panels/panel_kit.h"

namespace {

// The fields that a catalogue unit takes over from its kind, looked up by name. A field left out
// keeps the default of a new Unit unless NewCatalogueUnit or BuildCatalogue sets it, as they do
// with Lvl, Cost and IsCoreUnit. A new field that bought units need has to be listed here too.
constexpr std::string_view kOfferedMembers[] = {"Name",
                                                "Type",
                                                "FilterType",
                                                "Country",
                                                "CommanderTargets",
                                                "AttackSound",
                                                "MovementSound",
                                                "AllowedRotation",
                                                "ID",
                                                "ProductionYear",
                                                "ProductionMonth",
                                                "MaxPurchaseTime",
                                                "ProgressiveCost",
                                                "MaxHP",
                                                "SoftDamage",
                                                "HardDamage",
                                                "AirDamage",
                                                "MaxAutonomy",
                                                "MaxMP",
                                                "Visibility",
                                                "Range",
                                                "Armour",
                                                "MaxAmmo",
                                                "CanCarryBombs",
                                                "CanCarryDropTank",
                                                "CanCarryRockets",
                                                "CanCarryTorpedo",
                                                "CanCarryABomb",
                                                "HasBombs",
                                                "HasRockets",
                                                "HasDropTank",
                                                "HasTorpedo",
                                                "HasABomb",
                                                "IsHorsed",
                                                "IsMotorized",
                                                "IsMechanized",
                                                "IsEliteUnit",
                                                "IsArmouredTrain",
                                                "IsMountaineer",
                                                "IsDropable",
                                                "IsSubmarine",
                                                "IsCarrier",
                                                "IsCatapultPlane",
                                                "IsDestroyer",
                                                "CanCatapultPlanes",
                                                "CanBeRefueledOnCarrier",
                                                "IsRecon",
                                                "IsCommander",
                                                "IsSupplyShip",
                                                "BuiltByEngineers",
                                                "IsParatrooper",
                                                "HasFlamethrower",
                                                "IsPrototype",
                                                "IsMine",
                                                "IsRADAR",
                                                "HasSonar",
                                                "IsSupplyDepot",
                                                "IsPartisans",
                                                "IsMissile",
                                                "IsLaunchSite",
                                                "IsMineFlail",
                                                "IsCavalry",
                                                "IsPatrolBoat",
                                                "IsConvoy",
                                                "IsEngineers",
                                                "TileBuilding",
                                                "CoastalBattery",
                                                "IsPontoonBridge",
                                                "IsArmourObstacle",
                                                "IsAmphibious",
                                                "NoLendLease",
                                                "NoCapture",
                                                "PermanentDeath",
                                                "ImmuneToWinterDamage",
                                                "CanAttackShips",
                                                "CustomCost",
                                                "CustomManpowerCost",
                                                "CustomTurnProduction",
                                                "CustomUpkeepValue",
                                                "AIPurchaseChanceOverride"};

const Player& Buyer()
{
    return *TurnState::currPlayer;
}

// War rules a sale out before anything else is asked. After that an alliance, a shared faction or
// neutrality on either side is enough, so a neutral buyer can deal with both camps as long as it
// is at peace with them.
bool SellsTo(const Player& p_seller, const Player& p_buyer)
{
    if (MenuState::isEditor)
        return !p_seller.Country.isEmpty();
    return !p_buyer.IsAtWarWith(p_seller) &&
           (p_buyer.IsAlliedWith(p_seller) || p_seller.Faction == p_buyer.Faction ||
            p_seller.Faction == Factions::kNeutral || p_buyer.Faction == Factions::kNeutral);
}

// Works one way only: each class that the old ship has must be found in the new one, while a class
// that only the new one has is no obstacle. A patrol boat may also grow into a destroyer, but a
// destroyer cannot become a patrol boat unless that is marked as a destroyer too.
bool IsOfSameShipClass(const Unit& p_old, const Unit& p_new)
{
    const auto isKept = [&](NameWord p_class) { return !p_old.NameHas(p_class) || p_new.NameHas(p_class); };
    return (!p_old.IsCarrier || p_new.IsCarrier) && (!p_old.IsDestroyer || p_new.IsDestroyer) &&
           (!p_old.IsSubmarine || p_new.IsSubmarine) &&
           (!p_old.IsPatrolBoat || p_new.IsPatrolBoat || p_new.IsDestroyer) && isKept(NameWord::LightCruiser) &&
           isKept(NameWord::HeavyCruiser) && isKept(NameWord::Battleship);
}

bool IsUpgradeFor(const Unit& p_old, const Unit& p_kind)
{
    // Immobile kinds from 1900 to 1946, both years included, are never an upgrade, not even for a
    // unit of the same kind.
    const bool isFixedWork = p_kind.MaxMP == 0 && p_kind.ProductionYear >= 1900 && p_kind.ProductionYear <= 1946;
    // Lets a foreign unit be renewed as its own kind, although other upgrades must come from the
    // buyer's country.
    const bool isOwnKind = p_kind.Name == p_old.Name && p_kind.Country == p_old.Country;
    return !p_kind.IsCommander && !isFixedWork && (isOwnKind || p_kind.Country == Buyer().Country) &&
           (!p_old.IsFilterBoat() || IsOfSameShipClass(p_old, p_kind));
}

bool IsForSale(const Unit& p_kind, const CatalogueRequest& p_request)
{
    if (MenuState::isEditor)
        return p_kind.Country == p_request.country;
    // These exclusions stand before the upgrade branch, so they hold for upgrades as well as for
    // new purchases.
    if (p_kind.IsPartisans || (p_kind.IsPrototype && PlayerSettings::GetInstance().PrototypesDisabled) ||
        (p_kind.IsCommander && CurrentMap().IsCampaign))
        return false;
    // In upgrade mode the requested country is not consulted; IsUpgradeFor decides on the country
    // itself.
    if (p_request.unitToUpgrade)
        return IsUpgradeFor(*p_request.unitToUpgrade, p_kind);
    return p_kind.Country == p_request.country && (!p_kind.NoLendLease || p_kind.Country == Buyer().Country);
}

// Decides by date or by research whether a kind can be had now. It also writes to the kind it is
// given, which is the database's own record.
bool IsInService(Unit& o_kind)
{
    const Map& map = CurrentMap();
    // A month of 0 would not give a valid date, so it is raised to 1, and the record keeps that
    // value.
    o_kind.ProductionMonth = std::max<uint8_t>(o_kind.ProductionMonth, 1);
    const auto produced = DateTime::FromDate(o_kind.ProductionYear, o_kind.ProductionMonth, 1);
    if (!produced)
        Toast("error-unit production date", o_kind.Name);
    // The last year of use still counts in full: with EndUseYear 1943 a kind is offered through
    // December 1943 and gone in January 1944.
    if (map.Date.Year() > o_kind.EndUseYear)
        return false;

    // In the editor, in campaigns and without the tech tree the production date decides, and a
    // kind whose date cannot be formed is let through after the toast.
    if (MenuState::isEditor || !PlayerSettings::GetInstance().TechTree || map.IsCampaign)
        return !produced || *produced <= map.Date;
    // It is the maker's research that counts when the maker takes part in the game; the buyer's
    // own stands in only when no such player is found.
    const Player* maker = GameData::GetInstance().FindPlayerByCountry(o_kind.Country);
    return (maker ? *maker : Buyer()).HasResearched(o_kind.Name);
}

// Builds a level 1 unit at full strength. The Base fields keep the values from before any option
// is fitted; the fitting functions in the options code return to them or take their shares from
// them, so they must be set here, before the unit is shown.
std::shared_ptr<Unit> NewCatalogueUnit(const Unit& p_kind)
{
    auto unit = std::make_shared<Unit>();
    CopyFields(*unit, p_kind, kOfferedMembers);
    unit->OriginalType = unit->Type;
    unit->CurrHP = unit->BaseMaxHP = unit->MaxHP;
    unit->BaseSoftDamage = unit->SoftDamage;
    unit->BaseHardDamage = unit->HardDamage;
    unit->BaseAirDamage = unit->AirDamage;
    unit->BaseVisibility = unit->Visibility;
    unit->CurrAutonomy = unit->TampAutonomy = unit->TampMaxAutonomy = unit->BaseMaxAutonomy = unit->MaxAutonomy;
    unit->CurrMP = unit->TampMaxMP = unit->BaseMaxMP = unit->MaxMP;
    unit->CurrAmmo = unit->MaxAmmo;
    unit->OwnerPlayer = TurnState::currPlayer;
    unit->OwnerName = Buyer().Name;
    unit->Lvl = 1;
    unit->IsReserve = true;
    return unit;
}

} // namespace

std::vector<QString> ListSupplierCountries()
{
    std::vector<QString> countries{Buyer().Country};
    // The buyer already heads the list, so it is passed over here to avoid a second entry.
    for (const auto& side : GameData::GetInstance().listOfPlayers)
        if (side.get() != &Buyer() && SellsTo(*side, Buyer()))
            countries.push_back(side->Country);
    return countries;
}

UnitList BuildCatalogue(const UnitList& p_database, const CatalogueRequest& p_request, const UnitList& p_basket)
{
    UnitList catalogue;
    for (const auto& kind : p_database) {
        // IsInService comes last because it can raise a toast and change the record; kinds that
        // are not on offer anyway cause neither.
        if (kind->FilterType != p_request.filterType || !IsForSale(*kind, p_request) || !IsInService(*kind))
            continue;
        Unit& unit = *catalogue.emplace_back(NewCatalogueUnit(*kind));
        // The replacement takes its core status from the unit being upgraded; without one the unit
        // is not core.
        unit.IsCoreUnit = p_request.unitToUpgrade && p_request.unitToUpgrade->IsCoreUnit;
        unit.SetTurnToProduce();
        SetUnitPrice(unit, p_request.unitToUpgrade != nullptr, p_basket);
        unit.CalculateAndSetManpowerCost();
    }
    // In a pair false sorts before true, and Cost is compared only between equals, so a commander
    // at 100 still follows a tank at 300.
    StableSortBy(catalogue, [](const auto& p_unit) { return std::pair(p_unit->IsCommander, p_unit->Cost); });
    return catalogue;
}

// The first rule that holds wins, so the narrow cases stand above the broad ones. A naval mine is
// a boat and also counts as built, yet gets the mine text because that row is first; a plane fit
// for both carrier and catapult gets the carrier text.
const char* DeploymentRuleKey(const Unit& p_unit)
{
    // Paratroopers are named separately because their Type becomes plane only when they enter the
    // basket.
    const bool flies = p_unit.IsParatrooper || p_unit.IsPlane();
    const bool isBuilt = p_unit.IsMine || p_unit.NameHas(ExactWord::Bunker) || p_unit.IsRADAR || p_unit.IsLaunchSite ||
                         p_unit.IsSupplyDepot || p_unit.BuiltByEngineers;
    const std::pair<bool, const char*> rules[] = {
        {p_unit.IsBoat() && p_unit.IsMine, "tooltip-deploy rule naval mines"},
        {p_unit.IsBoat() || p_unit.CoastalBattery, "tooltip-deploy rule ships"},
        {p_unit.IsMissile, "tooltip-deploy rule missiles"},
        {isBuilt, "tooltip-deploy rule buildings"},
        {flies && p_unit.CanBeRefueledOnCarrier, "tooltip-deploy rule carrier planes"},
        {flies && p_unit.IsCatapultPlane, "tooltip-deploy rule catapult planes"},
        {flies, "tooltip-deploy rule default planes"},
        {IsHeavyEquipment(p_unit), "tooltip-deploy rule heavies"},
        {true, "tooltip-deploy rule default"},
    };
    // The last row is always true, so the search cannot run off the end. The text is a string
    // literal and outlives the local table.
    return std::ranges::find(rules, true, &std::pair<bool, const char*>::first)->second;
}
