/*
 * Decides whether the computer's current country should go to war with a given country. Standing
 * relations settle the matter first: a war already under way means yes, an alliance or a truce
 * means no. After that either a bare comparison of incomes decides, or, with the historical focus
 * on, the dated rows of a table do. Each row names a condition that Holds tests against the
 * relations of the current player and the incomes the AI has gathered, so TurnState and the
 * relation flags on the players must be up to date before the question is asked.
 */
#include "ai/ai.h"
#include "model/game_data.h"
#include "model/player.h"
#include "model/turn_state.h"

using namespace Countries;

namespace {

using Incomes = OrderedMap<const Player*, int>;

// The alliance must earn at least one and a half times what its enemies and the target earn
// together. Against 60 and 40 an income of 150 is just enough, and 149 is not.
constexpr float kRequiredSuperiority = 1.5f;

enum class Condition {
    None,
    Strength,
    // Stronger than the target and than the present enemies, though not than both together.
    EasternStrength,
    GermanyFightsThem,
    AnAllyFightsThem,
};

// A row applies to each of its targets separately, from the moment in from, which is included,
// until the moment in before, which is not.
struct WarPlan {
    QLatin1StringView attacker;
    std::vector<QLatin1StringView> targets;
    Condition condition;
    DateTime from;
    // Left empty, the row never lapses. The first Finnish row ends at 13 March 1940, so a date
    // equal to that already fails.
    std::optional<DateTime> before;
};

// Rows compare their start with >=, so adding one tick makes the given date itself fail while
// every later moment passes.
DateTime After(int p_year, int p_month, int p_day)
{
    // The tick after a real day is a real moment.
    const std::optional<DateTime> after = DateTime::FromBinary(DateTime(p_year, p_month, p_day).Ticks() + 1);
    return after.value(); // NOLINT(bugprone-unchecked-optional-access)
}

// Any one row is reason enough. A country that has no row follows Germany, if it is Germany's partner.
const WarPlan kCalendar[] = {
    {kNaziGermany, {kDenmark}, Condition::Strength, {1940, 4, 1}},
    {kNaziGermany, {kNorway}, Condition::Strength, {1940, 5, 1}},
    {kNaziGermany, {kNetherlands}, Condition::Strength, {1940, 5, 9}},
    {kNaziGermany, {kFrance, kBelgium, kLuxembourg}, Condition::Strength, {1940, 6, 1}},
    {kNaziGermany, {kGreatBritain, kCanada}, Condition::Strength, {1941, 4, 2}},
    {kNaziGermany, {kYugoslavia, kGreece}, Condition::Strength, {1941, 4, 1}},
    {kNaziGermany, {kSovietUnion}, Condition::EasternStrength, {1941, 6, 22}},
    {kNaziGermany, {kUSA}, Condition::Strength, {1941, 12, 11}},
    {kNaziGermany, {kVichyFrance}, Condition::Strength, {1942, 12, 1}},

    {kSovietUnion, {kPoland}, Condition::Strength, {1939, 9, 17}},
    {kSovietUnion, {kFinland}, Condition::Strength, {1939, 11, 30}, DateTime(1940, 3, 13)},
    {kSovietUnion, {kFinland}, Condition::Strength, After(1941, 6, 1)},
    {kSovietUnion, {kLithuania, kEstonia, kLatvia}, Condition::Strength, {1940, 6, 1}},
    {kSovietUnion, {kJapan, kManchukuo}, Condition::Strength, {1945, 8, 7}, DateTime(1960, 8, 7)},
    {kSovietUnion, {kIran}, Condition::None, {1941, 8, 25}},

    {kItaly, {kYugoslavia}, Condition::None, {1941, 4, 1}},
    {kItaly, {kGreece}, Condition::None, {1940, 10, 28}},
    {kItaly, {kSovietUnion}, Condition::GermanyFightsThem},
    {kItaly, {kVichyFrance}, Condition::Strength, {1942, 12, 1}},

    {kJapan, {kUSA, kGreatBritain, kThailand, kBritishRaj, kAustralia}, Condition::Strength, {1941, 12, 8}},
    {kJapan, {kNewZealand, kNetherlands, kPhilippines, kMongolia}, Condition::Strength, {1941, 12, 8}},
    {kJapan, {kFrance, kPortugal}, Condition::Strength, {1941, 12, 8}},

    {kGreatBritain, {kIceland}, Condition::None, After(1940, 5, 10)},
    {kGreatBritain, {kIraq}, Condition::None, After(1941, 5, 2)},
    {kGreatBritain, {kIran}, Condition::None, {1941, 8, 25}},
    {kGreatBritain, {kVichyFrance}, Condition::AnAllyFightsThem},
    {kGreatBritain, {kVichyFrance}, Condition::None, {1944, 6, 1}},

    {kUSA, {kVichyFrance}, Condition::AnAllyFightsThem},
    {kUSA, {kVichyFrance}, Condition::None, {1942, 11, 1}},
};

// The sums are wider than the int incomes they add up, so large incomes cannot overflow them.
struct Balance {
    int64_t alliance = 0;
    int64_t enemies = 0;
    int64_t target = 0;
};

// Each side goes into the first group that fits and unrelated sides are left out. The target gets
// its own group only because ShouldWeAttackPlayer has already returned for one that is at war or
// allied with us.
Balance WeighIncomes(const Incomes& p_incomes, const Player& p_target)
{
    Balance balance;
    for (const auto& [side, income] : p_incomes) {
        if (side->isAlliedWithCurrentPlayer)
            balance.alliance += income;
        else if (side->isAtWarWithCurrentPlayer)
            balance.enemies += income;
        else if (side->Country == p_target.Country)
            balance.target += income;
    }
    return balance;
}

bool Holds(Condition p_condition, const Player& p_target, const Incomes& p_incomes)
{
    const GameData& game = GameData::GetInstance();
    const Player& us = *TurnState::currPlayer;
    switch (p_condition) {
    case Condition::None: break;
    case Condition::Strength: {
        const Balance balance = WeighIncomes(p_incomes, p_target);
        // Equality passes, so the condition also holds when all three sums are zero.
        return float(balance.enemies + balance.target) * kRequiredSuperiority <= float(balance.alliance);
    }
    case Condition::EasternStrength: {
        const Balance balance = WeighIncomes(p_incomes, p_target);
        // The two comparisons are separate. An alliance of 100 against a target of 80 and enemies
        // of 70 passes here, while Strength would ask for 225.
        return balance.alliance > balance.target && balance.alliance > balance.enemies;
    }
    case Condition::GermanyFightsThem: {
        const Player* germany = game.FindPlayerByCountry(kNaziGermany);
        // Being allied with Germany is not enough: it must share our faction and already be at war
        // with the target.
        return germany && germany->isAlliedWithCurrentPlayer && germany->Faction == us.Faction &&
               germany->IsAtWarWith(p_target);
    }
    case Condition::AnAllyFightsThem:
        // Allies are kept by name, and a name that finds no player is passed over.
        return std::ranges::any_of(us.AlliedPlayers, [&](const QString& p_name) {
            const Player* ally = game.FindPlayerByName(p_name);
            return ally && ally->IsAtWarWith(p_target);
        });
    }
    // Only Condition::None gets here, since the other cases return their own answer.
    return true;
}

} // namespace

