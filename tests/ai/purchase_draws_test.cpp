/*
 * Pins down the two draws behind a computer's purchase: the kind that AI::DrawKind names for a
 * roll, and how readily AI::PickByOdds takes a candidate. Both parts fill in an AI's fields by
 * hand and seed the shared Random before each call. The first walks through tables of roll bounds;
 * the second replays each seed in a SeededRandom of its own and compares the outcome and the draws
 * used up. Both rely on Random and SeededRandom giving the same sequence for a seed.
 */
#include "ai/ai.h"
#include "engine/random.h"
#include "model/countries.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "model/unit_kinds.h"

#include <gtest/gtest.h>

#include <functional>

namespace F = UnitFilter;
using namespace Countries;

// The kind the computer draws for each roll of 0 to 99, era by era. A major power is used so that no second draw
// decides, and each row is written as the rule reads.
class KindDrawTable : public testing::Test {
protected:
    struct Row {
        // The last roll of the row, itself included; the first is one past the previous row's. A
        // row {20, kArtillery} after {10, kAntitank} covers the ten rolls from 11 to 20.
        int last;
        QLatin1StringView kind;
    };

    // Lacking everything that it could buy, against planes and tanks, with nothing in the air.
    void Outnumbered(int p_year, bool p_isNavalPower)
    {
        AI& ai = Fresh();
        ai._currYear = p_year;
        ai._isNavalPower = p_isNavalPower;
        ai._hasAA = ai._hasAT = ai._hasArtillery = ai._hasTanks = ai._hasShips = ai._hasFighters = true;
        ai._hasAirport = ai._hasHarbour = ai._ownsEngineers = true;
        // One of each is enough to make planes and tanks present; the tables do not test larger
        // numbers.
        ai._numberOfEnemyPlanes = ai._numberOfEnemyTanks = 1;
        ai._numberOfOurInfantry = 5;
    }

    // Winning, with one fighter, no enemy in sight and every plane on offer.
    void Winning(int p_year)
    {
        AI& ai = Fresh();
        ai._currYear = p_year;
        // The harbour, the ships and the engineers stay unset, which is why the tables for this
        // situation have no boats and no buildings.
        ai._areWeWinning = true;
        ai._hasFighters = ai._hasCAS = ai._hasStrategicBombers = ai._hasAirport = true;
        ai._hasTanks = ai._hasArtillery = true;
        ai._numberOfOurFighters = ai._numberOfOurPlanes = 1;
        ai._numberOfOurInfantry = 5;
        // Given directly, not worked out from the counts above, so changing those does not change
        // the ratio.
        ai._ourPlanesToGroundUnitsRatio = 0.1f;
    }

    // A seed whose first draw of a hundred is the roll.
    static int SeedFor(int p_roll)
    {
        // Tries seeds from 0 upwards. A roll outside 0 to 99 would never match and the loop would
        // not end.
        for (int seed = 0;; ++seed)
            if (SeededRandom(seed).Range(0, 100) == p_roll)
                return seed;
    }

    void ExpectRows(std::initializer_list<Row> p_rows)
    {
        // Carried over from row to row, so the rows must be in rising order: one whose bound is
        // not above the previous bound would be passed over without a check.
        int roll = 0;
        for (const Row& row : p_rows)
            for (; roll <= row.last; ++roll) {
                // DrawKind uses the shared Random, so the seed has to be set just before each call
                // for its first draw to be the wanted roll.
                Random::Seed(SeedFor(roll));
                EXPECT_EQ(_ai->DrawKind(), row.kind) << "roll " << roll;
            }
        // Proves that the rows reached 99 and no further; a forgotten last row shows up here and
        // not as rolls left untested.
        ASSERT_EQ(roll, 100);
    }

    // Destroys the AI of the previous situation and builds another, so no flag carries over when a
    // test sets up two in turn. A reference from an earlier call is dead after this one.
    AI& Fresh() { return _ai.emplace(); }

    std::optional<AI> _ai;
};

