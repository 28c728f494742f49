/*
 * Drives the panels a player runs a country with (store, reserve, policies, research, diplomacy,
 * territory, order of battle, notifications) through their public methods, and checks the effect
 * on the players and the map. The fixture sets up four sides and switches the optional rules off;
 * a test turns on those it needs, starts the battle and then works the panels through their static
 * instances. Many orders merely raise a question, and Agree gives the answer, so it has to follow
 * the order directly. The last two tests record a series of such orders and compare a guest's game
 * with the host's.
 */
#include "battlefield/board_scene.h"
#include "content/official_content.h"
#include "engine/built_in.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/hex_grid.h"
#include "model/notification.h"
#include "model/unit.h"
#include "support/battle_test.h"
#include "support/mirror_check.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/battle/store/purchase_options.h"
#include "ui/battle/store/store.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"
#include "ui/panels/diplomacy.h"
#include "ui/panels/diplomacy_terms.h"
#include "ui/panels/economy_cards.h"
#include "ui/panels/notification_texts.h"
#include "ui/panels/notifications.h"
#include "ui/panels/order_of_battle.h"
#include "ui/panels/policies_panel.h"
#include "ui/panels/receiver_choice.h"
#include "ui/panels/research.h"
#include "ui/panels/territory.h"
#include "ui/panels/unit_classes.h"
#include "ui/scenes.h"

namespace {
// Germany, with Italy for an ally, against Poland; Hungary stands aside.
class StaffPanels : public BattleTest {
protected:
    StaffPanels()
    {
        // The base content supplies the unit kinds that the store and the research panel list.
        StaticClass::InstallBaseContent();
        // Sides take their turns in the order they were added, after Germany and Poland. The
        // invitation test counts three turns to reach Hungary, and the diplomacy test finds Italy
        // at index 2.
        italy = &AddSide(Countries::kItaly, Factions::kAxis);
        hungary = &AddSide(Countries::kHungary, Factions::kNeutral);
        DrawMap({"C.......C", ".........", ".........", ".........", "C.......C"}).Date = DateTime(1941, 6, 1);
        GiveVP(*germany, 0, 4);
        GiveVP(*poland, 8, 4);
        GiveVP(*italy, 0, 0);
        GiveVP(*hungary, 8, 0);
        AddUnit(*poland, 8, 4);
        germany->MoneyAmount = 5000;
        // Off by default here, so that prices and refunds are not mixed with other costs and
        // bought units are ready at once. Tests that depend on one of these switch it on again
        // before StartBattle.
        rules.Manpower = rules.Upkeep = rules.TechTree = rules.ProductionTakesTime = false;
    }

    void BuildScene() override
    {
        CreateSharedObjects();
        CreateBoardScene(CreateBattlePanels);
    }

    static void Agree() { Confirmation::instance->Yes(); }

    // Whether or not the policies would let them be held together.
    static void Adopt(Player& p_side, const std::vector<Policies::Type>& p_policies)
    {
        // Writes the list directly: no points are paid and no policy is refused, and what was held
        // before is gone. The order given is the order kept, which matters where one policy hides
        // another.
        p_side.ListActivePolicies.clear();
        for (const Policies::Type policy : p_policies) {
            p_side.ListActivePolicies.push_back(std::make_shared<Policy>());
            p_side.ListActivePolicies.back()->Type = policy;
        }
    }

