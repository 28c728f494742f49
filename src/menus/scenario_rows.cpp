/*
 * Turns scenario paths and the players of a game into rows for display. Titles and searches go by
 * the localized scenario name, while the marks for won scenarios and the order of the campaigns go
 * by the file name. The rows are copies, so a caller has to build them again after the game
 * changes.
 */
#include "menus/scenario_rows.h"

#include "engine/containers.h"
#include "localisation/localization_manager.h"
#include "menus/scenario_files.h"
#include "model/countries.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"

#include <ranges>

FileRow ScenarioRows::Heading(const QString& p_text)
{
    return {.text = p_text};
}

QString ScenarioRows::Title(const QString& p_path)
{
    // Dots and underscores become spaces, so "Hill_12.north" is shown as "Hill 12 north".
    return StaticClass::GetLocalizedScenario(p_path).replace(u'.', u' ').replace(u'_', u' ').trimmed();
}

FileRow ScenarioRows::Scenario(const QString& p_path, const QString& p_suffix)
{
    // Looked up by file name without folder or extension, so files of the same name share their
    // marks. The text can name both factions, and the row then carries both marks.
    const QString wonAs = PlayerSettings::GetInstance().CompletedScenarioz.ValueOr(GameNameOf(p_path));
    return {.text = Title(p_path) + p_suffix,
            .path = p_path,
            .wonAsAllies = wonAs.contains(Factions::kAllies),
            .wonAsAxis = wonAs.contains(Factions::kAxis)};
}

bool ScenarioRows::IsSought(const QString& p_path, const QString& p_search)
{
    return IsGameFile(p_path) && StaticClass::GetLocalizedScenario(p_path).contains(p_search, Qt::CaseInsensitive);
}

void ScenarioRows::AppendCampaigns(std::vector<FileRow>& o_rows, const QString& p_search)
{
    // A reference, so the sort below reorders the list in MenuState itself.
    std::vector<QString>& campaigns = MenuState::listOfAllCampaigns;
    if (campaigns.empty())
        return;
    o_rows.push_back(Heading(LocalizationManager::Translate("txt-campaign scenarios")));
    StableSortBy(campaigns, [](const QString& p_path) { return FileNameOf(p_path).toLower(); });
    for (const QString& path : campaigns) {
        if (IsSought(path, p_search))
            o_rows.push_back(
                Scenario(path, " - " + StaticClass::GetLocalizedCampaignSide(CampaignPlace::Of(path).country)));
    }
}

std::vector<SideRow> ScenarioRows::SidesOf(const GameData& p_game)
{
    std::vector<SideRow> rows;
    // The row number must stay the player's index, because TwoPlayers::ChangeSide uses it to find
    // the player: leave no one out and keep the order.
    for (const auto& player : p_game.listOfPlayers)
        rows.push_back({.name = StaticClass::GetLocalizedCountry(player->Country),
                        .flag = StaticClass::GetFlagSprite(player->Country),
                        .isComputer = player->IsComputer,
                        .playsFirst = player->IsPlayingFirst,
                        .income = player->IncomeModifier});
    return rows;
}
