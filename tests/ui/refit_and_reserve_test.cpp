/*
 * Checks what it costs to turn one unit into another, what the refit changes, where it may be
 * done, and how units leave the reserve by being disbanded or handed to another side. The tests
 * set bare figures on units and offers, call the upgrade functions or the reserve panel, and
 * compare the units, funds and owners that result. Reserve units are added before the battle
 * starts. Tables of cases drive most tests, and where cases share a unit or a hex, the state one
 * leaves is reset for the next.
 */
#include "battlefield/board_scene.h"
#include "localisation/localization_manager.h"
#include "model/model_events.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "support/battle_test.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/battle/store/upgrade.h"
#include "ui/panels/receiver_choice.h"
#include "ui/scenes.h"

namespace {
// Germany, with Italy for an ally, against Poland; Hungary stands aside. Germany's unit stands west of a hex that
// each case makes into the workshop it needs.
class Refit : public BattleTest {
protected:
    Refit()
    {
        italy = &AddSide(Countries::kItaly, Factions::kAxis);
        hungary = &AddSide(Countries::kHungary, Factions::kNeutral);
        DrawMap({"C.....C", "......."}).Date = DateTime(1941, 6, 1);
        GiveVP(*germany, 0, 0);
        GiveVP(*poland, 6, 0);
        germany->MoneyAmount = 5000;
        // With these off the price alone decides a refit. The test on disbanding switches Manpower
        // on again for itself.
        rules.Manpower = rules.Upkeep = rules.TechTree = rules.ProductionTakesTime = false;
        rules.Policies = true;
    }

    void BuildScene() override
    {
        CreateSharedObjects();
        CreateBoardScene(CreateBattlePanels);
    }

    // What the store would offer: a priced kind of the buyer's country.
    static Unit Offer(const QString& p_name, int p_price)
    {
        Unit kind;
        kind.Name = p_name;
        kind.Country = Countries::kNaziGermany;
        kind.Type = UnitType::kInfantry;
        kind.FilterType = UnitFilter::kInfantry;
        // Cost and CustomCost are set alike, as are the base and current maxima below, so the
        // offer gives the same figure whichever of the two is read.
        kind.Cost = kind.CustomCost = p_price;
        kind.MaxHP = kind.BaseMaxHP = 100;
        kind.MaxMP = kind.BaseMaxMP = 3;
        kind.MaxAutonomy = kind.BaseMaxAutonomy = 40;
        kind.MaxAmmo = 8;
        kind.Lvl = 1;
        return kind;
    }

    static void Adopt(Player& p_side, Policies::Type p_policy)
    {
        p_side.ListActivePolicies.push_back(std::make_shared<Policy>());
        p_side.ListActivePolicies.back()->Type = p_policy;
    }

    void ListenForToasts()
    {
        // ModelEvents outlives the test. With _listener as the context object Qt drops the
        // connection when the fixture goes, so a later toast cannot reach a destroyed _toast.
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &_listener,
                         [this](const QString& p_text) { _toast = p_text; });
    }

    Player* italy;
    Player* hungary;
    QString _toast;
    // Declared after _toast and so destroyed before it, which ends the connection while the string
    // is still there.
    QObject _listener;
};

// The old unit is a veteran, whose training is never charged for again.
TEST_F(Refit, ThePriceIsTheDifferenceAndModernizationTakesAQuarterOffACost)
{
    // The policy takes its quarter off the difference and not off the new price, and the result is
    // cut to a whole number: 301 - 100 = 201, three quarters are 150.75, so 150. A difference of 1
    // thus becomes 0. A refit into something cheaper pays back 80 with or without the policy.
    const struct {
        int old;
        int new_;
        bool isModernizing;
        int price;
    } cases[] = {
        {100, 301, false, 201}, {100, 301, true, 150}, {100, 102, true, 1},    {100, 101, true, 0},
        {100, 100, true, 0},    {180, 100, true, -80}, {180, 100, false, -80},
    };
    Unit& old = AddReserve(*germany);
    old.IsEliteUnit = true;
    StartBattle();
    for (const auto& c : cases) {
        // Clears what the last case adopted, or the policy would carry over into cases without it.
        germany->ListActivePolicies.clear();
        if (c.isModernizing)
            Adopt(*germany, Policies::Efficient_modernization);
        old.CustomCost = c.old;
        EXPECT_EQ(UpgradePrice(old, Offer("Grenadiers", c.new_)), c.price) << c.old << " into " << c.new_;
    }
}