    Player* italy;
    Player* hungary;
};

TEST_F(StaffPanels, APurchaseIsPaidForAndDeployedFromTheReserve)
{
    StartBattle();
    StoreGO& store = *StoreGO::instance;
    UIManager::instance->OpenStorePanel();
    const int price = store.catalogue[0].price;
    const int funds = germany->MoneyAmount;
    store.AddToBasket(0);
    store.DuplicateBasketUnit(0);

    // One short of the price of two. The basket is bought whole or not at all, so not even the
    // first unit may be delivered.
    germany->MoneyAmount = 2 * price - 1;
    store.Buy();
    EXPECT_TRUE(germany->ListOfUnits.empty());

    germany->MoneyAmount = funds;
    store.Buy();
    ASSERT_EQ(germany->ListOfUnits.size(), 2u);
    EXPECT_EQ(germany->MoneyAmount, funds - 2 * price);

    ReservePanelGO& reserve = *ReservePanelGO::instance;
    // Buying opens the reserve by itself; the test never asks for it.
    ASSERT_TRUE(reserve.IsShown());
    reserve.GetUnit(reserve.units[0].id);
    Settle();
    // Germany's own city in the lower left corner, where the picked unit may be set down.
    Click(0, 4);
    EXPECT_TRUE(At(0, 4).GroundUnit);
    ExpectSoundGame();
}

// Finns come ready for the winter, and neither they nor the Soviets pay for it.
TEST_F(StaffPanels, WinterKitComesWithTheCountry)
{
    const struct {
        QLatin1StringView country;
        bool isFitted;
        int surcharge;
    } cases[] = {
        {Countries::kFinland, true, 0}, {Countries::kSovietUnion, false, 0}, {Countries::kNaziGermany, false, 50}};
    StartBattle();
    StoreGO& store = *StoreGO::instance;
    // Looks the option up by name, as its row may differ between units. If there is none, the test
    // is marked as failed and the returned false is just a filler.
    const auto isWinterReady = [&store] {
        for (int row = 0; store.options.Has(row); ++row)
            if (store.options[row].name == "Winter")
                return store.options[row].isOn;
        ADD_FAILURE() << "no winter option";
        return false;
    };
    for (const auto& c : cases) {
        germany->Country = c.country;
        // The store is opened anew for each country so that its catalogue and options are built
        // after the country has changed.
        UIManager::instance->OpenStorePanel();
        ASSERT_TRUE(store.catalogue.Has(0)) << qPrintable(c.country);
        store.SelectUnit(0);
        // Read before the switch is thrown, so that the difference below is the option's price
        // alone.
        const int price = store.catalogue[0].price;
        EXPECT_EQ(isWinterReady(), c.isFitted) << qPrintable(c.country);
        store.SetOptionUnit("Winter");
        EXPECT_NE(isWinterReady(), c.isFitted) << qPrintable(c.country);
        // Taking the kit off gives the surcharge back and putting it on adds it. For Germany the
        // price rises by 50; for the other two it does not move.
        EXPECT_EQ(store.catalogue[0].price - price, c.isFitted ? -c.surcharge : c.surcharge) << qPrintable(c.country);
        store.CloseStorePanel();
    }
}

TEST_F(StaffPanels, AUnitBeingRefittedCannotDeployIntoItsOldZone)
{
    StartBattle();
    StoreGO& store = *StoreGO::instance;
    UIManager::instance->OpenStorePanel();
    store.AddToBasket(0);
    store.Buy();
    ReservePanelGO& reserve = *ReservePanelGO::instance;
    const int id = reserve.units[0].id;
    // Picks the unit for deployment, which marks out where it may go. The refit ordered next must
    // cancel this pick, or the click at the end would still set the unit down.
    reserve.GetUnit(id);

    reserve.UpgradeUnit(id);
    store.SelectUnit(store.catalogue.Count() - 1);
    const QString refit = store.catalogue[store.selectedRow].name;
    // With a refit under way, buying changes the unit already owned and adds no second one, so the
    // new name is found at index 0.
    store.Buy();
    ASSERT_EQ(germany->ListOfUnits[0]->Name, refit);
    Settle();
    Click(0, 4);
    EXPECT_FALSE(At(0, 4).GroundUnit);
}

TEST_F(StaffPanels, OnlyGermanAndSovietPoliticalUnitsWearABadge)
{
    // Politics alone does not earn a badge: the Italian unit is political too and gets an empty
    // list. Censorship swaps Germany's picture but does not remove it.
    const struct {
        QLatin1StringView country;
        bool isCensored;
        QStringList badges;
    } cases[] = {
        {Countries::kNaziGermany, false, {"Store/Options/SS selected"}},
        {Countries::kNaziGermany, true, {"Store/Options/Censored SS selected"}},
        {Countries::kSovietUnion, false, {"Store/Options/Guards selected"}},
        {Countries::kItaly, false, {}},
    };
    for (const auto& [country, isCensored, badges] : cases) {
        rules.CensoredGermany = isCensored;
        Unit unit;
        unit.Country = country;
        unit.IsPoliticalUnit = true;
        EXPECT_EQ(FittedOptionPictures(unit), badges) << qPrintable(country);
    }
}

// The two panels date the earliest era differently, and a year between two eras keeps what was shown.
TEST_F(StaffPanels, CategoryPicturesFollowTheEraOfTheMapsYear)
{
    // The rows depend on their order, since an unmatched year leaves the previous pictures in
    // place. 1950 stands here twice for that reason: first it shows the generic set, and after
    // 1941 it keeps the German one. For 1600 the store already goes to Early while research still
    // holds Modern from 1960.
    const struct {
        int year;
        const char* store;
        const char* research;
    } cases[] = {
        {1950, "WWII/Generic", "WWII/Generic"},
        {1941, "WWII/Nazi Germany", "WWII/Nazi Germany"},
        {1950, "WWII/Nazi Germany", "WWII/Nazi Germany"},
        {1920, "WWI", "WWI"},
        {1900, "WWI", "WWI"},
        {1960, "Modern", "Modern"},
        {1600, "Early", "Modern"},
        {2100, "Early", "Modern"},
        {1880, "Early", "Early"},
        {1749, "Early", "Early"},
    };
    rules.TechTree = true;
    StartBattle();
    StoreGO& store = *StoreGO::instance;
    TechTreeGO& tree = *TechTreeGO::instance;
    // Drops the first two parts of the path and the file name, leaving the era's folder. An empty
    // list yields an empty text, so the comparison fails without reading past the end.
    const auto folder = [](const QStringList& p_pictures) { return p_pictures.value(0).section(u'/', 2, -2); };
    for (const auto& c : cases) {
        CurrentMap().Date = DateTime(c.year, 6, 1);
        UIManager::instance->OpenStorePanel();
        EXPECT_EQ(folder(store.filterPictures), c.store) << c.year;
        store.CloseStorePanel();
        tree.ManageTechTreePanel();
        ASSERT_TRUE(tree.IsShown());
        EXPECT_EQ(folder(tree.filterPictures), c.research) << c.year;
        // The same call opens and closes the panel; closing it here lets the next round open it
        // with the new date.
        tree.ManageTechTreePanel();
    }
    for (const QString& picture : store.filterPictures())
        EXPECT_TRUE(BuiltIn::HasPicture(picture)) << qPrintable(picture);
}

TEST_F(StaffPanels, AFreePolicyRefundsNothing)
{
    rules.Policies = true;
    germany->Country = Countries::kFinland;
    StartBattle();
    germany->AddPolicy(Policies::GetPolicy(Policies::Strategic_Flexibility), false);
    // Set after the policy above was added, so that whatever adding it did to the points does not
    // count.
    germany->HighCommandPoints = 0;

    PoliciesGO::instance->ManagePoliciesPanel();
    // The first click adopts the policy and the second drops it. With no points in hand, adopting
    // works only if it is free, and a refund on dropping would show up as more than 0.
    for (const bool isHeld : {true, false}) {
        PoliciesGO::instance->ClickOnPolicy(int(Policies::Winter_soldiers));
        Agree();
        EXPECT_EQ(germany->HasActivePolicy(Policies::Winter_soldiers), isHeld);
        EXPECT_EQ(germany->HighCommandPoints, 0);
    }
}

TEST_F(StaffPanels, ResearchTakesAPointAndCancellingGivesItBack)
{
    rules.TechTree = true;
    StartBattle();
    germany->NumberOfAvailableResearchPoints = 1;
    TechTreeGO& tree = *TechTreeGO::instance;
    tree.ManageTechTreePanel();
    tree.SelectFilter(1);

    // Collected column by column, so the first name is among the oldest open kinds and the last
    // among the newest.
    QStringList open;
    for (int year = 0; tree.years.Has(year); ++year)
        for (const QVariant& kind : tree.years[year].kinds)
            if (!kind.value<ResearchSlot>().isResearched)
                open << kind.value<ResearchSlot>().name;
    // There must be enough open kinds for the last one to have older ones before it.
    ASSERT_GT(open.size(), 2);

    tree.SelectResearch(open.last());
    EXPECT_TRUE(germany->CurrentUnitsResearch.empty()) << "The older kinds come first";
    tree.SelectResearch(open.first());
    EXPECT_EQ(germany->NumberOfAvailableResearchPoints, 0);
    // Choosing the kind under research once more cancels it and returns the point.
    tree.SelectResearch(open.first());
    EXPECT_EQ(germany->NumberOfAvailableResearchPoints, 1);
    EXPECT_TRUE(germany->CurrentUnitsResearch.empty());
}

// Germany's hexes make 45, one of them a loss of 10 that counts for nothing; Poland's 20, Italy's 10, Hungary's 7.
TEST_F(StaffPanels, PeaceAlliancesTrucesAndFactionsHaveTheirPrices)
{
    GiveVP(*germany, 4, 2);
    rules.Policies = true;
    StartBattle();
    const std::pair<HexCell, int16_t> production[] = {
        {{0, 4}, 45}, {{4, 2}, -10}, {{8, 4}, 20}, {{0, 0}, 10}, {{8, 0}, 7}};
    // The hex at 4,2 makes a loss. Were it counted, Germany's income would be 35 and the prices
    // below would be lower.
    for (const auto& [cell, money] : production)
        At(cell.x, cell.y).MoneyProductionPerTurn = money;
    ASSERT_TRUE(germany->IsAtWarWith(*poland));
    germany->Ideology = italy->Ideology = Ideologies::kFascism;
    hungary->Ideology = Ideologies::kNeutral;
    poland->Ideology = Ideologies::kDemocracy;

    // The basis is three times the sum of both incomes: 3 * (45 + 10) = 165 for Italy. The other
    // factors multiply that: Hungary pays 3 * 52 * 5 = 780 and Poland 3 * 65 * 10 = 1950. Good
    // diplomats leave 70 percent, so 780 becomes 546. Halves go to the even number here: 115.5
    // gives 116 and 82.5 gives 82.
    const struct {
        const char* what;
        Player* other;
        bool isHistorical;
        bool hasGoodDiplomats;
        int price;
    } alliances[] = {
        {"three times both incomes", italy, false, false, 165},
        {"with good diplomats", italy, false, true, 116},
        {"a natural ally, at half", italy, true, false, 82},
        {"a neutral, five times", hungary, true, false, 780},
        {"a neutral, with good diplomats", hungary, true, true, 546},
        {"any other, ten times", poland, true, false, 1950},
    };
    for (const auto& c : alliances) {
        Adopt(*germany, c.hasGoodDiplomats ? std::vector{Policies::Good_diplomats} : std::vector<Policies::Type>{});
        rules.ISHistoricalFocus = c.isHistorical;
        EXPECT_EQ(PriceOfAlliance(*germany, *c.other), c.price) << c.what;
    }

    Adopt(*germany, {});
    // Germany's own income once and the enemy's twice, 85 together.
    EXPECT_EQ(PriceOfPeace(*germany, *poland), 45 + 2 * 20);
    Adopt(*germany, {Policies::Good_diplomats});
    // 70 percent of 85 is 59.5, and this price comes out as 59, so it does not round up as the
    // alliance's 115.5 does.
    EXPECT_EQ(PriceOfPeace(*germany, *poland), 59);

    // The two turn incomes are added first and the sum is then held at zero or above: -80 and 30
    // make 0, not 30.
    const std::tuple<int, int, int> truces[] = {{100, 50, 150}, {-80, 30, 0}, {-20, -5, 0}, {0, 12, 12}};
    for (const auto& [ours, theirs, price] : truces) {
        germany->turnIncome = ours;
        italy->turnIncome = theirs;
        EXPECT_EQ(PriceOfBreakingTruce(*germany, *italy), price) << ours << " and " << theirs;
    }

    germany->baseIncome = 100;
    hungary->baseIncome = 100;
    // The income once, and five times more for the war with Poland.
    EXPECT_EQ(PriceOfChangingFaction(*germany), 100 * (1 + 5)) << "one war";
    EXPECT_EQ(PriceOfChangingFaction(*hungary), 0) << "a neutral pays nothing";
}

// Half of what is left of the price after the focuses, each of the price before it; the people all come back.
TEST_F(StaffPanels, AUnitDisbandedOnTheMapRefundsHalfItsFocusedPrice)
{
    using namespace UnitType;
    namespace F = UnitFilter;
    // A focus takes a quarter off. Infantry at 300 drops to 225, and half of that, 112.5, is
    // refunded as 113. A focus for another class changes nothing, as the naval one in that row
    // shows. Money and people both shrink with lost strength: 5 of 10 hit points return 75 of the
    // 150.5 and 2000 of the 4000.
    const struct {
        const char* what;
        QLatin1StringView type;
        QLatin1StringView filter;
        std::vector<Policies::Type> focuses;
        int cost;
        int16_t hitPoints;
        int money;
        int manpower;
    } cases[] = {
        {"no focus, half of 301 rounded away", kInfantry, F::kInfantry, {}, 301, 10, 151, 4000},
        {"at half strength", kInfantry, F::kInfantry, {}, 301, 5, 75, 2000},
        {"infantry", kInfantry, F::kInfantry, {Policies::Infantry_focus, Policies::Naval_focus}, 300, 10, 113, 4000},
        {"tanks", kTank, F::kTank, {Policies::Armoured_focus, Policies::Infantry_focus}, 200, 10, 75, 4000},
        {"planes", kPlane, F::kFighter, {Policies::Air_focus}, 200, 10, 75, 4000},
        {"guns", kArtillery, F::kArtillery, {Policies::Guns_focus}, 100, 10, 38, 4000},
        {"flak", kAA, F::kAA, {Policies::Guns_focus, Policies::Armoured_focus}, 100, 10, 38, 4000},
        {"ships, 25.25 rounds down", kBoat, F::kBoat, {Policies::Naval_focus}, 101, 10, 38, 4000},
        {"two focuses compound, 37.5 rounds to even",
         kTank,
         F::kInfantry,
         {Policies::Infantry_focus, Policies::Armoured_focus},
         200,
         10,
         56,
         4000},
    };
    rules.Policies = rules.Manpower = true;
    At(0, 4).Manpower = 1000000;
    std::vector<Unit*> units;
    // Places the units two hexes apart, four to a row. The nine cases fill rows 0, 2 and 4 and
    // keep clear of the Polish unit at 8,4.
    for (size_t i = 0; i < std::size(cases); ++i)
        units.push_back(&AddUnit(*germany, 2 * int(i % 4), 2 * int(i / 4), cases[i].type, cases[i].filter));
    StartBattle();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        Unit& unit = *units[i];
        Adopt(*germany, c.focuses);
        // Cost and strength are set just before disbanding, so neither the start of the battle nor
        // an earlier round can alter them.
        unit.Cost = c.cost;
        unit.manpowerCost = 4000;
        unit.CurrHP = c.hitPoints;
        unit.MaxHP = 10;
        // Each refund is measured against the funds at that moment, because the earlier ones have
        // already been paid in.
        const int funds = germany->MoneyAmount;
        const int people = germany->ManpowerAvailable;
        OrderOfBattleGO::instance->DisbandUnit(unit);
        EXPECT_EQ(germany->MoneyAmount - funds, c.money) << c.what;
        EXPECT_EQ(germany->ManpowerAvailable - people, c.manpower) << c.what;
    }
    EXPECT_TRUE(germany->ListOfUnits.empty());
}

