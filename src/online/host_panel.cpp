#include "online/host_panel.h"

#include "localisation/capitals.h"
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

namespace {
constexpr uint8_t kFullIncome = 10;
constexpr int kHumansOfAGameByMail = 2;

FileRow ScenarioRow(const QString& p_path, const QString& p_suffix = {})
{
    const QString label = StaticClass::GetLocalizedScenario(p_path);
    const QString wonAs = PlayerSettings::GetInstance().CompletedScenarioz.ValueOr(label);
    return {.text = QString(label).replace(u'.', u' ').replace(u'_', u' ') + p_suffix,
            .path = p_path,
            .wonAsAllies = wonAs.contains(Factions::kAllies),
            .wonAsAxis = wonAs.contains(Factions::kAxis)};
}
} // namespace

HostPanel::HostPanel() : FileListPanel(kMapsFolder) {}

void HostPanel::SetSearch(const QString& p_text)
{
    search = p_text;
    RefreshListOfMaps();
}

void HostPanel::RefreshListOfMaps()
{
    const auto isSought = [this](const QString& p_path) {
        return FileNameOf(p_path).endsWith(kGameFileExtension) &&
               StaticClass::GetLocalizedScenario(p_path).toLower().contains(search().toLower());
    };
    GetAllCustomUserMadeMaps();
    std::vector<FileRow> rows;
    if (!MenuState::listOfAllMapsQuickGame.empty())
        rows.push_back({.text = Capitals(LocalizationManager::Translate("txt-standalone scenarios"))});
    for (const QString& path : MenuState::listOfAllMapsQuickGame | std::views::filter(isSought))
        rows.push_back(ScenarioRow(path));

    std::vector<QString>& campaigns = MenuState::listOfAllCampaigns;
    if (!campaigns.empty()) {
        StableSortBy(campaigns, [](const QString& p_path) { return FileNameOf(p_path); });
        rows.push_back({.text = Capitals(LocalizationManager::Translate("txt-campaign scenarios"))});
        for (const QString& path : campaigns | std::views::filter(isSought))
            rows.push_back(
                ScenarioRow(path, " - " + StaticClass::GetLocalizedCampaignSide(CampaignPlace::Of(path).country)));
    }
    files = std::move(rows);
}

void HostPanel::MapChoice(int p_row)
{
    if (PathAt(p_row).isEmpty())
        return;
    PlayClick();
    canHostByMail = false;
    MenuState::selectedMap = PathAt(p_row);
    if (!LoadScenario(PathAt(p_row))) {
        isMapLoaded = false;
        return;
    }
    isMapLoaded = true;
    selectedPath = PathAt(p_row);
    title = files[p_row].text;
    for (const auto& player : GameData::GetInstance().listOfPlayers) {
        player->IsComputer = true;
        player->IsPlayingFirst = false;
        player->IncomeModifier = kFullIncome;
    }
    ShowSides();
}

Player* HostPanel::SideAt(int p_side) const
{
    const auto& players = GameData::GetInstance().listOfPlayers;
    return isMapLoaded && p_side >= 0 && p_side < std::ssize(players) ? players[size_t(p_side)].get() : nullptr;
}

void HostPanel::SetPlaysFirst(int p_side)
{
    Player* chosen = SideAt(p_side);
    if (!chosen)
        return;
    PlayClick();
    for (const auto& player : GameData::GetInstance().listOfPlayers)
        player->IsPlayingFirst = player.get() == chosen;
    ShowSides();
}

void HostPanel::ChangeConfiguration(int p_side, bool p_isComputer)
{
    Player* side = SideAt(p_side);
    if (!side)
        return;
    PlayClick();
    side->IsComputer = p_isComputer;
    ShowSides();
}

void HostPanel::ChangePlayerIncome(int p_side, int p_tenths)
{
    Player* side = SideAt(p_side);
    if (!side)
        return;
    PlayClick();
    side->IncomeModifier = uint8_t(std::clamp(p_tenths, 0, kHighestIncome));
    ShowSides();
}

void HostPanel::ShowSides()
{
    std::vector<SideRow> rows;
    for (const auto& player : GameData::GetInstance().listOfPlayers)
        rows.push_back({.name = StaticClass::GetLocalizedCountry(player->Country),
                        .flag = StaticClass::GetFlagSprite(player->Country),
                        .isComputer = player->IsComputer,
                        .playsFirst = player->IsPlayingFirst,
                        .income = player->IncomeModifier});
    sides = std::move(rows);
    CheckIfCanHost();
}

void HostPanel::CheckIfCanHost()
{
    const auto& players = GameData::GetInstance().listOfPlayers;
    canHostByMail = isMapLoaded && std::ranges::count(players, false, &Player::IsComputer) == kHumansOfAGameByMail &&
                    std::ranges::any_of(players, &Player::IsPlayingFirst);
}