TEST_F(Refit, ARefitKeepsTheShareOfStrengthAndVeteransTrainUp)
{
    // Strength keeps its share of the maximum, rounded down: 30 of 50 into a kind of 60 gives 30 *
    // 60 / 50 = 36, and 59 of 100 into a kind of 10 gives 5.9, so 5. A unit at full strength is
    // compared with its own maximum after the refit. A veteran offer must bring the unit to at
    // least level 3.
    const struct {
        int hitPoints;
        int most;
        int newMost;
        bool isVeteran;
        int level;
        int left; // -1 for full strength
    } cases[] = {
        {30, 50, 60, false, 1, 36}, {50, 50, 60, false, 1, -1}, {59, 100, 10, false, 1, 5},
        {30, 50, 60, true, 3, 36},  {50, 50, 60, true, 3, -1},
    };
    std::vector<Unit*> units;
    // One unit for each case, since a refit changes its unit for good.
    for ([[maybe_unused]] const auto& c : cases)
        units.push_back(&AddReserve(*germany));
    StartBattle();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        Unit& unit = *units[i];
        unit.CurrHP = c.hitPoints;
        unit.MaxHP = unit.BaseMaxHP = c.most;
        unit.CustomCost = 100;
        Unit into = Offer("Grenadiers", 150);
        into.MaxHP = into.BaseMaxHP = c.newMost;
        into.IsEliteUnit = c.isVeteran;
        // Read again for each case, because every refit takes 150 - 100 = 50 from the same purse.
        const int funds = germany->MoneyAmount;
        UpgradeUnit(unit.shared_from_this(), into, {});

        EXPECT_EQ(unit.Name, "Grenadiers");
        EXPECT_GE(unit.Lvl, c.level) << i;
        EXPECT_EQ(unit.CurrHP, c.left < 0 ? unit.MaxHP : c.left) << i;
        EXPECT_EQ(unit.CurrAmmo, 8) << i;
        EXPECT_EQ(germany->MoneyAmount, funds - 50) << i;
        // The refit uses up the turn: the unit stays in the reserve, counts as moved and has no
        // action points.
        EXPECT_TRUE(unit.IsReserve && unit.HasMoved && unit.ActionPoints == 0) << i;
    }
}

TEST_F(Refit, ARefitIntoAnotherCategoryRenumbersTheUnit)
{
    Unit& first = AddReserve(*germany);
    Unit& second = AddReserve(*germany);
    Unit& third = AddReserve(*germany);
    StartBattle();
    // Units of one category are numbered in the order they come: 1, 2, 3.
    ASSERT_EQ(third.CategoryID, 3);

    UpgradeUnit(second.shared_from_this(), Offer("Fusiliers", 100), {});
    EXPECT_EQ(second.CategoryID, 2) << "the same category keeps the number";
    Unit cavalry = Offer("Cossacks", 100);
    cavalry.IsCavalry = true;
    UpgradeUnit(third.shared_from_this(), cavalry, {});
    // Numbers run separately for each category, so the third of the infantry becomes number 1 of
    // the cavalry while the first of the infantry keeps its own 1.
    EXPECT_EQ(third.CategoryID, 1) << "the first of the cavalry";
    EXPECT_EQ(first.CategoryID, 1);
    // The refit changes the unit in place: the player's list holds the same object, once.
    EXPECT_TRUE(std::ranges::count(germany->ListOfUnits, third.shared_from_this()) == 1);
}

