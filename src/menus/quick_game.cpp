/*
 * Lets the player pick one scenario file, loads it and adjusts its sides before the battle starts.
 * Choosing a row starts a coroutine that makes the file the current GameData. From then on the
 * side edits write straight into that game's players, and ShowSides builds the shown rows from
 * them again, so the players and not the rows hold the state. A new search, a list refresh or
 * hiding the panel drops the choice and stops a load that is still waiting. Start2PlayersGame goes
 * ahead only once some side is marked to play first.
 */
#include "menus/quick_game.h"

#include "localisation/localization_manager.h"
#include "menus/iron_man.h"
#include "menus/main_menu.h"
#include "menus/scenario_files.h"
#include "menus/scenario_rows.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"

namespace {

constexpr float kLoadingIndicatorSeconds = 0.1f;

// Each number is the largest SizeX * SizeY of its class, in rising order as the binary search
// needs: 40 x 25 = 1000 is still small, 1001 is medium. INT_MAX at the end means that the search
// finds an entry for every int.
constexpr std::pair<int, const char*> kSizeClasses[] = {
    {1000, "txt-size small"}, {10'000, "txt-size medium"}, {30'000, "txt-size large"}, {INT_MAX, "txt-size huge"}};

QString DescribeSize(const Map& p_map)
{
    const auto sizeClass = std::ranges::lower_bound(kSizeClasses, p_map.SizeX * p_map.SizeY, {},
                                                    [](auto p_class) { return p_class.first; });
    return LocalizationManager::Translate("txt-map size") + QString("%1 x %2 - %3")
                                                                .arg(p_map.SizeX)
                                                                .arg(p_map.SizeY)
                                                                .arg(LocalizationManager::Translate(sizeClass->second));
}

} // namespace

TwoPlayers::TwoPlayers() : FileListPanel(kMapsFolder) {}

void TwoPlayers::Open()
{
    PlayClick();
    SetShown(true);
}

void TwoPlayers::OnShow()
{
    search = QString();
    FileListPanel::OnShow();
}

void TwoPlayers::OnHide()
{
    FileListPanel::OnHide();
    ForgetChoice();
}

void TwoPlayers::SetSearch(const QString& p_text)
{
    search = p_text;
    RefreshList();
}

void TwoPlayers::RefreshList()
{
    ForgetChoice();
    RefreshListOfMaps();
}

void TwoPlayers::ForgetChoice()
{
    // Stopped before the fields are cleared: a routine still in its wait would otherwise go on to
    // load its scenario and fill them again. The current GameData is left as it is.
    _mapLoading.Stop();
    isLoading = false;
    canStart = false;
    selectedPath = QString();
    sides.Clear();
}

void TwoPlayers::RefreshListOfMaps()
{
    const auto isSought = [this](const QString& p_path) { return ScenarioRows::IsSought(p_path, search); };

    // Lists the folders again at each refresh, and leaves the paths sorted by folder. The loop
    // below relies on that order, as it adds a heading wherever the folder differs from that of
    // the path before.
    GetAllCustomUserMadeMaps();
    std::vector<FileRow> rows;
    QString folder;
    for (const QString& path : MenuState::listOfAllMapsQuickGame | std::views::filter(isSought)) {
        // The game's own scenarios and the player's loose maps both go by the name of standalone scenarios; a folder
        // of the player's own keeps its name.
        if (std::exchange(folder, FolderNameOf(path)) != FolderNameOf(path))
            rows.push_back(ScenarioRows::Heading(folder == kMapsFolder || folder == kStandaloneFolder
                                                     ? LocalizationManager::Translate("txt-standalone scenarios")
                                                     : folder));
        rows.push_back(ScenarioRows::Scenario(path));
    }
    ScenarioRows::AppendCampaigns(rows, search);
    files = std::move(rows);
}

void TwoPlayers::MapChoice(int p_row)
{
    // Headings are rows without a path, so a click on one does nothing.
    if (PathAt(p_row).isEmpty())
        return;
    PlayClick();
    ForgetChoice();
    _mapLoading = CR_LoadMap(PathAt(p_row));
}

