/*
 * Checks what the store asks for a unit, which options it offers and which units it lists. The
 * store calls take no buyer, so the fixture sets TurnState::currPlayer, and tests change buyer by
 * rewriting that player's Country or pointing currPlayer at another side. Units are built in
 * memory and handed to SetUnitPrice for the catalogue price, to RefreshUnitCost or ToggleOption
 * for the price with options, and to OptionsOfferedFor or BuildCatalogue for what is on offer.
 * Where a table is called steps, its rows share one unit and each row starts from the result of
 * the row before.
 */
#include "model/turn_state.h"
#include "model/unit.h"
#include "support/battle_test.h"
#include "ui/battle/store/catalogue.h"
#include "ui/battle/store/pricing.h"
#include "ui/battle/store/purchase_options.h"

namespace {
using namespace Countries;
namespace T = UnitType;
namespace F = UnitFilter;

// Germany buys, in the summer of 1943.
class Store : public BattleTest {
protected:
    // Everything here is read by the store as global state: the map's date decides what is in
    // service and on offer, the Policies rule decides whether policies count, and currPlayer is
    // the buyer. A test that needs another year, rule or buyer overwrites these after
    // construction.
    Store()
    {
        NewMap(2, 1).Date = DateTime(1943, 6, 1);
        rules.Policies = true;
        TurnState::currPlayer = germany;
    }

    // Builds a unit whose base price is p_price, in service from January 1939 to 1999, so it is
    // available in 1943 unless a test moves those years. MaxMP and MaxAutonomy start equal to
    // their base values, which lets the option tests read each later difference as the effect of
    // an option alone.
    static std::shared_ptr<Unit> Kind(const QString& p_name, QLatin1StringView p_country, QLatin1StringView p_type,
                                      QLatin1StringView p_filter, int p_price)
    {
        auto kind = std::make_shared<Unit>();
        kind->Name = p_name;
        kind->Country = p_country;
        kind->Type = p_type;
        kind->FilterType = p_filter;
        kind->CustomCost = p_price;
        kind->MaxHP = 100;
        kind->MaxMP = kind->BaseMaxMP = 3;
        kind->MaxAutonomy = kind->BaseMaxAutonomy = 40;
        kind->SoftDamage = 10;
        kind->HardDamage = 5;
        kind->ProductionYear = 1939;
        kind->ProductionMonth = 1;
        kind->EndUseYear = 1999;
        return kind;
    }

    // Appends to the side's policies and removes none, so a caller that wants exactly p_policies
    // has to clear the list first, as the table loop of the first price test does.
    static void Adopt(Player& p_side, const std::vector<Policies::Type>& p_policies)
    {
        for (const Policies::Type policy : p_policies) {
            p_side.ListActivePolicies.push_back(std::make_shared<Policy>());
            p_side.ListActivePolicies.back()->Type = policy;
        }
    }

    // p_name has to match an entry exactly, because the result of the search is dereferenced at
    // once. The reference points into the list that PurchaseOptions returns.
    static const PurchaseOption& Option(const char* p_name)
    {
        return *std::ranges::find(PurchaseOptions(), std::string_view(p_name), &PurchaseOption::name);
    }