TEST_F(KindDrawTable, WorldWarsOutnumbered)
{
    Outnumbered(1941, false);
    ExpectRows({{5, F::kAA},
                {10, F::kAntitank},
                {20, F::kArtillery},
                {25, F::kFighter},
                {35, F::kAA},
                {40, F::kBuilding},
                {50, F::kTank},
                {55, F::kBoat},
                {99, F::kInfantry}});
    // Only the boats and the infantry after them differ from the table above: a naval power gives
    // boats 20 rolls, 51 to 70, where the other gives them 5.
    Outnumbered(1900, true);
    ExpectRows({{5, F::kAA},
                {10, F::kAntitank},
                {20, F::kArtillery},
                {25, F::kFighter},
                {35, F::kAA},
                {40, F::kBuilding},
                {50, F::kTank},
                {70, F::kBoat},
                {99, F::kInfantry}});
}

TEST_F(KindDrawTable, WorldWarsWinning)
{
    // The last year of this era in the tests; 1951 already draws by the Cold War rows.
    Winning(1950);
    ExpectRows({{5, F::kFighter},
                {10, F::kTank},
                {20, F::kArtillery},
                {25, F::kFighter},
                {30, F::kCAS},
                {35, F::kBomber},
                {40, F::kInfantry},
                {50, F::kTank},
                {55, F::kArtillery},
                {99, F::kInfantry}});
}

TEST_F(KindDrawTable, ColdWar)
{
    // The last four rolls, 96 to 99, expect a default-constructed view, so no kind of unit is
    // named for them.
    Outnumbered(1951, false);
    ExpectRows({{35, F::kInfantry},
                {50, F::kTank},
                {55, F::kBoat},
                {65, F::kArtillery},
                {70, F::kAA},
                {75, F::kAntitank},
                {85, F::kAA},
                {90, F::kFighter},
                {95, F::kBuilding},
                {99, {}}});
    // Boats double from five rolls to ten, and the artillery after them shrinks from ten to five;
    // all later rows stay where they were.
    Outnumbered(1960, true);
    ExpectRows({{35, F::kInfantry},
                {50, F::kTank},
                {60, F::kBoat},
                {65, F::kArtillery},
                {70, F::kAA},
                {75, F::kAntitank},
                {85, F::kAA},
                {90, F::kFighter},
                {95, F::kBuilding},
                {99, {}}});
    Winning(1960);
    ExpectRows({{35, F::kInfantry},
                {50, F::kTank},
                {65, F::kArtillery},
                {70, F::kFighter},
                {75, F::kTank},
                {80, F::kCAS},
                {85, F::kBomber},
                {90, F::kFighter},
                {95, F::kInfantry},
                {99, {}}});
}

TEST_F(KindDrawTable, AgeOfMuskets)
{
    // The year before the 1900 table, so the two together fix where the eras meet.
    Outnumbered(1899, false);
    ExpectRows({{60, F::kInfantry}, {75, F::kTank}, {85, F::kBoat}, {90, F::kBuilding}, {99, F::kArtillery}});
    // Without harbour or engineers, artillery takes the rolls 76 to 85 that boats had, and
    // infantry the 86 to 90 of buildings.
    Winning(1850);
    ExpectRows({{60, F::kInfantry}, {75, F::kTank}, {85, F::kArtillery}, {90, F::kInfantry}, {99, F::kArtillery}});
}

// How readily the computer takes a candidate of the drawn kind: one time in so many, never or always, over up to 50
// passes. A German surface ship under historical focus first has to pass a draw of two.
class PurchaseOddsTable : public testing::Test {
protected:
    // Both markers lie outside the real odds, which are positive: odds of n mean that a draw from
    // 0 to n - 1 must come out as 0. Expect handles the two before it draws, so neither uses up a
    // number.
    static constexpr int kNever = 0;
    static constexpr int kAlways = -1;
    static constexpr int kPasses = 50;