bool AI::ShouldWeAttackPlayer(const QString& p_country) const
{
    const Player* target = GameData::GetInstance().FindPlayerByCountry(p_country);
    if (!target)
        return false;
    if (target->isAtWarWithCurrentPlayer)
        return true;
    if (target->isAlliedWithCurrentPlayer || TurnState::currPlayer->HasTruceWith(*target))
        return false;

    // Binds the target and the gathered incomes, so that the branches below differ only in the
    // condition they ask for.
    const auto holds = [&](Condition p_condition) { return Holds(p_condition, *target, _dicOfPlayersAndTheirIncome); };
    if (!_isHistoricalFocusON)
        return holds(Condition::Strength);

    // The view must not be const, because a filter view can only be walked when it is mutable.
    auto plans =
        kCalendar | std::views::filter([this](const WarPlan& p_plan) { return p_plan.attacker == _currPlayerCountry; });
    // This is for countries without a single row. One that has rows, none of which names the
    // target, gets a plain no from the search below.
    if (plans.empty())
        return holds(Condition::GermanyFightsThem);
    return std::ranges::any_of(plans, [&](const WarPlan& p_plan) {
        // The condition comes last, so incomes are summed only for a row that names the target and
        // is in date.
        return Contains(p_plan.targets, p_country) && _currDate >= p_plan.from &&
               (!p_plan.before || _currDate < *p_plan.before) && holds(p_plan.condition);
    });
}
