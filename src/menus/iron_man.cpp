/*
 * Checks the loaded game against the iron-man rules and lists each requirement as met or not, for
 * the badge and for StartNewCampaign.
 */
#include "menus/iron_man.h"

#include "localisation/localization_manager.h"
#include "model/game_data.h"

namespace {

using enum InvalidIronManReasons;

// The order here is the order of the list on screen.
constexpr std::pair<InvalidIronManReasons, const char*> kRequirements[] = {
    {FOW, "txt-iron man FOW"},
    {ZOC, "txt-ironman ZoC"},
    {UPKEEP, "txt-ironman upkeep"},
    {HISTORICAL_FOCUS, "txt-ironman historical focus"},
    {REALISTIC_SUPPLIES, "txt-realistic supplies"},
    {PRODUCTION_TAKES_TIME, "txt-realistic units production on"},
    {INFINITE_AMMO_FUEL, "txt-infinite ammo fuel"},
    {DIFFICULTY, "txt-difficulty"},
    {MODS, "txt-no mods"},
    {OFFICIAL_MAP, "txt-official scenario"},
    {WEATHER, "txt-weather on"},
    {SCENARIO_SETUP, "txt-scenario setup"},
};

} // namespace

void IronmanTooltip::RefreshValidations()
{
    const GameData& game = GameData::GetInstance();
    std::vector<InvalidIronManReasons> reasons;
    // Without a map the check is skipped: isIronMan is false and reasons stays empty.
    isIronMan = game.map && game.IsIronManModeON(reasons);

    std::vector<RequirementRow> rows;
    // The check reports what is broken, so a requirement counts as met when its reason is absent.
    for (const auto& [reason, key] : kRequirements)
        rows.push_back({.text = LocalizationManager::Translate(key), .isMet = !Contains(reasons, reason)});
    requirements = std::move(rows);
}