    struct Situation {
        // The values here are the common ground of all cases, and a case names only what it
        // changes. Designated initializers must keep the order of these fields.
        QLatin1StringView country = kNaziGermany;
        DateTime date = DateTime(1941, 6, 1);
        int difficulty = Difficulty::kNormal;
        bool historicalFocus = false;
        bool europe = false;
        int enemySubmarines = 0;
        int enemyHeavyBombers = 0;
        int enemyTanks = 0;
        int ourEngineers = 0;
        int ourInfantry = 0;
        int ourPlanes = 0;
        bool balloonsOnOffer = false;
        bool newATinfantryOnOffer = false;
    };

    struct Case {
        const char* what;
        // Changes the plain rifleman that Expect prepares. It is a std::function because the
        // helpers below return lambdas that capture their arguments.
        std::function<void(Unit&)> kind;
        int odds;
        Situation situation = {};
        // For a ship that must first pass a draw of two in each pass, before its own odds are
        // drawn.
        bool halvedFirst = false;
    };

    static std::function<void(Unit&)> Boat(
        const char* p_name, std::function<void(Unit&)> p_more = [](Unit&) {})
    {
        // p_more runs last, so it can add flags or override what is set here. The name is kept as
        // a pointer, which suits the string literals that the cases pass.
        return [p_name, p_more](Unit& p_unit) {
            p_unit.Name = p_name;
            p_unit.Type = UnitType::kBoat;
            p_unit.FilterType = F::kBoat;
            p_more(p_unit);
        };
    }

    static std::function<void(Unit&)> Named(const char* p_name)
    {
        // Leaves everything else as Expect prepared it: infantry with three moves.
        return [p_name](Unit& p_unit) { p_unit.Name = p_name; };
    }

    static std::function<void(Unit&)> Gun(QLatin1StringView p_filter, uint8_t p_moves)
    {
        // The type stays infantry; only the filter and the moves tell one gun from another. For
        // artillery, two moves give odds of 50, one gives 2 and none means never.
        return [p_filter, p_moves](Unit& p_unit) {
            p_unit.FilterType = p_filter;
            p_unit.MaxMP = p_moves;
        };
    }

    // Set up where it is bought.
    static std::function<void(Unit&)> Fixed(std::function<void(Unit&)> p_more)
    {
        // The moves are cleared first, so that p_more still has the last word.
        return [p_more](Unit& p_unit) {
            p_unit.MaxMP = 0;
            p_more(p_unit);
        };
    }

    static void Recon(Unit& p_unit)
    {
        // The filter stays infantry, as the cases tell a recon plane by its type and flag.
        p_unit.Type = UnitType::kPlane;
        p_unit.IsRecon = true;
    }

    void Place(const Situation& p_s)
    {
        // A new AI for each case, so that nothing set for one reaches the next. The year is taken
        // from the date, which keeps the two in step.
        AI& ai = _ai.emplace();
        ai._currPlayerCountry = p_s.country;
        ai._currDate = p_s.date;
        ai._currYear = p_s.date.Year();
        ai._difficultyLevel = p_s.difficulty;
        ai._isHistoricalFocusON = p_s.historicalFocus;
        ai._isEuropeScenario = p_s.europe;
        // The same for all cases, so the destroyer among submarines is tested with one destroyer
        // already ours against one enemy submarine.
        ai._numberOfOurDestroyers = 1;
        ai._numberOfEnemySubmarines = p_s.enemySubmarines;
        ai._numberOfEnemyHeavyBombers = p_s.enemyHeavyBombers;
        ai._numberOfEnemyTanks = p_s.enemyTanks;
        ai._numberOfOurEngineers = p_s.ourEngineers;
        ai._numberOfOurInfantry = p_s.ourInfantry;
        ai._numberOfOurPlanes = p_s.ourPlanes;
        ai._hasBarrageBalloons = p_s.balloonsOnOffer;
        ai._hasATinfantry43 = p_s.newATinfantryOnOffer;
    }

