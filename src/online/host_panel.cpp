/*
 * Lets the player pick a map or save, set up its sides and learn whether the result can be hosted
 * by mail. A choice loads the scenario into the shared GameData, and the side controls then edit
 * the players there directly. After each edit ShowSides rebuilds the rows from that game and has
 * CheckIfCanHost work out the reason key again, so the panel keeps no second copy of the setup to
 * fall out of step.
 */
#include "online/host_panel.h"

#include "engine/files.h"
#include "localisation/localization_manager.h"
#include "menus/scenario_files.h"
#include "menus/scenario_rows.h"
#include "model/folder_listing.h"
#include "model/game_data.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/room.h"

#include <QFileInfo>

namespace {
// Income is counted in tenths, so 10 is the full income.
constexpr uint8_t kFullIncome = 10;
constexpr int kHumansOfAGameByMail = 2;
// Scenarios whose briefing and messages teach one side: the other human would read them as its own.
const QStringList kLessonsOfOneSide = {"_Tutorial"};

// A save is listed by its file name, exactly as written, and only from the top of the saves folder.
void AppendSaves(std::vector<FileRow>& o_rows, const QString& p_search)
{
    const QStringList saves = FilesIn(Files::DataPath(kSavesFolder));
    if (saves.isEmpty())
        return;
    o_rows.push_back(ScenarioRows::Heading(LocalizationManager::Translate("txt-saves")));
    for (const QString& path : saves) {
        const QString name = FileNameOf(path);
        // The row shows the name without its extension but keeps the whole path, which is what
        // MapChoice loads.
        if (name.endsWith(kGameFileExtension) && name.contains(p_search))
            o_rows.push_back({.text = name.chopped(kGameFileExtension.size()), .path = path});
    }
}

} // namespace

HostPanel::HostPanel() : FileListPanel(kMapsFolder)
{
    // Gives the panel its "choose map" reason before any row has been picked.
    CheckIfCanHost();
}

void HostPanel::SetSearch(const QString& p_text)
{
    search = p_text;
    RefreshListOfMaps();
}

void HostPanel::RefreshListOfMaps()
{
    GetAllCustomUserMadeMaps();
    std::vector<FileRow> rows;
    if (!MenuState::listOfAllMapsQuickGame.empty())
        rows.push_back(ScenarioRows::Heading(LocalizationManager::Translate("txt-standalone scenarios")));
    for (const QString& path : MenuState::listOfAllMapsQuickGame) {
        if (ScenarioRows::IsSought(path, search))
            rows.push_back(ScenarioRows::Scenario(path));
    }
    // A saved game can be hosted only while the realtime service is there to carry it.
    if (const Room* room = Room::Current(); room && room->IsConnected())
        AppendSaves(rows, search);
    ScenarioRows::AppendCampaigns(rows, search);
    files = std::move(rows);
}

void HostPanel::MapChoice(int p_row)
{
    // A row without a path cannot be loaded, so a click on it changes nothing, not even the map
    // chosen before.
    if (PathAt(p_row).isEmpty())
        return;
    PlayClick();
    canHostByMail = false;
    MenuState::selectedMap = PathAt(p_row);
    if (!LoadScenario(PathAt(p_row))) {
        isMapLoaded = false;
        CheckIfCanHost();
        return;
    }
    isMapLoaded = true;
    selectedPath = PathAt(p_row);
    title = files[p_row].text;
    // The sides saved in the file do not count here: all start as computers at full income with
    // nobody first. A new choice therefore cannot be hosted by mail until two sides are made human
    // and one is set to open.
    for (const auto& player : GameData::GetInstance().listOfPlayers) {
        player->IsComputer = true;
        player->IsPlayingFirst = false;
        player->IncomeModifier = kFullIncome;
    }
    ShowSides();
}

// Null while no map is loaded or when the index is outside the list, such as -1; the three side
// controls rely on this as their one check.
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
    // The clamp has to come before the narrowing: 300 cast straight to uint8_t would become 44,
    // and -1 would become 255.
    side->IncomeModifier = uint8_t(std::clamp(p_tenths, 0, kHighestIncome));
    ShowSides();
}

void HostPanel::ShowSides()
{
    sides = ScenarioRows::SidesOf(GameData::GetInstance());
    CheckIfCanHost();
}

// The first condition that fails gives the reason, so the player is led through them one at a
// time. Later checks assume the earlier ones: the players are worth counting once a map is loaded.
// Three humans fail just as one does.
void HostPanel::CheckIfCanHost()
{
    const auto& players = GameData::GetInstance().listOfPlayers;
    if (!isMapLoaded)
        hostByMailReasonKey = QString("txt-host choose map");
    else if (kLessonsOfOneSide.contains(QFileInfo(selectedPath).completeBaseName()))
        hostByMailReasonKey = QString("txt-host lessons of one side");
    else if (std::ranges::count(players, false, &Player::IsComputer) != kHumansOfAGameByMail)
        hostByMailReasonKey = QString("txt-host two humans");
    else if (!std::ranges::any_of(players, &Player::IsPlayingFirst))
        hostByMailReasonKey = QString("txt-host plays first");
    else
        hostByMailReasonKey = QString();
    canHostByMail = hostByMailReasonKey().isEmpty();
}