// The reference date is June 1941.
TEST_F(StaffPanels, TheResearchEstimateFollowsTheKindsDateAndThePolicies)
{
    // A current kind takes 5 turns and older ones fewer, but not less than 1 even at two hundred
    // months. A ship doubles the time and a prototype doubles it again: 5, 10, 20.
    const struct {
        const char* what;
        int monthsBehind;
        QLatin1StringView filter;
        bool isPrototype;
        std::vector<Policies::Type> policies;
        const char* turns;
    } cases[] = {
        {"of this month", 0, UnitFilter::kInfantry, false, {}, "5"},
        {"ten months old", 10, UnitFilter::kInfantry, false, {}, "3"},
        {"eighty months old", 80, UnitFilter::kInfantry, false, {}, "1"},
        {"two hundred months old", 200, UnitFilter::kInfantry, false, {}, "1"},
        {"a ship", 0, UnitFilter::kBoat, false, {}, "10"},
        {"a prototype ship", 0, UnitFilter::kBoat, true, {}, "20"},
        {"better scientists", 0, UnitFilter::kInfantry, false, {Policies::Better_scientists}, "3"},
        {"a war economy", 10, UnitFilter::kInfantry, false, {Policies::War_economy}, "3"},
        {"only the first mobilization counts",
         0,
         UnitFilter::kInfantry,
         false,
         {Policies::Total_mobilization, Policies::Early_mobilization},
         "5"},
    };
    rules.TechTree = rules.Policies = true;
    StartBattle();
    TechTreeGO& tree = *TechTreeGO::instance;
    tree.ManageTechTreePanel();
    for (const auto& c : cases) {
        Adopt(*germany, c.policies);
        const auto kind = std::make_shared<Unit>();
        // The case's text doubles as the name, which is how the estimate is asked for below.
        kind->Name = c.what;
        kind->Country = germany->Country;
        kind->FilterType = c.filter;
        kind->IsPrototype = c.isPrototype;
        // Counts months from year 0 with January as 0, so 5 is June. Ten months back gives 1940 *
        // 12 + 7, which the next lines turn into August 1940; the 1 is added because the stored
        // month starts at 1.
        const int month = 1941 * 12 + 5 - c.monthsBehind;
        kind->ProductionYear = int16_t(month / 12);
        kind->ProductionMonth = uint8_t(month % 12 + 1);
        MapGO::instance->listOfAllUnits.push_back(kind);
        // Selecting the filter lays the tree out again and has to come after the new kind is in
        // the list.
        tree.SelectFilter(UnitClassIndex(c.filter));
        EXPECT_EQ(tree.ResearchTimeOf(c.what), LocalizationManager::Translate("txt-turns to research") + c.turns)
            << c.what;
    }
}