    // Compares, seed by seed, whether the candidate is taken and how many draws the pick used.
    void Expect(const Case& p_case)
    {
        // The AI comes first, then a plain rifleman of the side's own country, and only then the
        // case's changes. A case that sets no country is therefore never foreign.
        Place(p_case.situation);
        auto kind = std::make_shared<Unit>();
        kind->Name = "Riflemen";
        kind->Country = p_case.situation.country;
        kind->Type = UnitType::kInfantry;
        kind->FilterType = F::kInfantry;
        kind->MaxMP = 3;
        p_case.kind(*kind);
        // The sole candidate, so a null answer from the pick means that this one was refused.
        _ai->_unitsToChooseFromStore = {kind};
        Player side;
        side.MoneyAmount = 1000;
        TurnState::currPlayer = &side;
        // The view passed to PickByOdds does not own its characters; these bytes hold them for the
        // whole loop.
        const QByteArray filter = kind->FilterType.toLatin1();
        int taken = 0;
        for (int seed = 0; seed < 300; ++seed) {
            Random::Seed(seed);
            const bool isTaken = _ai->PickByOdds(QLatin1StringView(filter)) != nullptr;
            // Shows where the pick left the shared Random. Had it drawn once more or once less
            // than the model below, this next number would almost surely differ from the model's,
            // as it comes from a range of over a billion.
            const int after = Random::Range(0, 1 << 30);
            SeededRandom draws(seed);
            bool expected = false;
            // The rule in miniature. With odds of 4 and draws of 3, 1 and 0, the candidate is
            // taken in the third pass after three numbers, and the fourth is the one compared
            // below. A halved pass that draws 0 ends after one number, and one that draws 1 goes
            // on to the odds.
            for (int pass = 0; pass < kPasses && !expected; ++pass) {
                if (p_case.halvedFirst && draws.Range(0, 2) == 0)
                    continue;
                expected = p_case.odds == kAlways || (p_case.odds != kNever && draws.Range(0, p_case.odds) == 0);
            }
            taken += isTaken;
            EXPECT_EQ(isTaken, expected) << p_case.what << ", seed " << seed;
            ASSERT_EQ(after, draws.Range(0, 1 << 30)) << p_case.what << ": other draws than expected, seed " << seed;
        }
        TurnState::currPlayer = nullptr;
        // Guards against a case that passes because nothing ever happens. Even at one in 500,
        // fifty passes succeed for about one seed in ten, so some 28 of the 300 seeds should take
        // the candidate.
        EXPECT_EQ(taken > 0, p_case.odds != kNever) << p_case.what;
    }

    std::optional<AI> _ai;
};

