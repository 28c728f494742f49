/*
 * Adopts at most one policy a call and pays for it in high command points. PickPolicies lets
 * chance hold it back, has PolicyWishes collect what suits the situation, and draws one wish with
 * equal odds. The wishes rest on counts and flags stored in the AI object, which must be up to
 * date before the call, since nothing here works them out.
 */
#include "ai/ai.h"
#include "engine/random.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

using namespace Countries;
using enum Policies::Type;

namespace {

// The fewer points a side has, the more of these draws it must pass before it spends any.
struct Hesitation {
    int upToPoints;
    int percentToWait;
};
constexpr Hesitation kHesitations[] = {{35, 86}, {50, 71}, {75, 51}, {100, 26}};

constexpr QLatin1StringView kHighlandCountries[] = {kGreece, kYugoslavia, kTurkey};
constexpr QLatin1StringView kDesertCountries[] = {kGreatBritain, kItaly};
constexpr QLatin1StringView kNordicCountries[] = {kFinland, kNorway, kSweden};
constexpr QLatin1StringView kDictatorships[] = {Ideologies::kFascism, Ideologies::kNationalSocialism,
                                                Ideologies::kCommunism};
constexpr int kNovember = 11;

bool Hesitates(int p_points)
{
    // Every row that covers the points makes its own draw. With 80 points one draw lets 74 percent
    // through, with 60 points two leave about 36 percent, and with 30 points all four leave about
    // 1.5 percent. Above 100 points there is no waiting.
    return std::ranges::any_of(kHesitations, [=](const Hesitation& p_row) {
        return p_points <= p_row.upToPoints && Random::Range(0, 100) < p_row.percentToWait;
    });
}

} // namespace

// The policies that would suit the side as things stand, each once.
class AI::PolicyWishes {
public:
    // The groups run in the constructor's body, when the fields at the end of the class already
    // have their values.
    explicit PolicyWishes(const AI& p_ai) : _ai(p_ai)
    {
        WishForHomeFront();
        WishForTerrain();
        WishForNation();
        WishForProduction();
        WishForProtection();
        WishForDoctrine();
    }

    std::vector<std::shared_ptr<Policy>> policies;

private:
    void Wish(bool p_condition, std::initializer_list<Policies::Type> p_types)
    {
        if (!p_condition)
            return;
        for (const Policies::Type type : p_types) {
            const auto offered = std::ranges::find(Policies::GetAllPolicies(), type, &Policy::Type);
            // A type that is not on offer is skipped. One wished for twice, such as Human_wave for
            // the Soviet Union in a free game, enters once and so gains no better odds.
            if (offered != Policies::GetAllPolicies().end() && !Contains(policies, *offered))
                policies.push_back(*offered);
        }
    }

    bool HasManpowerWithin(int p_above, int p_upTo) const
    {
        const int manpower = _ai._currentAvailableManpower;
        // The lower bound is excluded and the upper included, so neighbouring bands never overlap:
        // exactly 50000 men belong to the band that ends there. Without the manpower setting no
        // band fits.
        return _ai._manpowerSettingON && manpower > p_above && manpower <= p_upTo;
    }
    // Starting from the smallest int lets zero and negative manpower count as well.
    bool HasManpowerUpTo(int p_upTo) const { return HasManpowerWithin(std::numeric_limits<int>::min(), p_upTo); }