TEST_F(StaffPanels, ResearchIsLaidOutInTheColumnsOfItsEra)
{
    // 1820, 1919 and 1991 lie just past an era and still get its columns, while 1900 and 2050 get
    // those of 1936 to 1945.
    const struct {
        int year;
        int first;
        int last;
        int step;
    } eras[] = {
        {1790, 1790, 1819, 1}, {1820, 1790, 1819, 1}, {1863, 1861, 1864, 1}, {1913, 1913, 1918, 1},
        {1919, 1913, 1918, 1}, {1947, 1947, 1989, 3}, {1991, 1947, 1989, 3}, {2030, 2000, 2027, 3},
        {1941, 1936, 1945, 1}, {1900, 1936, 1945, 1}, {2050, 1936, 1945, 1},
    };
    rules.TechTree = true;
    StartBattle();
    TechTreeGO& tree = *TechTreeGO::instance;
    tree.ManageTechTreePanel();
    for (const auto& era : eras) {
        CurrentMap().Date = DateTime(era.year, 6, 1);
        tree.SelectFilter(0);
        // Both ends are included: 1947 to 1989 in steps of three is 42 / 3 + 1 = 15 columns.
        const int columns = (era.last - era.first) / era.step + 1;
        ASSERT_EQ(tree.years.Count(), columns) << era.year;
        EXPECT_EQ(tree.years[0].year, era.first) << era.year;
        EXPECT_EQ(tree.years[columns - 1].year, era.last) << era.year;
        EXPECT_EQ(tree.years[1].year - tree.years[0].year, era.step) << era.year;
    }

    // Older kinds join the first column; one after the last column is in none.
    CurrentMap().Date = DateTime(1960, 6, 1);
    // Columns are three years apart here. A kind goes into the first column that is not earlier
    // than its year, so 1948 lands in 1950.
    const std::pair<int, int> kinds[] = {{1930, 1947}, {1947, 1947}, {1948, 1950}, {1950, 1950}, {1989, 1989}};
    for (const auto& [made, column] : kinds) {
        const auto kind = std::make_shared<Unit>();
        kind->Name = QString("Made in %1").arg(made);
        kind->Country = germany->Country;
        kind->FilterType = UnitFilter::kInfantry;
        kind->ProductionYear = int16_t(made);
        MapGO::instance->listOfAllUnits.push_back(kind);
    }
    // A copy, so that it differs from the 1989 kind in name and year alone and its absence can be
    // due to nothing else.
    const auto late = std::make_shared<Unit>(*MapGO::instance->listOfAllUnits.back());
    late->Name = "Made in 1990";
    late->ProductionYear = 1990;
    MapGO::instance->listOfAllUnits.push_back(late);
    tree.SelectFilter(0);
    // Gathers the kinds made by this test and passes over those of the base content, whose names
    // do not start this way.
    QStringList placed;
    for (int row = 0; tree.years.Has(row); ++row)
        for (const QVariant& slot : tree.years[row].kinds)
            if (const QString name = slot.value<ResearchSlot>().name; name.startsWith("Made in"))
                placed << QString("%1 in %2").arg(name).arg(tree.years[row].year);
    EXPECT_EQ(placed, QStringList({"Made in 1930 in 1947", "Made in 1947 in 1947", "Made in 1948 in 1950",
                                   "Made in 1950 in 1950", "Made in 1989 in 1989"}));
}