// The path is taken by value because the coroutine goes on after its caller has returned, when a
// reference might no longer be valid.
Routine TwoPlayers::CR_LoadMap(QString p_path)
{
    MenuState::selectedMap.clear();
    isLoading = true;
    // The wait gives the loading indicator time to appear, since LoadScenario runs to its end in
    // one go.
    co_await Seconds{kLoadingIndicatorSeconds};
    isLoading = false;

    // LoadScenario has already told the player of a failure. The selected map stays empty, as
    // cleared above, and no sides are shown.
    if (!LoadScenario(p_path))
        co_return;

    const GameData& game = GameData::GetInstance();
    selectedPath = MenuState::selectedMap = p_path;
    title = ScenarioRows::Title(p_path);
    mapSize = DescribeSize(*game.map);
    preview = PreviewOf(*game.map);
    briefing = game.map->ScenarioDescription;
    // Every scenario starts with computer sides only and nobody marked to play first, so canStart
    // stays false until SetPlaysFirst is called.
    for (const auto& player : game.listOfPlayers) {
        player->IsPlayingFirst = false;
        player->IsComputer = true;
        player->SetDefaultIncomeModifier();
    }
    ShowSides();
}

void TwoPlayers::ShowSides()
{
    std::vector<SideRow> rows = ScenarioRows::SidesOf(GameData::GetInstance());
    // The missing first player is the only thing that blocks the start. With a first player but
    // computers on all sides the hint says so, yet the game can begin.
    canStart = std::ranges::any_of(rows, &SideRow::playsFirst);
    if (!canStart)
        hint = LocalizationManager::Translate("txt-choose first player");
    else
        hint =
            std::ranges::all_of(rows, &SideRow::isComputer) ? LocalizationManager::Translate("txt-no human side") : "";
    sides = std::move(rows);
    IronmanTooltip::instance->RefreshValidations();
}

void TwoPlayers::ChangeSide(int p_side, const std::function<void(Player&)>& p_change)
{
    const auto& players = GameData::GetInstance().listOfPlayers;
    // Rows and players share their numbering. ForgetChoice empties the rows, so no edit reaches
    // the players of an earlier game while nothing is chosen.
    if (!sides.Has(p_side) || p_side >= std::ssize(players))
        return;
    PlayClick();
    p_change(*players[p_side]);
    ShowSides();
}

void TwoPlayers::ChangeConfiguration(int p_side, bool p_isComputer)
{
    ChangeSide(p_side, [=](Player& o_player) {
        o_player.IsComputer = p_isComputer;
        o_player.SetDefaultIncomeModifier();
    });
}

void TwoPlayers::ChangePlayerIncome(int p_side, int p_tenths)
{
    // The bounds are 0 and 50 tenths: 73 becomes 50, and -5 becomes 0.
    ChangeSide(p_side, [=](Player& o_player) { o_player.IncomeModifier = std::clamp(p_tenths, 0, kHighestIncome); });
}

void TwoPlayers::SetPlaysFirst(int p_side)
{
    // Marks the chosen side by its address and clears the mark on all others, so there is one
    // first player at most.
    ChangeSide(p_side, [](const Player& p_first) {
        for (const auto& player : GameData::GetInstance().listOfPlayers)
            player->IsPlayingFirst = player.get() == &p_first;
    });
}

void TwoPlayers::Start2PlayersGame()
{
    PlayClick();
    if (!canStart)
        return;
    GameData& game = GameData::GetInstance();
    Map& map = *game.map;

    // The first side that is not a computer gives the campaign its country. Without a human side
    // the map keeps the country it has.
    const auto human = std::ranges::find(game.listOfPlayers, false, &Player::IsComputer);
    if (map.IsCampaign && human != game.listOfPlayers.end())
        map.OriginalCampaignCountry = (*human)->Country;
    // With its own country as its faction, no side shares a faction with a side of another
    // country.
    if (isFreeForAll)
        for (const auto& player : game.listOfPlayers)
            player->Faction = player->Country;
    game.offlinePBEM = isByMail;
    game.GenerateGameSettings(isLocked);
    game.ironManMode = IronmanTooltip::instance->isIronMan;
    // Must come after the campaign country is set above, which happens only while IsCampaign is
    // still true.
    if (map.IsOfficial)
        map.IsCampaign = false;
    MenuState::isLoadedGame = false;
    MainMenu::instance->StartBattle();
}
