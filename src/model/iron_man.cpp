/*
 * Decides whether a game qualifies for iron man mode by collecting the reasons against it.
 * IsIronManModeON goes through the rules, the map, the players and the active mods without
 * stopping at the first refusal, so the caller can show them together. An empty list means that
 * the mode is on.
 */
#include "content/mod.h"
#include "model/countries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"

#include <algorithm>

namespace {
using Reason = InvalidIronManReasons;
using Players = std::vector<std::shared_ptr<Player>>;

constexpr int kNormalIncome = 10;

bool HumansSpanSeveralCamps(const Players& p_players)
{
    bool fascist = false;
    bool democratic = false;
    bool communist = false;
    for (const auto& player : p_players) {
        // This has to come before Ideology is read. It stands ahead of the skip, so computer
        // players get it too.
        player->SetupIdeology();
        if (player->IsComputer)
            continue;
        fascist |= player->Ideology == Ideologies::kFascism || player->Ideology == Ideologies::kNationalSocialism;
        democratic |= player->Ideology == Ideologies::kDemocracy;
        communist |= player->Ideology == Ideologies::kCommunism;
    }
    // The flags add up as 0 or 1. A fascist and a national socialist human share one camp and give
    // 1; a democratic human beside them makes it 2. Other ideologies count for no camp.
    return fascist + democratic + communist > 1;
}

bool IncomeFavoursHumans(const std::shared_ptr<Player>& p_player)
{
    // An income of exactly 10 passes for both kinds of player; 11 for a human or 9 for a computer
    // does not.
    return p_player->IsComputer ? p_player->IncomeModifier < kNormalIncome : p_player->IncomeModifier > kNormalIncome;
}

bool ChangesTheBalance(const std::shared_ptr<Mod>& p_mod)
{
    return !p_mod->modifiedBaseUnits->Units.empty() || !p_mod->customUnits->ListOfCustomUnits.empty() ||
           !p_mod->modifiedBaseTiles->tiles.empty();
}
} // namespace

bool GameData::IsIronManModeON(std::vector<InvalidIronManReasons>& o_reasons) const
{
    o_reasons.clear();
    const auto refuseIf = [&](bool p_condition, Reason p_reason) {
        if (p_condition)
            o_reasons.push_back(p_reason);
    };

    const PlayerSettings& rules = PlayerSettings::GetInstance();
    refuseIf(violatedIronmanRule, Reason::VIOLATED_RULE);
    refuseIf(!rules.IsFogOfWar, Reason::FOW);
    refuseIf(!rules.ComplexSupplies, Reason::REALISTIC_SUPPLIES);
    refuseIf(rules.IsInfiniteAmmoAndFuel, Reason::INFINITE_AMMO_FUEL);
    refuseIf(rules.DifficultyLevel <= Difficulty::kEasy, Reason::DIFFICULTY);
    refuseIf(!rules.IsWeather, Reason::WEATHER);
    refuseIf(!rules.ZoneOfControl, Reason::ZOC);
    refuseIf(!rules.Upkeep, Reason::UPKEEP);
    refuseIf(!rules.ProductionTakesTime, Reason::PRODUCTION_TAKES_TIME);
    refuseIf(!rules.ISHistoricalFocus, Reason::HISTORICAL_FOCUS);
    // The null test must stay first; without a map this rule refuses nothing.
    refuseIf(map && !map->IsOfficial, Reason::OFFICIAL_MAP);
    if (!listOfPlayers.IsNull()) {
        // An empty list meets both this test and the next, as all_of and none_of hold for no
        // elements. The same reason can therefore appear more than once in the result.
        refuseIf(std::ranges::all_of(listOfPlayers, &Player::IsComputer), Reason::SCENARIO_SETUP);
        refuseIf(std::ranges::none_of(listOfPlayers, &Player::IsComputer), Reason::SCENARIO_SETUP);
        refuseIf(HumansSpanSeveralCamps(listOfPlayers), Reason::SCENARIO_SETUP);
        refuseIf(std::ranges::any_of(listOfPlayers, IncomeFavoursHumans), Reason::SCENARIO_SETUP);
    }
    refuseIf(std::ranges::any_of(MenuState::activeMods, ChangesTheBalance), Reason::MODS);
    return o_reasons.empty();
}