// The unit stands on (3, 1); the workshop, if any, on the neighbouring (4, 1).
TEST_F(Refit, ABoardUnitIsRefittedOnlyNearTheRightWorkshop)
{
    // The order matters: the value is used as an index into the kinds table below, so a new
    // workshop needs its entry there at the same place.
    enum class Workshop { None, Village, Town, City, SmallHarbour, BigHarbour, Factory, Airport, Reinforcement };
    // A null refusal means the refit is allowed. What the unit is to become decides which workshop
    // will do: with an armour of 30 a factory or a city serves but a town does not, while an
    // infantry kind named Garrison is content with a village or small harbour, where Rifles need a
    // town or a big harbour.
    const struct {
        const char* what;
        QLatin1StringView type;
        QLatin1StringView newFilter;
        QString newName;
        int16_t newArmour;
        Workshop workshop;
        const char* refusal;
    } cases[] = {
        {"plane at an airfield", UnitType::kPlane, UnitFilter::kFighter, "Fighter", 0, Workshop::Airport, nullptr},
        {"plane at reinforcements", UnitType::kPlane, UnitFilter::kFighter, "Fighter", 0, Workshop::Reinforcement,
         nullptr},
        {"plane in a city", UnitType::kPlane, UnitFilter::kFighter, "Fighter", 0, Workshop::City,
         "info-cannot upgrade plane"},
        {"ship in a small harbour", UnitType::kBoat, UnitFilter::kBoat, "Sloop", 0, Workshop::SmallHarbour, nullptr},
        {"ship in a city", UnitType::kBoat, UnitFilter::kBoat, "Sloop", 0, Workshop::City, "info-cannot upgrade ship"},
        {"heavy in a factory", UnitType::kInfantry, UnitFilter::kInfantry, "Armoured", 30, Workshop::Factory, nullptr},
        {"heavy in a city", UnitType::kInfantry, UnitFilter::kInfantry, "Armoured", 30, Workshop::City, nullptr},
        {"heavy in a town", UnitType::kInfantry, UnitFilter::kInfantry, "Armoured", 30, Workshop::Town,
         "info-cannot upgrade heavy"},
        {"garrison in a village", UnitType::kInfantry, UnitFilter::kInfantry, "Garrison", 0, Workshop::Village,
         nullptr},
        {"garrison in a small harbour", UnitType::kInfantry, UnitFilter::kInfantry, "Garrison", 0,
         Workshop::SmallHarbour, nullptr},
        {"garrison in the open", UnitType::kInfantry, UnitFilter::kInfantry, "Garrison", 0, Workshop::None,
         "info-cannot upgrade regular"},
        {"regular in a town", UnitType::kInfantry, UnitFilter::kInfantry, "Rifles", 0, Workshop::Town, nullptr},
        {"regular in a big harbour", UnitType::kInfantry, UnitFilter::kInfantry, "Rifles", 0, Workshop::BigHarbour,
         nullptr},
        {"regular in a village", UnitType::kInfantry, UnitFilter::kInfantry, "Rifles", 0, Workshop::Village,
         "info-cannot upgrade regular"},
        {"regular in a small harbour", UnitType::kInfantry, UnitFilter::kInfantry, "Rifles", 0, Workshop::SmallHarbour,
         "info-cannot upgrade regular"},
    };
    Unit& soldier = AddUnit(*germany, 3, 1);
    // On the same hex as the soldier, so both have the same workshop beside them.
    Unit& pilot = AddUnit(*germany, 3, 1, UnitType::kPlane, UnitFilter::kFighter);
    StartBattle();
    ListenForToasts();
    Tile& workshop = At(4, 1);
    const auto make = [&workshop, this](Workshop p_kind) {
        // Village, town and city share one tile type and differ only by name, and so do the two
        // harbours. None and Reinforcement are both a plain, told apart by the flag set below.
        const std::pair<TileTypes, const char*> kinds[] = {
            {TileTypes::PLAIN, "Plain"},     {TileTypes::CITY, "Village"},          {TileTypes::CITY, "Town"},
            {TileTypes::CITY, "City"},       {TileTypes::HARBOUR, "Small harbour"}, {TileTypes::HARBOUR, "Big harbour"},
            {TileTypes::FACTORY, "Factory"}, {TileTypes::AIRPORT, "Airport"},       {TileTypes::PLAIN, "Plain"},
        };
        std::tie(workshop.enumType, workshop.Name) = kinds[int(p_kind)];
        workshop.ownerPlayer = germany;
        // Written in every case, true or false, so the flag cannot linger on the hex after the
        // reinforcement case.
        workshop.IsReinforcementTile = p_kind == Workshop::Reinforcement;
    };
    for (const auto& c : cases) {
        make(c.workshop);
        Unit into = Offer(c.newName, 100);
        into.FilterType = c.newFilter;
        into.Armour = c.newArmour;
        // Emptied first, so that an allowed refit has to leave it empty and a refusal has to bring
        // its own message.
        _toast.clear();
        Unit& old = c.type == UnitType::kPlane ? pilot : soldier;
        EXPECT_EQ(CheckUpgrade(old, into), c.refusal == nullptr) << c.what;
        EXPECT_EQ(_toast, c.refusal ? LocalizationManager::Translate(c.refusal) : "") << c.what;

        // From the reserve the surroundings do not count, so even the cases just refused must
        // pass. The flag is put back because the same two units serve all cases.
        old.IsReserve = true;
        EXPECT_TRUE(CheckUpgrade(old, into)) << c.what << ", from the reserve";
        old.IsReserve = false;
    }
}