    void WishForHomeFront()
    {
        // At 7 days a turn, turn 26 gives 182 days and turn 27 gives 189, the first to pass the
        // 185 asked for below.
        const int64_t daysAtPlay = int64_t{_map.NumberOfDaysThatGoesByPerTurn} * _ai._currentTurnCount;
        Wish(_rules.TechTree, {Military_scientists_1, Military_scientists_2});
        Wish(_rules.TechTree && _isFreeGame, {Better_scientists});
        Wish(_ai._hasHeavyProductionMeans, {Industrial_overtime});
        Wish(HasManpowerUpTo(15000) && daysAtPlay > 185, {Aggressive_propaganda});
        Wish(_ai._numberOfOurCommanders > 0 && _ai._upkeepSettingON, {Commanders_development_program});
        Wish(_rules.Partisans, {Resistance_suppresion});
        // With the manpower setting off, the technology tree setting decides instead.
        Wish(_ai._manpowerSettingON ? HasManpowerUpTo(30000) : _rules.TechTree, {Total_mobilization});
        Wish(HasManpowerWithin(30000, 50000), {Partial_mobilization});
        Wish(HasManpowerWithin(50000, 100000), {Early_mobilization});
    }

    void WishForTerrain()
    {
        Wish(true, {Urban_tactics});
        // Either the terrain or the country is enough here, whereas the desert policy below asks
        // for both.
        Wish(_ai._hillAndMountainsPercentage >= 5 || Contains(kHighlandCountries, _country), {Highlands_experts});
        Wish(_ai._forestPercentage >= 5, {Forest_tactics});
        Wish(_ai._canPerformLandings && _ai._numberOfOurLandingCrafts > 0, {Landing_expert});
        Wish(_isEarlyWinter, {Winter_soldiers});
        Wish(_ai._desertTilesPercentage >= 10 && Contains(kDesertCountries, _country), {Desert_rats});
    }

    void WishForNation()
    {
        const bool hasSubmarineFleet = _ai._numberOfOurSubmarines >= 3;
        Wish(_country == kNaziGermany && hasSubmarineFleet, {Wolfpack});
        Wish(_country == kJapan && _isLosing, {No_step_back});
        Wish(_country == kChina, {Scorched_earth});
        Wish(_country == kSovietUnion, {Human_wave});
        Wish(_country == kSovietUnion && _isLosing, {No_step_back, Scorched_earth});
        Wish(_isFreeGame, {Human_wave, No_step_back, Scorched_earth});
        Wish(_isFreeGame && hasSubmarineFleet, {Wolfpack});
    }

    void WishForProduction()
    {
        const bool hasPlanes = _ai._hasFighters || _ai._hasCAS || _ai._hasStrategicBombers;
        Wish(_ai._isMinorPlaying, {ImportFocus});
        Wish(_ai._hasInfantry, {Infantry_focus, Recruitment_boost_infantry});
        Wish(_ai._hasTanks && _ai._hasHeavyProductionMeans, {Armoured_focus, Recruitment_boost_armoured});
        // Planes count only together with an airport, as ships do with a harbour in the next line.
        Wish(_ai._hasAirport && hasPlanes, {Air_focus, Recruitment_boost_air});
        Wish(_ai._hasHarbour && _ai._hasShips, {Naval_focus, Recruitment_boost_naval});
        Wish(_ai._hasArtillery && _ai._hasHeavyProductionMeans, {Guns_focus, Recruitment_boost_guns});
        // The fewer men, the higher the number: 40000 asks for Conscription3, 120000 for
        // Conscription1, and more than 150000 for none.
        Wish(HasManpowerUpTo(50000), {Conscription3});
        Wish(HasManpowerWithin(50000, 100000), {Conscription2});
        Wish(HasManpowerWithin(100000, 150000), {Conscription1});
    }

    void WishForProtection()
    {
        const bool isDictatorship = Contains(kDictatorships, TurnState::currPlayer->Ideology);
        const bool facesArmour = _ai._numberOfEnemyTanks >= 5;
        Wish(_isLosing, {Improved_hospitals});
        Wish(_ai._numberOfOurRadars >= 3 && _ai._numberOfEnemyPlanes >= 2, {Improved_radars});
        Wish(_ai._numberOfEnemyHeavyBombers >= 1, {Minimized_destruction, Efficient_workers});
        Wish(_rules.Partisans, {Balanced_Approach});
        // Comes on top of the balanced approach, which a dictatorship wishes for as well.
        Wish(_rules.Partisans && isDictatorship, {Aggressive_Approach, Secret_Police, Forced_labor});
        Wish(_isLosing, {Dug_deep, Camouflage});
        Wish(_ai._numberOfOurTanks >= 3 && _ai._currYear >= 1943, {Armoured_skirts});
        Wish(facesArmour && _ai._currYear >= 1942, {Magnetic_grenades});
        Wish(facesArmour && _ai._numberOfOurAntitanks >= 3, {Improved_AP_shells});
    }