TEST_F(PurchaseOddsTable, TheFirstMatchingRowSetsTheDraw)
{
    // Italian ships for the default German side; each of these also matches a row for our own
    // ships, so the foreign rule has to come first.
    const auto foreign = [](const char* p_name) { return Boat(p_name, [](Unit& p_unit) { p_unit.Country = kItaly; }); };
    const Situation submarinesAbout{.enemySubmarines = 1};
    const Situation focus{.historicalFocus = true};
    // Many cases come in pairs on either side of a limit: 19 or 20 infantry for one engineer, the
    // last day of 1940 or June 1941 for foreign riflemen, the last day of May or the first of June
    // 1944 for the marines. Others give one kind in two situations: the heavy cruiser is never
    // taken with submarines about, but at one in 8 without them. Under historical focus the German
    // cruiser keeps its 8 behind a draw of two, which makes one in 16 per pass, while the
    // submarine is not halved.
    const Case cases[] = {
        {"an override",
         [](Unit& p_unit) {
             // Both set on purpose: a commander alone has odds of 500, so getting 7 shows that the
             // override is looked at first.
             p_unit.AIPurchaseChanceOverride = 7;
             p_unit.IsCommander = true;
         },
         7},
        {"a commander", [](Unit& p_unit) { p_unit.IsCommander = true; }, 500},
        {"a foreign armoured train",
         [](Unit& p_unit) {
             p_unit.IsArmouredTrain = true;
             p_unit.Country = kItaly;
         },
         100},
        {"a foreign battleship", foreign("Battleship"), kNever},
        {"a foreign carrier",
         Boat("Carrier",
              [](Unit& p_unit) {
                  // Also a carrier, which would have odds of 10 if it were our own.
                  p_unit.IsCarrier = true;
                  p_unit.Country = kItaly;
              }),
         kNever},
        {"a foreign destroyer", foreign("Destroyer"), 30},
        {"foreign riflemen for an exile from 1941",
         [](Unit& p_unit) { p_unit.Country = kItaly; },
         3,
         {.country = kPoland}},
        {"foreign riflemen from 1941", [](Unit& p_unit) { p_unit.Country = kItaly; }, 10},
        {"foreign riflemen before 1941",
         [](Unit& p_unit) { p_unit.Country = kItaly; },
         15,
         {.date = DateTime(1940, 12, 31)}},
        {"a prototype", [](Unit& p_unit) { p_unit.IsPrototype = true; }, 20},
        {"an auxiliary among submarines", Boat("Aux cruiser"), 10, submarinesAbout},
        {"a destroyer among submarines", Boat("Destroyer", [](Unit& p_unit) { p_unit.IsDestroyer = true; }), kAlways,
         submarinesAbout},
        {"a cruiser among submarines", Boat("Heavy cruiser"), kNever, submarinesAbout},
        {"a convoy", Boat("Convoy", [](Unit& p_unit) { p_unit.IsConvoy = true; }), 50},
        {"a carrier", Boat("Carrier", [](Unit& p_unit) { p_unit.IsCarrier = true; }), 10},
        {"an auxiliary", Boat("Aux cruiser"), 30},
        {"a dreadnought", Boat("Dreadnought"), 10},
        {"a battlecruiser", Boat("Battlecruiser"), 10},
        {"a heavy cruiser", Boat("Heavy cruiser"), 8},
        {"a light cruiser", Boat("Light cruiser"), 5},
        {"a coastal boat", Boat("Coastal boat"), 150},
        {"any other boat", Boat("Destroyer"), 4},
        {"a German cruiser under historical focus", Boat("Heavy cruiser"), 8, focus, true},
        {"a German submarine under historical focus", Boat("U-boat", [](Unit& p_unit) { p_unit.IsSubmarine = true; }),
         4, focus},
        {"a self-propelled gun", Gun(F::kArtillery, 2), 50},
        {"a towed gun", Gun(F::kArtillery, 1), 2},
        {"a fixed gun", Gun(F::kArtillery, 0), kNever},
        {"a fixed anti-tank gun", Gun(F::kAntitank, 0), 2},
        {"a mobile flak", Gun(F::kAA, 2), 50},
        {"a bunker", Fixed(Named("Bunker")), 20},
        {"a pontoon bridge", Fixed([](Unit& p_unit) { p_unit.IsPontoonBridge = true; }), kAlways},
        {"an armour obstacle", Fixed([](Unit& p_unit) { p_unit.IsArmourObstacle = true; }), 30},
        {"balloons with no heavy bombers about", Fixed(Named("Ballons")), kNever, {.balloonsOnOffer = true}},
        {"balloons against heavy bombers",
         Fixed(Named("Ballons")),
         kAlways,
         {.enemyHeavyBombers = 1, .balloonsOnOffer = true}},
        {"more engineers than the infantry needs",
         [](Unit& p_unit) { p_unit.IsEngineers = true; },
         kNever,
         {.ourEngineers = 1, .ourInfantry = 19}},
        {"engineers for twenty riflemen",
         [](Unit& p_unit) { p_unit.IsEngineers = true; },
         5,
         {.ourEngineers = 1, .ourInfantry = 20}},
        {"a recon plane outnumbered", Recon, kNever},
        {"a recon plane", Recon, 50, {.ourPlanes = 1}},
        {"conscripts at normal", Named("Conscript"), 20},
        {"conscripts at easy", Named("Conscript"), 5, {.difficulty = Difficulty::kEasy}},
        {"cavalry in 1940", [](Unit& p_unit) { p_unit.IsCavalry = true; }, 50, {.date = DateTime(1940, 1, 1)}},
        {"cavalry in 1939", [](Unit& p_unit) { p_unit.IsCavalry = true; }, 25, {.date = DateTime(1939, 12, 31)}},
        {"cavalry in 1938", [](Unit& p_unit) { p_unit.IsCavalry = true; }, 15, {.date = DateTime(1938, 6, 1)}},
        {"the NKVD", Named("Nkvd troops"), 16},
        {"rangers", Named("Rangers"), 15},
        {"commandos", Named("Army Commando"), 15},
        {"British marines before Normandy in Europe",
         Named("Royal Marines"),
         kNever,
         {.country = kGreatBritain, .date = DateTime(1944, 5, 31), .europe = true}},
        {"British marines from Normandy",
         Named("Royal Marines"),
         15,
         {.country = kGreatBritain, .date = DateTime(1944, 6, 1), .europe = true}},
        {"flamethrowers", [](Unit& p_unit) { p_unit.HasFlamethrower = true; }, 15},
        {"AT infantry against no tanks", Named("AT infantry"), kNever},
        {"AT infantry against tanks", Named("AT infantry"), 5, {.enemyTanks = 1}},
        {"older AT infantry once the 43 is on offer",
         Named("AT infantry"),
         kNever,
         {.enemyTanks = 1, .newATinfantryOnOffer = true}},
        {"riflemen at hardcore", Named("Riflemen"), 2, {.difficulty = Difficulty::kHardcore}},
        {"riflemen at hard", Named("Riflemen"), 3, {.difficulty = Difficulty::kHard}},
        {"riflemen at normal", Named("Riflemen"), 4},
        {"riflemen at easy", Named("Riflemen"), 5, {.difficulty = Difficulty::kEasy}},
        {"a fort", [](Unit& p_unit) { p_unit.MaxMP = 0; }, kNever},
    };
    for (const Case& c : cases)
        Expect(c);
}

