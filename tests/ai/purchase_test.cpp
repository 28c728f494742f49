/*
 * Lets the computer player buy from a made-up list of kinds and checks what it took, how the
 * recruits were outfitted and what they cost. In both fixtures the kinds are added first, then the
 * battle is opened, and the purse is set before TakeStock().BuyReinforcements() spends it. Since
 * chance plays a part in most of these choices, such a test repeats the turn and judges the sum of
 * it. Recruits are told apart as the units beyond the former size of germany->ListOfUnits.
 */
#include "computer_turn_fixture.h"

namespace {
using namespace Countries;
namespace T = UnitType;
namespace F = UnitFilter;

enum class Outcome { Never, Plain, Horses, HorsesOrMotors, Winter };

// One kind on offer, of 100, and so much money to spare beyond its price, turn after turn. Five riflemen in the
// field make guns welcome.
struct RecruitCase {
    const char* what;
    const char* name;
    QLatin1StringView type;
    QLatin1StringView filter;
    // The two guns lie on either side of a limit: 70 still counts as light, 71 as heavy.
    int16_t hardAttack;
    int year;
    int month;
    // Money beyond the price of 100: 49 misses the horses by one, 50 pays for horses alone, and
    // 150 also covers motors at 100.
    int spare;
    QLatin1StringView country;
    Outcome outcome;
};

const RecruitCase kCases[] = {
    {"a gun short of 50 for its horses", "Field gun", T::kArtillery, F::kArtillery, 70, 1941, 6, 49, kNaziGermany,
     Outcome::Never},
    {"a light gun with 50 to spare", "Field gun", T::kArtillery, F::kArtillery, 70, 1941, 6, 50, kNaziGermany,
     Outcome::Horses},
    {"a heavy gun after 1930", "Heavy gun", T::kArtillery, F::kArtillery, 71, 1941, 6, 50, kNaziGermany,
     Outcome::Never},
    {"a heavy gun before 1930", "Heavy gun", T::kArtillery, F::kArtillery, 71, 1929, 6, 50, kNaziGermany,
     Outcome::Horses},
    {"a light gun with 150 to spare", "Field gun", T::kArtillery, F::kArtillery, 70, 1941, 6, 150, kNaziGermany,
     Outcome::HorsesOrMotors},
    {"a heavy gun with 150 to spare", "Heavy gun", T::kArtillery, F::kArtillery, 71, 1941, 6, 150, kNaziGermany,
     Outcome::Never},
    {"a gun before motors", "Field gun", T::kArtillery, F::kArtillery, 70, 1913, 6, 150, kNaziGermany, Outcome::Horses},
    {"Soviet riflemen in January", "Riflemen", T::kInfantry, F::kInfantry, 10, 1942, 1, 40, kSovietUnion,
     Outcome::Winter},
    {"German riflemen of 100 in January", "Riflemen", T::kInfantry, F::kInfantry, 10, 1942, 1, 40, kNaziGermany,
     Outcome::Plain},
};

class ComputerRecruits : public ComputerTurnFixture, public testing::WithParamInterface<RecruitCase> {};

TEST_P(ComputerRecruits, AreOutfittedByTheirKindYearAndPurse)
{
    const RecruitCase& c = GetParam();
    germany->Country = c.country;
    for (Unit* unit : {&AddUnit(*germany, 2, 0), &AddUnit(*germany, 3, 0), &AddUnit(*germany, 4, 0),
                       &AddUnit(*germany, 2, 2), &AddUnit(*germany, 3, 2)})
        unit->Country = c.country;
    Unit& kind = AddKind(c.name, 100);
    kind.Country = c.country;
    kind.Type = c.type;
    kind.FilterType = c.filter;
    kind.MaxMP = c.type == T::kInfantry ? 3 : 1;
    kind.HardDamage = c.hardAttack;
    kind.SoftDamage = 10;
    // A year to either side keeps the kind in service at the case's date, so a refusal cannot be
    // put down to its age. For 1941 the span is 1940 to 1942.
    kind.ProductionYear = int16_t(c.year - 1);
    kind.EndUseYear = int16_t(c.year + 1);
    poland->FixedIncome = 10;
    CurrentMap().Date = DateTime(c.year, c.month, 1);
    // The two January cases share this weather and differ in nothing but the country, which
    // therefore decides about the winter kit.
    CurrentMap().AllowSnowInWinter = true;
    CurrentMap().DisableWeather = false;
    // Recruits wait in the reserve, where nothing disbands them.
    rules.ProductionTakesTime = true;
    OpenBattle();

    std::vector<std::shared_ptr<Unit>> bought;
    for (int turn = 0; turn < 25; ++turn) {
        // The purse is refilled to the same sum, not added to, so savings from earlier turns
        // cannot pay for an option the case rules out. The army does grow, because recruits stay
        // in the list.
        germany->MoneyAmount = 100 + c.spare;
        const int funds = germany->MoneyAmount;
        const size_t before = germany->ListOfUnits.size();
        TakeStock().BuyReinforcements();
        int spent = 0;
        for (size_t i = before; i < germany->ListOfUnits.size(); ++i) {
            const auto& recruit = germany->ListOfUnits[i];
            ASSERT_EQ(recruit->Name, c.name);
            bought.push_back(recruit);
            // At most one kind of transport is charged on top of the 100. A light gun bought out
            // of 250 costs 150 with horses and leaves 100, or 200 with motors and leaves 50.
            // Winter kit adds nothing to the sum, so the check below also demands that it is free.
            spent += 100 + (recruit->IsHorsed ? 50 : recruit->IsMotorized ? 100 : recruit->IsMechanized ? 200 : 0);
        }
        EXPECT_EQ(funds - germany->MoneyAmount, spent) << c.what << ": the price and its options";
    }

    if (c.outcome == Outcome::Never) {
        EXPECT_TRUE(bought.empty()) << c.what;
        return;
    }
    ASSERT_FALSE(bought.empty()) << c.what;
    bool hasMotors = false;
    for (const auto& recruit : bought) {
        hasMotors |= recruit->IsMotorized;
        switch (c.outcome) {
        case Outcome::Horses:
            EXPECT_TRUE(recruit->IsHorsed && recruit->MaxMP == 4 && recruit->MaxAutonomy == 80) << c.what;
            break;
        case Outcome::HorsesOrMotors:
            // Unequal flags mean that exactly one is set, so neither a bare gun nor one with both
            // passes.
            EXPECT_NE(recruit->IsHorsed, recruit->IsMotorized) << c.what;
            EXPECT_EQ(recruit->MaxMP, recruit->IsHorsed ? 4 : 5) << c.what;
            break;
        case Outcome::Winter: EXPECT_TRUE(recruit->IsWinterSpecialized) << c.what; break;
        case Outcome::Plain:
            EXPECT_FALSE(recruit->IsWinterSpecialized) << c.what << ": too cheap for winter kit";
            EXPECT_FALSE(recruit->IsHorsed || recruit->IsMotorized || recruit->IsMechanized) << c.what;
            break;
        default: break;
        }
    }
    // A single horsed recruit proves nothing, so motors are looked for over the whole run.
    if (c.outcome == Outcome::HorsesOrMotors) {
        EXPECT_TRUE(hasMotors) << c.what << ": two times in three it is towed by a truck";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ComputerRecruits, testing::ValuesIn(kCases));
} // namespace

namespace {
// The kinds on offer, all German, in database order.
class ComputerChoice : public ComputerTurnFixture {
protected:
    static Unit& Offer(const QString& p_name, int p_cost, QLatin1StringView p_type = T::kInfantry,
                       QLatin1StringView p_filter = F::kInfantry)
    {
        Unit& kind = AddKind(p_name, p_cost);
        kind.Type = p_type;
        kind.FilterType = p_filter;
        kind.MaxMP = 3;
        kind.SoftDamage = kind.HardDamage = 10;
        // New enough not to have had its day.
        kind.ProductionYear = 1941;
        return kind;
    }