// Ten of each kind but the ships, which cost twenty, and half of each for a ready unit in the reserve.
TEST_F(StaffPanels, TheMoneyCardListsTheUpkeepOfEachClass)
{
    rules.Upkeep = true;
    const std::pair<QLatin1StringView, QLatin1StringView> kinds[] = {{UnitType::kInfantry, UnitFilter::kInfantry},
                                                                     {UnitType::kTank, UnitFilter::kTank},
                                                                     {UnitType::kArtillery, UnitFilter::kArtillery},
                                                                     {UnitType::kBoat, UnitFilter::kBoat}};
    for (const auto& [type, filter] : kinds) {
        Unit& unit = AddReserve(*germany, type, filter);
        unit.CustomUpkeepValue = filter == UnitFilter::kBoat ? 20 : 10;
        unit.CustomCost = unit.Cost = 100;
    }
    Unit& training = AddReserve(*germany);
    training.CustomUpkeepValue = 10;
    training.CustomCost = training.Cost = 100;
    // Still two turns from ready. It adds nothing to the infantry's upkeep, which is made up of 5
    // for the ready unit in the reserve and 10 for the one in the field.
    training.TurnToProduce = 2;
    Unit& fielded = AddUnit(*germany, 2, 2);
    fielded.CustomUpkeepValue = 10;
    fielded.CustomCost = fielded.Cost = 100;
    StartBattle();

    // The card is found by searching the objects of the scene for its type.
    MoneyTooltipGO* card = nullptr;
    for (SceneObject* object : Scenes::Objects())
        if (auto* found = dynamic_cast<MoneyTooltipGO*>(object))
            card = found;
    ASSERT_TRUE(card);
    const auto shown = [card](Player&) {
        // The rows are rebuilt on request, so the change of faction further down shows up in the
        // second reading.
        card->Refresh();
        QStringList rows;
        for (int row = 0; card->details.Has(row); ++row)
            rows << card->details[row].labelKey + ' ' + card->details[row].value;
        return rows;
    };
    // Classes without units are listed too, with a 0. The ships' 20 is halved to 10 because the
    // boat is in the reserve.
    const QStringList atWar = {"oob-infantry -15", "oob-tanks -5",   "oob-antitanks 0",     "oob-artillery -5",
                               "oob-antiair 0",    "oob-fighters 0", "oob-light bombers 0", "oob-heavy bombers 0",
                               "oob-ships -10",    "oob-buildings 0"};
    EXPECT_EQ(shown(*germany), atWar);
    germany->Faction = Factions::kNeutral;
    EXPECT_EQ(shown(*germany).first(), "oob-infantry -5") << "a neutral pays a third";
}