    void WishForDoctrine()
    {
        const bool hasFleet = _ai._numberOfOurShips >= 5;
        Wish(_isEarlyWinter, {Winter_trained});
        Wish(_isFreeGame, {Improved_HQ});
        // Wished for whatever the situation, like Urban_tactics.
        Wish(true, {Careful_planning, Cheap_supplies});
        Wish(!_rules.IsInfiniteAmmoAndFuel, {Organized_supplyLines});
        Wish(_ai._numberOfOurArtillery >= 3, {Artillery_barrage});
        Wish(!_isLosing && _ai._numberOfOurTanks >= 5 && _ai._numberOfOurBombers >= 2, {Blitzkrieg});
        Wish(_ai._numberOfOurFighters >= 3, {Air_supremacy});
        Wish(_ai._numberOfOurPlanes >= 5, {All_weather});
        Wish(hasFleet && _ai._isNavalPower, {Shore_bombardment});
        // A free game needs only the fleet; under historical focus the country must also be a
        // naval power or a naval minor.
        Wish(hasFleet && (_isFreeGame || _ai._isNavalMinorPlaying || _ai._isNavalPower), {Fleet_in_being});
        Wish(_isLosing, {Organized_defenses});
        Wish(_isLosing && _ai._numberOfOurAA >= 5 && _ai._currYear >= 1900 && _ai._upkeepSettingON,
             {Superior_bombing_protection});
        Wish(_isFreeGame, {Lessons_of_war, War_experience, Strategic_Flexibility});
    }

    // Must stay the first of these fields, because several of those below are initialised from it.
    const AI& _ai;
    const PlayerSettings& _rules = PlayerSettings::GetInstance();
    const Map& _map = CurrentMap();
    const QString& _country = _ai._currPlayerCountry;
    const bool _isFreeGame = !_ai._isHistoricalFocusON;
    // There is no state in between: a side that is not winning counts as losing.
    const bool _isLosing = !_ai._areWeWinning;
    // Holds in November and December only, as January is month 1 again.
    const bool _isEarlyWinter = _map.IsWinter && _map.AllowSnowInWinter && _ai._currDate.Month() >= kNovember;
};

void AI::PickPolicies()
{
    Player& us = *TurnState::currPlayer;
    // The draws come last, so none are made for a side that could not buy anything.
    if (!PlayerSettings::GetInstance().Policies || us.HighCommandPoints < 1 || Hesitates(us.HighCommandPoints))
        return;
    const auto wishes = PolicyWishes(*this).policies;
    // Some wishes are unconditional, so this happens only when none of those is on offer.
    if (wishes.empty())
        return;

    // The upper bound of Range is excluded, which keeps the index valid as long as the list is not
    // empty.
    const auto& policy = wishes[Random::Range(0, int(wishes.size()))];
    // Too dear a choice ends the attempt; no cheaper wish is drawn in its place.
    if (us.HighCommandPoints < policy->HighCommandPointsCost)
        return;
    // Nordic countries pay nothing for winter soldiers, yet must own the points to get past the
    // check above.
    const bool isFree = policy->Type == Winter_soldiers && Contains(kNordicCountries, _currPlayerCountry);
    us.AddPolicy(policy, true);
    us.RemoveHQpoints(isFree ? 0 : policy->HighCommandPointsCost, false);
}