// Airborne troops wait for their country's first drops in the grand scenarios, then go by difficulty and focus.
TEST_F(PurchaseOddsTable, ParatroopersByDateDifficultyAndFocus)
{
    const auto paratroopers = [](Unit& p_unit) { p_unit.IsParatrooper = true; };
    // At the four named levels historical focus doubles the odds, as from 8 to 16 at normal. The
    // last row lies just beyond the hardest of them and expects 4 either way.
    const struct {
        int level;
        int withFocus;
        int withoutFocus;
    } levels[] = {{Difficulty::kHardcore, 10, 5},
                  {Difficulty::kHard, 12, 6},
                  {Difficulty::kNormal, 16, 8},
                  {Difficulty::kEasy, 20, 10},
                  {Difficulty::kHardcore + 1, 4, 4}};
    for (const auto& l : levels) {
        // The scenario is left as not European here, so the dates of first drops play no part.
        Expect({"with focus", paratroopers, l.withFocus, {.difficulty = l.level, .historicalFocus = true}});
        Expect({"without focus", paratroopers, l.withoutFocus, {.difficulty = l.level}});
    }
    // For Germany, the Soviet Union and the United States, the last day of waiting is set against
    // the day after it. Once the wait is over the odds are 8, the same as normal difficulty
    // without focus in the table above. The last case shows that the wait does not hold outside
    // the European scenario: Americans may be bought in 1942.
    const Case debuts[] = {
        {"German in 1939",
         paratroopers,
         kNever,
         {.country = kNaziGermany, .date = DateTime(1939, 12, 31), .europe = true}},
        {"German in 1940", paratroopers, 8, {.country = kNaziGermany, .date = DateTime(1940, 1, 1), .europe = true}},
        {"Soviet in 1940",
         paratroopers,
         kNever,
         {.country = kSovietUnion, .date = DateTime(1940, 12, 31), .europe = true}},
        {"Soviet in 1941", paratroopers, 8, {.country = kSovietUnion, .date = DateTime(1941, 1, 1), .europe = true}},
        {"American in May 1943",
         paratroopers,
         kNever,
         {.country = kUSA, .date = DateTime(1943, 5, 31), .europe = true}},
        {"American in June 1943", paratroopers, 8, {.country = kUSA, .date = DateTime(1943, 6, 1), .europe = true}},
        {"American in 1942 on a map of our own", paratroopers, 8, {.country = kUSA, .date = DateTime(1942, 6, 1)}},
    };
    for (const Case& c : debuts)
        Expect(c);
}