TEST_F(StaffPanels, OnlyMoneyThatIsThereCanBeSent)
{
    StartBattle();
    UIManager::instance->ManageDiplomacyPanel();
    const int ours = germany->MoneyAmount;
    const int theirs = italy->MoneyAmount;
    // Amounts arrive as typed text. None of these may move money: a negative one, zero, a word,
    // more than Germany has, and a number too large for an int.
    for (const char* amount : {"-5", "0", "much", "999999", "99999999999"})
        DiplomacyGO::instance->SendMoney(italy->Name, amount);
    EXPECT_EQ(germany->MoneyAmount, ours);

    DiplomacyGO::instance->SendMoney(italy->Name, "300");
    EXPECT_EQ(germany->MoneyAmount, ours - 300);
    EXPECT_EQ(italy->MoneyAmount, theirs + 300);
}

TEST_F(StaffPanels, WarsAndAlliancesChangeOnlyWhileThePanelAsks)
{
    StartBattle();
    DiplomacyGO& diplomacy = *DiplomacyGO::instance;
    diplomacy.SetShown(true);
    ASSERT_FALSE(germany->IsAtWarWith(*hungary));
    diplomacy.ManageRelations(hungary->Name);
    // The question outlives the panel that raised it. Agreeing afterwards must not start a war, as
    // the panel is no longer open.
    diplomacy.ClosePanel();
    Agree();
    EXPECT_FALSE(germany->IsAtWarWith(*hungary));

    diplomacy.SetShown(true);
    diplomacy.ManageRelations(hungary->Name);
    Agree();
    EXPECT_TRUE(germany->IsAtWarWith(*hungary));
    // War is mutual: the side that did not declare it must record it as well.
    EXPECT_TRUE(hungary->IsAtWarWith(*germany));

    diplomacy.KickFromFaction(italy->Name);
    // Index 2 is Italy. No question is asked before an ally is expelled, so no Agree follows.
    EXPECT_FALSE(diplomacy.sides[2].isAlly);
}