    // Keeps the order of the list, so comparing the result with an expected list checks the
    // sorting as well as the contents.
    static QStringList Names(const UnitList& p_units)
    {
        QStringList names;
        for (const auto& unit : p_units)
            names << unit->Name;
        return names;
    }
};

// Every share is of the base price, with float halves rounded to even.
TEST_F(Store, TheCataloguePriceAddsTheForeignSurchargeAndThePolicies)
{
    using enum Policies::Type;
    // The expected prices fix the shares: 35% for a foreign unit, 10% for army training, 5% each
    // for skirts, camouflage and winter training, and 25% off for the matching focus. Shares are
    // added up, not compounded. A foreign unit of 200 with a trained army costs 200 + 70 + 20 =
    // 290, where 10% of the surcharged 270 would give 297. In the same way skirts and armour focus
    // give 200 + 10 - 50 = 160.
    const struct {
        const char* what;
        QLatin1StringView country;
        QLatin1StringView type;
        QLatin1StringView filter;
        int base;
        std::vector<Policies::Type> policies;
        bool isUpgrade;
        int price;
    } cases[] = {
        {"foreign, 52.5 rounds down", kItaly, T::kInfantry, F::kInfantry, 150, {}, false, 202},
        {"foreign, 87.5 rounds up", kItaly, T::kInfantry, F::kInfantry, 250, {}, false, 338},
        {"foreign with import focus", kItaly, T::kInfantry, F::kInfantry, 150, {ImportFocus}, false, 150},
        {"foreign as an upgrade", kItaly, T::kInfantry, F::kInfantry, 150, {}, true, 150},
        {"foreign trained army, the share of the base",
         kItaly,
         T::kInfantry,
         F::kInfantry,
         200,
         {Army_training},
         false,
         290},
        {"skirts and armour focus, both of 200",
         kNaziGermany,
         T::kTank,
         F::kTank,
         200,
         {Armoured_skirts, Armoured_focus},
         false,
         160},
        {"a building: engineering and training, no camouflage",
         kNaziGermany,
         T::kInfantry,
         F::kBuilding,
         200,
         {Construction_engineering, Army_training, Camouflage, Winter_trained},
         false,
         230},
        {"infantry camouflaged, winter trained, focused",
         kNaziGermany,
         T::kInfantry,
         F::kInfantry,
         200,
         {Camouflage, Winter_trained, Infantry_focus},
         false,
         170},
        {"a plane is not camouflaged", kNaziGermany, T::kPlane, F::kFighter, 200, {Camouflage, Air_focus}, false, 150},
        {"guns focus on artillery", kNaziGermany, T::kArtillery, F::kArtillery, 200, {Guns_focus}, false, 150},
        {"guns focus on flak", kNaziGermany, T::kAA, F::kAA, 200, {Guns_focus, Armoured_focus}, false, 150},
        {"naval focus, no camouflage at sea",
         kNaziGermany,
         T::kBoat,
         F::kBoat,
         200,
         {Naval_focus, Camouflage},
         false,
         150},
        {"a focus elsewhere", kNaziGermany, T::kTank, F::kTank, 200, {Infantry_focus, Naval_focus}, false, 200},
    };
    // The policies belong to the player and outlive a row, so they are cleared before each one.
    // The unit is new each time, because SetUnitPrice writes its result into Cost.
    for (const auto& c : cases) {
        germany->ListActivePolicies.clear();
        Adopt(*germany, c.policies);
        const auto unit = Kind("Unit", c.country, c.type, c.filter, c.base);
        SetUnitPrice(*unit, c.isUpgrade, {});
        EXPECT_EQ(unit->Cost, c.price) << c.what;
    }

    // Its price is in HQ points, and winter kit is not a commander's.
    germany->ListActivePolicies.clear();
    // The filter is infantry, for which both policies count in the table above. A commander pays
    // for camouflage alone: 200 + 10 = 210, not 220.
    const auto commander = Kind("General", kNaziGermany, T::kInfantry, F::kInfantry, 200);
    commander->IsCommander = true;
    Adopt(*germany, {Camouflage, Winter_trained});
    SetUnitPrice(*commander, false, {});
    EXPECT_EQ(commander->Cost, 210) << "a commander, camouflaged";

    // The two policies adopted for the commander stay in the list, so this price is taken with
    // active policies present and the rule switched off, not with an empty list.
    rules.Policies = false;
    const auto tank = Kind("Unit", kNaziGermany, T::kTank, F::kTank, 200);
    SetUnitPrice(*tank, false, {});
    EXPECT_EQ(tank->Cost, 200) << "no policy counts while policies are off";
}

// The step of 20 is taken from the unit being priced and multiplied by the earlier purchases of
// the same name plus the basket entries of that name. Three Tigers bought add 60 and two in the
// basket add 40, while the Panther adds nothing. The unit itself is not in the basket and does not
// raise its own price.
TEST_F(Store, AProgressivePriceCountsWhatWasBoughtAndWhatIsInTheBasket)
{
    const auto unit = Kind("Tiger", kNaziGermany, T::kTank, F::kTank, 100);
    unit->ProgressiveCost = 20;
    germany->PurchasedUnits["Tiger"] = 3;
    const UnitList basket{Kind("Tiger", kNaziGermany, T::kTank, F::kTank, 100),
                          Kind("Panther", kNaziGermany, T::kTank, F::kTank, 100),
                          Kind("Tiger", kNaziGermany, T::kTank, F::kTank, 100)};
    SetUnitPrice(*unit, false, basket);
    EXPECT_EQ(unit->Cost, 100 + 60 + 40);
}

TEST_F(Store, TheFittedPriceCountsTheOptionsCarriedAndThePoliciesOnTheWhole)
{
    // Over a base of 200, the rows give 50 for each loadout, for horses, for mountaineers and for
    // winter kit, 100 for motor transport, and 200 each for half-tracks and for political units.
    // The unit is Italian and its buyers are not, yet the 35% surcharge of the catalogue price
    // does not appear: bombs alone make 200 + 50 = 250.
    const struct {
        const char* what;
        QLatin1StringView buyer;
        std::vector<bool Unit::*> options;
        bool isUpgrade;
        int price;
    } cases[] = {
        {"bombs, and an atom bomb for nothing", kNaziGermany, {&Unit::HasBombs, &Unit::HasABomb}, false, 250},
        {"all loadouts", kNaziGermany, {&Unit::HasDropTank, &Unit::HasTorpedo, &Unit::HasRockets}, false, 350},
        {"horses, mountaineers, winter",
         kNaziGermany,
         {&Unit::IsHorsed, &Unit::IsMountaineer, &Unit::IsWinterSpecialized},
         false,
         350},
        {"winter is free to the Finns", kFinland, {&Unit::IsWinterSpecialized}, false, 200},
        {"winter is free to the Soviets", kSovietUnion, {&Unit::IsWinterSpecialized, &Unit::IsMotorized}, false, 300},
        {"half-tracks and politics", kNaziGermany, {&Unit::IsMechanized, &Unit::IsPoliticalUnit}, false, 600},
        {"veterans are not charged again on an upgrade", kNaziGermany, {&Unit::IsEliteUnit}, true, 200},
    };
    for (const auto& c : cases) {
        // Rewrites the country of the current player in place, which is enough to change the
        // buyer. It lasts beyond the loop, so Germany is put back before the policies are tried.
        germany->Country = c.buyer;
        const auto unit = Kind("Unit", kItaly, T::kInfantry, F::kInfantry, 200);
        for (const auto option : c.options)
            (*unit).*option = true;
        RefreshUnitCost(*unit, c.isUpgrade);
        EXPECT_EQ(unit->Cost, c.price) << c.what;
    }

    // Motor transport lifts the price from 200 to 300 first, and the policies then take 10% and
    // 25% of that 300, giving 255. Shares of the bare 200 would give 300 + 20 - 50 = 270.
    germany->Country = kNaziGermany;
    Adopt(*germany, {Policies::Army_training, Policies::Infantry_focus});
    const auto trained = Kind("Unit", kItaly, T::kInfantry, F::kInfantry, 200);
    trained->IsMotorized = true;
    RefreshUnitCost(*trained, false);
    EXPECT_EQ(trained->Cost, 300 + 30 - 75) << "the policies take their shares of the price with its options";
}

// A unit with 3 MP and 40 fuel, of 200.
TEST_F(Store, ATransportReplacesAnotherAndComesOffCleanly)
{
    // Each row toggles one option and lists the state afterwards. Naming a different transport
    // swaps it, and naming the one already fitted takes it off. Figures are worked from the bare
    // unit and not from the transport before: motors after horses give 6 MP and 50 fuel, the same
    // 3 and 10 above the base, with nothing left of the horses' 80 fuel. The armour and the 5
    // extra soft attack of the half-track also go when horses replace it.
    const struct {
        const char* option;
        int price;
        int movement;
        int fuel;
        int armour;
        int softAttack;
    } steps[] = {
        {"Horse", 250, 4, 80, 0, 10},       {"Motorized", 300, 6, 50, 0, 10}, {"Motorized", 200, 3, 40, 0, 10},
        {"Mechanized", 400, 5, 30, 10, 15}, {"Horse", 250, 4, 80, 0, 10},     {"Horse", 200, 3, 40, 0, 10},
    };
    const auto unit = Kind("Rifles", kNaziGermany, T::kInfantry, F::kInfantry, 200);
    SetUnitPrice(*unit, false, {});
    for (const auto& step : steps) {
        ToggleOption(Option(step.option), *unit);
        EXPECT_EQ(unit->Cost, step.price) << step.option;
        EXPECT_EQ(unit->MaxMP, step.movement) << step.option;
        EXPECT_EQ(unit->MaxAutonomy, step.fuel) << step.option;
        EXPECT_EQ(unit->Armour, step.armour) << step.option;
        EXPECT_EQ(unit->SoftDamage, step.softAttack) << step.option;
        EXPECT_LE(int(unit->IsHorsed) + int(unit->IsMotorized) + int(unit->IsMechanized), 1) << step.option;
    }
}

// A fighter with 40 fuel, 3 MP and 20 air attack, of 200.
TEST_F(Store, APlaneCarriesTwoLoadoutsAtMost)
{
    // Bombs take 1 MP, 10 fuel and 5 air attack, a drop tank takes 1 MP and adds 30 fuel, and
    // rockets change the price alone. A false isFitted has two meanings: the option was taken off,
    // as with the second Rockets, or it was refused because two were already carried, as with the
    // first Drop tank and the Torpedo. A refusal leaves price and figures as they were. The rows
    // depend on their order, since each one needs the load left by the row before.
    const struct {
        const char* option;
        bool isFitted;
        int price;
        int movement;
        int fuel;
        int airAttack;
    } steps[] = {
        {"Bombs", true, 250, 2, 30, 15},      {"Rockets", true, 300, 2, 30, 15},   {"Drop tank", false, 300, 2, 30, 15},
        {"Rockets", false, 250, 2, 30, 15},   {"Drop tank", true, 300, 1, 60, 15}, {"Bombs", false, 250, 2, 70, 20},
        {"Atom bomb", true, 5250, 2, 70, 20}, {"Torpedo", false, 5250, 2, 70, 20},
    };
    const auto plane = Kind("Fw 190", kNaziGermany, T::kPlane, F::kFighter, 200);
    plane->AirDamage = plane->BaseAirDamage = 20;
    // The plane is able to carry all five loadouts, so a refusal in the table comes from the limit
    // of two and not from the type of plane.
    plane->CanCarryBombs = plane->CanCarryRockets = plane->CanCarryDropTank = plane->CanCarryABomb =
        plane->CanCarryTorpedo = true;
    SetUnitPrice(*plane, false, {});
    for (const auto& step : steps) {
        const PurchaseOption& option = Option(step.option);
        ToggleOption(option, *plane);
        EXPECT_EQ((*plane).*option.flag, step.isFitted) << step.option;
        EXPECT_EQ(plane->Cost, step.price) << step.option;
        EXPECT_EQ(plane->MaxMP, step.movement) << step.option;
        EXPECT_EQ(plane->MaxAutonomy, step.fuel) << step.option;
        EXPECT_EQ(plane->AirDamage, step.airAttack) << step.option;
    }
}

TEST_F(Store, VeteransAreTrainedAndPaidBackWhatTheyCost)
{
    const auto unit = Kind("Rifles", kNaziGermany, T::kInfantry, F::kInfantry, 200);
    SetUnitPrice(*unit, false, {});
    unit->CurrHP = 60;
    const PurchaseOption& veterans = Option("Veteran");
    // Read before the toggle and required to be above zero, since with a surcharge of nothing the
    // two price checks below would hold without any charge or refund.
    const int surcharge = unit->GetVeterancyOptionCost();
    ASSERT_GT(surcharge, 0);

    ToggleOption(veterans, *unit);
    EXPECT_EQ(unit->Cost, 200 + surcharge);
    EXPECT_GE(unit->Lvl, kVeteranLevel);
    EXPECT_EQ(unit->CurrHP, unit->MaxHP);

    // Tripling the base after the purchase separates the sum paid from what veterancy might cost
    // now. The refund has to bring Cost back to exactly 200. Health is lowered again so that the
    // refill on taking the option off is checked too.
    unit->baseUnitCost *= 3;
    unit->CurrHP = 60;
    ToggleOption(veterans, *unit);
    EXPECT_EQ(unit->Cost, 200) << "what was paid comes back, whatever the unit is worth by now";
    EXPECT_EQ(unit->Lvl, 1);
    EXPECT_EQ(unit->XP, 0);
    EXPECT_EQ(unit->CurrHP, unit->MaxHP);
}

TEST_F(Store, OptionsAreOfferedByKindCountryAndYear)
{
    // The lists are compared whole, so the order of the options counts. Pairs of rows sit on
    // either side of a year: half-tracks reach American rifles in 1940 and Swedish ones in 1946,
    // while German rifles have them in 1939. The gun of 1919 and the rifles of 1650 get horses in
    // place of motors. Veteran is missing from the upgrade, and Political appears for German and
    // Soviet buyers only among these rows.
    const struct {
        const char* what;
        QLatin1StringView buyer;
        QLatin1StringView country;
        QLatin1StringView type;
        QLatin1StringView filter;
        int year;
        bool isUpgrade;
        QStringList options;
    } cases[] = {
        {"German rifles in 1939",
         kNaziGermany,
         kNaziGermany,
         T::kInfantry,
         F::kInfantry,
         1939,
         false,
         {"Veteran", "Winter", "Mountaineer", "Political", "Motorized", "Mechanized"}},
        {"American rifles in 1939",
         kUSA,
         kUSA,
         T::kInfantry,
         F::kInfantry,
         1939,
         false,
         {"Veteran", "Winter", "Mountaineer", "Motorized"}},
        {"American rifles in 1940",
         kUSA,
         kUSA,
         T::kInfantry,
         F::kInfantry,
         1940,
         false,
         {"Veteran", "Winter", "Mountaineer", "Motorized", "Mechanized"}},
        {"Swedish rifles in 1945",
         kSweden,
         kSweden,
         T::kInfantry,
         F::kInfantry,
         1945,
         false,
         {"Veteran", "Winter", "Mountaineer", "Motorized"}},
        {"Swedish rifles in 1946",
         kSweden,
         kSweden,
         T::kInfantry,
         F::kInfantry,
         1946,
         false,
         {"Veteran", "Winter", "Mountaineer", "Motorized", "Mechanized"}},
        {"a German gun bought by Italy",
         kItaly,
         kNaziGermany,
         T::kArtillery,
         F::kArtillery,
         1919,
         false,
         {"Veteran", "Winter", "Mountaineer", "Horse"}},
        {"Soviet rifles as an upgrade",
         kSovietUnion,
         kSovietUnion,
         T::kInfantry,
         F::kInfantry,
         1942,
         true,
         {"Winter", "Mountaineer", "Political", "Motorized", "Mechanized"}},
        {"rifles before 1700 take horses",
         kPoland,
         kPoland,
         T::kInfantry,
         F::kInfantry,
         1650,
         false,
         {"Veteran", "Winter", "Mountaineer", "Horse"}},
        {"a tank", kNaziGermany, kNaziGermany, T::kTank, F::kTank, 1943, false, {"Veteran", "Winter", "Political"}},
        {"a ship", kNaziGermany, kNaziGermany, T::kBoat, F::kBoat, 1943, false, {"Veteran"}},
    };
    for (const auto& c : cases) {
        germany->Country = c.buyer;
        CurrentMap().Date = DateTime(c.year, 6, 1);
        const auto unit = Kind("Unit", c.country, c.type, c.filter, 200);
        // Kind gives every unit 3 MP and leaves it without armour, so the tank gets armour and the
        // gun a movement of 1 before the options are asked for.
        if (c.type == T::kTank)
            unit->Armour = 5;
        if (c.type == T::kArtillery)
            unit->MaxMP = 1;
        QStringList offered;
        for (const PurchaseOption* option : OptionsOfferedFor(*unit, c.isUpgrade))
            offered << option->name;
        EXPECT_EQ(offered, c.options) << c.what;
    }
}

TEST_F(Store, RocketsComeLaterToSomeThanToOthers)
{
    // Each buyer is tried in the last year without rockets and the first year with them. The plane
    // stays Soviet throughout, so the year depends on the buyer's country and not on the plane's
    // own.
    const std::tuple<QLatin1StringView, int, bool> cases[] = {
        {kSovietUnion, 1941, false}, {kSovietUnion, 1942, true}, {kNaziGermany, 1942, false},
        {kNaziGermany, 1943, true},  {kItaly, 1943, false},      {kItaly, 1944, true},
    };
    const auto plane = Kind("Il-2", kSovietUnion, T::kPlane, F::kCAS, 200);
    plane->CanCarryRockets = true;
    for (const auto& [buyer, year, isOffered] : cases) {
        germany->Country = buyer;
        CurrentMap().Date = DateTime(year, 6, 1);
        const auto offered = OptionsOfferedFor(*plane, false);
        // Looks for the option by the member it switches and not by its name. The count has to be
        // exactly one, so a second entry with the same flag would fail the test as well.
        EXPECT_EQ(std::ranges::count(offered, &Unit::HasRockets, &PurchaseOption::flag) == 1, isOffered)
            << qPrintable(buyer) << ' ' << year;
    }
}

// The database in its order; Italy is Germany's ally.
TEST_F(Store, TheCatalogueOffersWhatIsResearchedInServiceAndForSale)
{
    Player& italy = AddSide(kItaly, Factions::kAxis);
    UnitList database{
        Kind("Panzer IV", kNaziGermany, T::kTank, F::kTank, 150),
        Kind("Tiger", kNaziGermany, T::kTank, F::kTank, 300),
        Kind("Maus", kNaziGermany, T::kTank, F::kTank, 500),
        Kind("Panzer I", kNaziGermany, T::kTank, F::kTank, 50),
        Kind("Panther", kNaziGermany, T::kTank, F::kTank, 150),
        Kind("Rommel", kNaziGermany, T::kTank, F::kTank, 20),
        Kind("M13/40", kItaly, T::kTank, F::kTank, 100),
        Kind("P40", kItaly, T::kTank, F::kTank, 120),
        Kind("Semovente", kItaly, T::kTank, F::kTank, 90),
    };
    database[1]->ProductionYear = 1944;
    database[2]->ProductionYear = 1946;
    database[3]->EndUseYear = 1942;
    database[5]->IsCommander = true;
    database[7]->NoLendLease = true;
    germany->ListOfUnitsResearched = {"Panzer IV", "Tiger", "Panzer I", "Panther", "Rommel"};
    italy.ListOfUnitsResearched = {"M13/40", "P40"};

    // The lists run from cheap to dear, with ties in database order: Panzer IV and Panther both
    // cost 150 and keep their places. Rommel costs 20 but comes last, as a commander. With the
    // tech tree on, the research list of the producing country counts, so Germany is offered the
    // M13/40 that Italy has researched, and the Semovente, which Italy has not, is missing.
    const struct {
        const char* what;
        bool isTechTree;
        bool isCampaign;
        QLatin1StringView country;
        QStringList offered;
    } cases[] = {
        {"researched, even before it is made", true, false, kNaziGermany, {"Panzer IV", "Panther", "Tiger", "Rommel"}},
        {"made by now", false, false, kNaziGermany, {"Panzer IV", "Panther", "Rommel"}},
        {"no commander on a campaign", false, true, kNaziGermany, {"Panzer IV", "Panther"}},
        {"what Italy has researched, and will sell", true, false, kItaly, {"M13/40"}},
        {"what Italy makes", false, false, kItaly, {"Semovente", "M13/40"}},
    };
    for (const auto& c : cases) {
        rules.TechTree = c.isTechTree;
        CurrentMap().IsCampaign = c.isCampaign;
        const UnitList catalogue = BuildCatalogue(database, {F::kTank, c.country, nullptr}, {});
        EXPECT_EQ(Names(catalogue), c.offered) << c.what;
    }

    // With Italy itself as the buyer the export ban on the P40 falls away, and it takes its place
    // by price: 90, 100, 120.
    TurnState::currPlayer = &italy;
    rules.TechTree = false;
    CurrentMap().IsCampaign = false;
    EXPECT_EQ(Names(BuildCatalogue(database, {F::kTank, kItaly, nullptr}, {})),
              QStringList({"Semovente", "M13/40", "P40"}))
        << "kept from export, not from Italy";
}

TEST_F(Store, AShipIsUpgradedOnlyWithinItsClass)
{
    rules.TechTree = false;
    UnitList database;
    for (const char* name : {"Aquila carrier", "Z1 destroyer", "U-boat", "S-boat", "Hipper heavy cruiser",
                             "Emden light cruiser", "Bismarck battleship", "Coastal fort"})
        database.push_back(Kind(name, kNaziGermany, T::kBoat, F::kBoat, 100));
    database[0]->IsCarrier = true;
    database[1]->IsDestroyer = true;
    database[2]->IsSubmarine = true;
    database[3]->IsPatrolBoat = true;
    // A ship that cannot move is no target at all, so the fort is missing even from the full list
    // given to the old gunboat.
    database[7]->MaxMP = 0;

    // Passing the old ship turns the catalogue into a list of upgrades. Cruisers and battleships
    // have no flag set here, so their class can come from the name alone: the Blücher finds the
    // heavy cruiser but not the light one. A patrol boat may also become a destroyer, and a ship
    // of no known class may become any that moves. All cost 100, so the database order stands.
    const struct {
        const char* old;
        bool Unit::*kind;
        QStringList targets;
    } cases[] = {
        {"Graf Zeppelin carrier", &Unit::IsCarrier, {"Aquila carrier"}},
        {"Z2 destroyer", &Unit::IsDestroyer, {"Z1 destroyer"}},
        {"U-cruiser", &Unit::IsSubmarine, {"U-boat"}},
        {"R-boat", &Unit::IsPatrolBoat, {"Z1 destroyer", "S-boat"}},
        {"Blücher heavy cruiser", nullptr, {"Hipper heavy cruiser"}},
        {"Tirpitz battleship", nullptr, {"Bismarck battleship"}},
        {"Old gunboat",
         nullptr,
         {"Aquila carrier", "Z1 destroyer", "U-boat", "S-boat", "Hipper heavy cruiser", "Emden light cruiser",
          "Bismarck battleship"}},
    };
    for (const auto& c : cases) {
        const auto old = Kind(c.old, kNaziGermany, T::kBoat, F::kBoat, 100);
        if (c.kind)
            old.get()->*c.kind = true;
        EXPECT_EQ(Names(BuildCatalogue(database, {F::kBoat, kNaziGermany, old.get()}, {})), c.targets) << c.old;
    }
}
} // namespace