    // Bought over so many turns, by name. Each turn starts from the same army and purse.
    std::map<QString, int> BuyFor(int p_turns, int p_money)
    {
        std::map<QString, int> bought;
        for (int turn = 0; turn < p_turns; ++turn) {
            germany->MoneyAmount = p_money;
            const size_t before = germany->ListOfUnits.size();
            TakeStock().BuyReinforcements();
            // Takes the newest unit off the end until the old size is reached. The name has to be
            // counted before RemoveUnit, and the loop ends only because that call shortens the
            // list.
            while (germany->ListOfUnits.size() > before) {
                ++bought[germany->ListOfUnits.back()->Name];
                germany->RemoveUnit(*germany->ListOfUnits.back(), false);
            }
        }
        return bought;
    }

    void Open()
    {
        for (const int x : {2, 3, 4})
            AddUnit(*germany, x, 0);
        poland->FixedIncome = 10;
        rules.ProductionTakesTime = true;
        OpenBattle();
    }
};

// A unit without a supply route calls for a depot, which only engineers can run.
TEST_F(ComputerChoice, ADepotThatIsNeededIsBoughtAfterTheDearestEngineers)
{
    Offer("Riflemen", 50);
    Offer("Pioneers", 100).IsEngineers = true;
    Offer("Assault pioneers", 150).IsEngineers = true;
    Unit& depot = Offer("Depot", 80, T::kInfantry, F::kBuilding);
    depot.IsSupplyDepot = true;
    depot.MaxMP = 0;
    Open();
    AI& ai = TakeStock();
    AIState::supplyDepotNeeded = true;
    // Exactly 150 for the dearest engineers and 80 for the depot. The cheaper pioneers and the
    // depot would come to 180 and leave 50, the price of riflemen.
    germany->MoneyAmount = 230;
    ai.BuyReinforcements();
    QStringList bought;
    for (const auto& unit : germany->ListOfUnits)
        if (unit->IsReserve)
            bought << unit->Name;
    EXPECT_EQ(bought, QStringList({"Assault pioneers", "Depot"}));
}

// Among guns the computer takes a towed one far more readily than a self-propelled one, and a fixed one never.
TEST_F(ComputerChoice, GunsAreTakenByTheOddsOfTheirMobility)
{
    const std::pair<const char*, uint8_t> guns[] = {{"Self-propelled", 2}, {"Towed", 1}, {"Fixed", 0}};
    for (const auto& [name, moves] : guns) {
        Unit& gun = Offer(name, 100, T::kArtillery, F::kArtillery);
        gun.MaxMP = moves;
    }
    Open();
    // A gun of 100 leaves 60 of the 160, enough for horses at 50 but not for a second gun, so 40
    // turns bring 40 guns at most.
    std::map<QString, int> bought = BuyFor(40, 160);
    EXPECT_EQ(bought["Fixed"], 0);
    EXPECT_GT(bought["Towed"], 5);
    EXPECT_GT(bought["Towed"], 5 * bought["Self-propelled"]);
}

TEST_F(ComputerChoice, AnOverrideSetsTheOddsOfAKind)
{
    Offer("Grenadiers", 100).AIPurchaseChanceOverride = 1;
    Offer("Riflemen", 100);
    Open();
    // 150 pays for one recruit a turn, so 10 grenadiers in 10 turns means that no turn went
    // without them.
    std::map<QString, int> bought = BuyFor(10, 150);
    EXPECT_EQ(bought["Riflemen"], 0) << "one in one, and first in the list";
    EXPECT_GE(bought["Grenadiers"], 10);
}
} // namespace