TEST_F(StaffPanels, AnInvitationWaitsForItsReaderWhoMayAcceptIt)
{
    StartBattle();
    DiplomacyGO::instance->SetShown(true);
    DiplomacyGO::instance->InviteToAlliance(hungary->Name);
    DiplomacyGO::instance->ClosePanel();
    NotificationManager& news = *NotificationManager::instance;
    // The notice is meant for Hungary, and Germany must not find it among its own.
    EXPECT_FALSE(news.buttons.Has(0));

    // Passes Poland and Italy to reach Hungary's turn.
    for (int turn = 0; turn < 3; ++turn)
        EndTurn();
    ASSERT_EQ(Turns::currPlayer, hungary);
    ASSERT_TRUE(news.buttons.Has(0));
    // Following the invitation raises a question, and nothing changes until it is answered.
    news.Follow(0);
    Agree();
    EXPECT_EQ(hungary->Faction, Factions::kAxis);
}

TEST_F(StaffPanels, AMalformedNoticeIsShownAsItCameAndLeadsNowhere)
{
    using enum NotificationTypes;
    StartBattle();
    const auto describe = [this](NotificationTypes p_type, const QString& p_description) {
        Notification notice;
        notice.Type = p_type;
        notice.Description = p_description;
        notice.SenderName = germany->Name;
        return DescribeNotification(notice);
    };
    EXPECT_TRUE(describe(VP_RECEIVED, "8:4").endsWith(At(8, 4).GetLocalizedDisplayName()));
    // The map is nine columns wide, so 9:4 is one past the edge. The other entries have a letter,
    // a negative column, no second number, a number beyond int, no text, or a unit's name in place
    // of a hex. A bad notice of a gained point gives the error text; the other types give back
    // their description unchanged.
    const std::pair<NotificationTypes, QString> malformed[] = {
        {VP_RECEIVED, "8:x"},       {VP_RECEIVED, "9:4"}, {VP_RECEIVED, "-1:0"},         {VP_RECEIVED, "8"},
        {VP_LOST, "4:99999999999"}, {VP_LOST, ""},        {UNIT_UNDER_ATTACK, "Rifles"},
    };
    for (const auto& [type, description] : malformed)
        EXPECT_EQ(describe(type, description), type == VP_RECEIVED ? "ERROR: VP RECEIVED." : description);

    int highlights = 0;
    On(&BoardEvents::HexHighlighted, [&] { ++highlights; });
    // Positions given as floats: 1e30 does not fit into an int, and the other two lie far off the
    // map to one side. They are addressed to Poland, so they turn up after the turn has passed.
    for (const auto& [x, y] : {std::pair(1e30f, 1e30f), {-5000.f, 3.f}, {3.f, -5000.f}})
        Notification::Post(UNIT_LOW_HEALTH, poland->Name, x, y, "Rifles", false);
    EndTurn();
    NotificationManager& news = *NotificationManager::instance;
    ASSERT_EQ(news.buttons.Count(), 3);
    // The notices are listed like others, but following them must highlight no hex.
    for (int row = 0; row < 3; ++row)
        news.Follow(row);
    EXPECT_EQ(highlights, 0);
}

TEST_F(StaffPanels, AGuestKeepsInStepWithTheStaffsOrders)
{
    rules.Policies = true;
    AddUnit(*germany, 1, 3);
    MirrorCheck mirror;
    StartBattle();
    // Direct changes to the game's state are made before recording starts. From there on the test
    // acts through the panels, whose orders are what the guest has to keep up with.
    germany->HighCommandPoints = 100;
    mirror.StartRecording();

    DiplomacyGO::instance->SetShown(true);
    DiplomacyGO::instance->SendMoney(italy->Name, "100");
    PoliciesGO& policies = *PoliciesGO::instance;
    policies.ManagePoliciesPanel();
    policies.ClickOnPolicy(policies.policies[1].type);
    Agree();
    EXPECT_TRUE(policies.policies[1].isActive);
    policies.ClosePoliciesPanel();

    // The unit passes as a shared pointer, which keeps it alive while it leaves Germany's list and
    // joins Italy's.
    OrderOfBattleGO::instance->TransferUnit(germany->ListOfUnits[0]->shared_from_this(), *italy);
    EXPECT_TRUE(germany->ListOfUnits.empty());
    EXPECT_EQ(At(1, 3).GroundUnit->OwnerPlayer, italy);

    UIManager::instance->OpenStorePanel();
    StoreGO::instance->AddToBasket(0);
    StoreGO::instance->Buy();
    // The callable starts the battle again from the same fixture when the check needs it.
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}