TEST_F(Refit, ADisbandedUnitRefundsByItsServiceAndStrength)
{
    // An unused unit returns its full 301. One that has moved, gained experience at the first
    // level or lost strength returns half, 150.5 cut to 150. Strength then scales it as well: 5 of
    // 10 makes 75. Manpower goes by strength alone, so there 5000 becomes 2500. With a maximum of
    // 0 there is no share to work out, and the refund is whole.
    const struct {
        const char* what;
        int16_t hitPoints;
        int16_t most;
        int moves;
        int xp;
        int level;
        int money;
        int manpower;
    } cases[] = {
        {"fresh", 10, 10, 0, 0, 1, 301, 5000},
        {"at half strength", 5, 10, 0, 0, 1, 75, 2500},
        {"of no strength at all", 0, 0, 0, 0, 1, 301, 5000},
        {"promoted, never moved", 10, 10, 0, 50, 2, 301, 5000},
        {"with experience at the first level", 10, 10, 0, 1, 1, 150, 5000},
        {"moved once", 10, 10, 1, 0, 1, 150, 5000},
    };
    std::vector<Unit*> units;
    for ([[maybe_unused]] const auto& c : cases)
        units.push_back(&AddReserve(*germany));
    Unit& goal = AddReserve(*germany);
    // A unit that a victory condition depends on; it must outlast the others.
    goal.IsKillGoal = true;
    rules.Manpower = true;
    At(0, 0).Manpower = 1000000;
    StartBattle();
    ReservePanelGO& reserve = *ReservePanelGO::instance;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        Unit& unit = *units[i];
        unit.Cost = 301;
        unit.manpowerCost = 5000;
        unit.CurrHP = c.hitPoints;
        unit.MaxHP = c.most;
        unit.NumberOfTimesTheUnitMoved = c.moves;
        unit.XP = c.xp;
        unit.Lvl = c.level;
        // Taken before each disbanding, so that a case is measured by what it adds and not by the
        // sum so far.
        const int funds = germany->MoneyAmount;
        const int people = germany->ManpowerAvailable;
        reserve.DisbandUnit(unit.ID);
        EXPECT_EQ(germany->MoneyAmount - funds, c.money) << c.what;
        EXPECT_EQ(germany->ManpowerAvailable - people, c.manpower) << c.what;
    }
    // Only the kill goal is left. Asking to disband it must change neither the list nor the funds.
    EXPECT_EQ(germany->ListOfUnits.size(), 1u);

    const int funds = germany->MoneyAmount;
    reserve.DisbandUnit(goal.ID);
    EXPECT_EQ(germany->ListOfUnits.size(), 1u) << "a victory condition stays";
    EXPECT_EQ(germany->MoneyAmount, funds);
}

TEST_F(Refit, AUnitGoesOnlyToSidesAtPeaceAndWithRoomForIt)
{
    Unit& unit = AddReserve(*germany);
    unit.IsCoreUnit = true;
    StartBattle();
    ReservePanelGO& reserve = *ReservePanelGO::instance;
    ReceiverChoice& choice = *ReceiverChoice::instance;
    reserve.ManageTransferPanel(unit.ID);
    ASSERT_TRUE(choice.IsShown());
    QStringList offered;
    // Has ends the loop at the first missing row, so the whole offer is read and an extra side
    // would show.
    for (int row = 0; choice.receivers.Has(row); ++row)
        offered << choice.receivers[row].name;
    // Poland is at war with Germany and is left out, while neutral Hungary is offered beside the
    // ally. Italy comes first, which is why Choose(0) below means Italy.
    EXPECT_EQ(offered, QStringList({italy->Name, hungary->Name}));

    // No room for any core unit, and this is one. The choice is still offered, and the refusal
    // comes when it is made; the unit stays where it was.
    CurrentMap().BaseCoreUnitValue = 0;
    choice.Choose(0);
    EXPECT_EQ(unit.OwnerPlayer, germany) << "Italy has no room for another core unit";
    EXPECT_TRUE(italy->ListOfUnits.empty());

    CurrentMap().BaseCoreUnitValue = 5;
    // The panel is opened again for the second try, now that the limit of 5 leaves room.
    reserve.ManageTransferPanel(unit.ID);
    choice.Choose(0);
    EXPECT_EQ(unit.OwnerPlayer, italy);
    // It changes hands without leaving the reserve.
    EXPECT_TRUE(unit.IsReserve);
    EXPECT_TRUE(germany->ListOfUnits.empty());

    for (Player* side : {italy, hungary})
        germany->AddWarWith(*side, false, false);
    // Brings the current players' relations up to date with the wars just declared, before the
    // panel works out whom to offer.
    MapGO::RefreshAlliancesAndWarsForCurrentPlayers();
    // A new unit, since the first now belongs to Italy. With all three other sides at war with
    // Germany the panel does not open at all.
    reserve.ManageTransferPanel(AddReserve(*germany).ID);
    EXPECT_FALSE(choice.IsShown()) << "nobody left to give it to";
}
} // namespace