TEST_F(StaffPanels, AGuestKeepsInStepWithWarPeaceResearchHexesAndTheArmy)
{
    rules.TechTree = true;
    // Played by the computer, these two need no turn of their own to answer: the offers and
    // requests below take effect as soon as Agree is given.
    italy->IsComputer = hungary->IsComputer = true;
    At(0, 0).MoneyProductionPerTurn = At(8, 0).MoneyProductionPerTurn = 10;
    // Held by Germany but Polish by origin, which gives the annexation below something to change.
    GiveVP(*germany, 4, 4).OriginalCountryOwner = Countries::kPoland;
    // The units are remembered by their IDs, which is what the army panel's orders take.
    const int disbanded = AddUnit(*germany, 1, 3).ID;
    const int redeployed = AddUnit(*germany, 2, 2).ID;
    const int resupplied = AddUnit(*germany, 3, 3).ID;
    MirrorCheck mirror;
    StartBattle();
    germany->NumberOfAvailableResearchPoints = 1;
    mirror.StartRecording();

    TechTreeGO& tree = *TechTreeGO::instance;
    tree.ManageTechTreePanel();
    tree.SelectFilter(1);
    QString oldest;
    // Both loops stop taking names after the first open kind. Columns run from early to late, so
    // this is one of the oldest and may be researched at once.
    for (int year = 0; oldest.isEmpty() && tree.years.Has(year); ++year)
        for (const QVariant& kind : tree.years[year].kinds)
            if (oldest.isEmpty() && !kind.value<ResearchSlot>().isResearched)
                oldest = kind.value<ResearchSlot>().name;
    tree.SelectResearch(oldest);
    EXPECT_EQ(germany->NumberOfAvailableResearchPoints, 0);
    tree.ManageTechTreePanel();

    DiplomacyGO& diplomacy = *DiplomacyGO::instance;
    diplomacy.SetShown(true);
    // The same order declares war on a country at peace and makes peace with one at war.
    for (const bool isWar : {true, false}) {
        diplomacy.ManageRelations(hungary->Name);
        Agree();
        EXPECT_EQ(germany->IsAtWarWith(*hungary), isWar);
    }
    diplomacy.InviteToAlliance(hungary->Name);
    Agree();
    EXPECT_TRUE(germany->IsAlliedWith(*hungary));
    diplomacy.KickFromFaction(hungary->Name);
    EXPECT_FALSE(germany->IsAlliedWith(*hungary));
    diplomacy.ClosePanel();

    TilesManagerGO& territory = *TilesManagerGO::instance;
    territory.EnableTilesManagerPanel();
    territory.ClickedOnTile(Hex(0, 4));
    // Each hex is clicked and then handled as row 0, so the test relies on the hex just clicked
    // being at the top of the list.
    territory.Transfer(0);
    const auto& receivers = ReceiverChoice::instance->receivers;
    // Turns Italy's name into its row number. Were Italy not among the receivers, the result would
    // be the number of rows, which is past the last one.
    ReceiverChoice::instance->Choose(
        int(std::ranges::find(receivers, italy->Name, &ReceiverRow::name) - receivers.begin()));
    EXPECT_EQ(At(0, 4).OwnerName, italy->Name);
    territory.ClickedOnTile(Hex(4, 4));
    territory.Annex(0);
    Agree();
    EXPECT_EQ(At(4, 4).OriginalCountryOwner, germany->Country);
    territory.ClickedOnTile(Hex(0, 0));
    // The opposite direction: this hex belongs to Italy and is asked for.
    territory.Request(0);
    Agree();
    EXPECT_EQ(At(0, 0).OwnerName, germany->Name);
    territory.DisableTilesManagerPanel();

    OrderOfBattleGO& army = *OrderOfBattleGO::instance;
    army.ManageOOB();
    // First the switch for the whole army, then the one for a single unit, so the guest has to
    // follow both in this order.
    army.ManageAutoSuppliesForAll_Toggle();
    army.ManageAutoSupplies(resupplied);
    army.Disband(disbanded);
    army.Redeploy(redeployed);
    // One answer has to do for both orders above. A new question replaces an open one, so at most
    // one of the two may ask.
    Agree();
    EXPECT_FALSE(At(1, 3).GroundUnit);
    EXPECT_TRUE(germany->FindUnit(redeployed)->IsReserve);
    army.CloseOOB();

    diplomacy.SetShown(true);
    diplomacy.ManageCreateFactionPanel();
    diplomacy.CreateFaction("neutral");
    Agree();
    EXPECT_EQ(germany->Faction, Factions::kNeutral);

    // Ending the turn puts its effects into the comparison as well.
    EndTurn();
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}
} // namespace
