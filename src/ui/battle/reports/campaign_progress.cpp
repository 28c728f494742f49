/*
 * Pays experience for a won campaign scenario, records the win and moves on to the next map.
 * AwardCampaignVictory pays for objectives and feats before completion, because AwardCompletion
 * works out the rank from the full sum. AdvanceToScenario finds and reads the next game, then
 * hands the human sides to MenuState and installs it during the scene load. Awards must be paid
 * before that, as advancing resets the loss counts they read.
 */
#include "ui/battle/reports/campaign_progress.h"

#include "battlefield/map_go.h"
#include "engine/error.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/scenario_files.h"
#include "model/countries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
constexpr int kXPPerRank = 13;
constexpr int kHighestRank = 20;
constexpr int kFewLosses = 5;
constexpr int kSwiftTurns = 30;

// A plain function pointer lets the table be constexpr; lambdas without captures convert to it.
struct Award {
    bool (*isEarned)(const Player&);
    int xp;
    const char* line;
};

// The level is a template argument because a function pointer cannot carry a captured value.
template <int kLevel> bool IsPlayedAt(const Player&)
{
    return PlayerSettings::GetInstance().DifficultyLevel == kLevel;
}

// Entries are tested independently and add up: a win on hard in 20 turns without losses gives 5 +
// 5 + 5 + 5 = 20.
constexpr Award kAwards[] = {
    {[](const Player& p_side) { return p_side.TotalUnitsLost == 0; }, 5, "txt-no units loss"},
    {[](const Player& p_side) { return p_side.TotalUnitsLost <= kFewLosses; }, 5, "txt-lost 5 units or less"},
    {IsPlayedAt<Difficulty::kHard>, 5, "txt-won in hard"},
    {IsPlayedAt<Difficulty::kHardcore>, 10, "txt-won in hard"},
    {[](const Player&) { return CurrentMap().turnCount <= kSwiftTurns; }, 5, "txt-won in under 30 turns"},
};

QString Line(const QString& p_key, const QString& p_rest = {})
{
    // Every line brings its own leading break; AwardCampaignVictory trims the first one off the
    // finished text.
    return '\n' + LocalizationManager::Translate(p_key) + p_rest;
}

QString AsXP(int p_amount)
{
    return QString::number(p_amount) + ' ' + LocalizationManager::Translate("txt-xp");
}

std::vector<Player*> FindCommanders()
{
    // The players stay owned by listOfPlayers, so these pointers must not be kept once another
    // game is installed.
    std::vector<Player*> commanders;
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        if (!side->IsComputer && side->Country == CurrentMap().OriginalCampaignCountry)
            commanders.push_back(side.get());
    }
    return commanders;
}

QString AwardSecondaryObjectives(const std::vector<Player*>& p_commanders, const QString& p_faction)
{
    // Hexes count by the owner's faction, so those held by allies of the same faction are
    // included. Unowned hexes are skipped before the owner is read.
    const int count = int(std::ranges::count_if(MapGO::listOfAllVps, [&](const TileGO* p_hex) {
        const Tile& tile = *p_hex->tile;
        return tile.SecondaryObjective && tile.ownerPlayer && tile.ownerPlayer->Faction == p_faction;
    }));
    if (count == 0)
        return {};
    // Each commander gets the full sum, not a share: 3 objectives worth 2 each give everyone 6.
    const int xp = count * CurrentMap().XPperSecondaryVP;
    for (Player* commander : p_commanders)
        commander->XP += xp;
    return Line("txt-you captured",
                QString::number(count) + LocalizationManager::Translate("txt-X secondary objectives") + AsXP(xp));
}

QString AwardFeats(const std::vector<Player*>& p_commanders)
{
    QString account;
    for (const Award& award : kAwards) {
        // Commanders earn a feat one by one, but its line is written once however many did.
        bool isGiven = false;
        for (Player* commander : p_commanders) {
            if (award.isEarned(*commander)) {
                commander->XP += award.xp;
                isGiven = true;
            }
        }
        if (isGiven)
            account += Line(award.line);
    }
    return account;
}

QString AwardCompletion(const std::vector<Player*>& p_commanders)
{
    const int xp = CurrentMap().XPPerScenario;
    for (Player* commander : p_commanders) {
        commander->XP += xp;
        // Integer division: 12 XP is still rank 1 and 13 is rank 2. With 30 XP, 30 / 13 + 1 gives
        // rank 3, and the next threshold is 3 * 13 = 39. At the highest rank the threshold stays
        // at 260.
        commander->Rank = std::clamp(commander->XP / kXPPerRank + 1, 1, kHighestRank);
        commander->XPNeededForNextRank = commander->Rank * kXPPerRank;
    }
    return Line("txt-scenario completion", AsXP(xp));
}

QString DescribeCareer(const Player& p_commander)
{
    const Map& map = CurrentMap();
    QString text = '\n' + Line("txt-commander rank overview", QString::number(p_commander.Rank));
    text += Line("txt-commander xp overview", AsXP(p_commander.XP));
    text +=
        Line("txt-next rank progress", QString::number(p_commander.XP) + " / " + AsXP(p_commander.XPNeededForNextRank));
    if (PlayerSettings::GetInstance().ShowTooltips)
        text += '\n' + Line("txt-campaign core units tip");
    if (map.NextMap.isEmpty() && map.NextMap2.isEmpty() && map.NextMapDefeat.isEmpty() && map.NextMap2Defeat.isEmpty())
        text += '\n' + Line("txt-final campaign scenario");
    return text;
}

// The campaigns of several countries have scenarios of one name.
bool BelongsToThisCampaign(const QString& p_path)
{
    const QString folder = CampaignPlace::Of(p_path).country;
    const Player* human = TurnState::humanPlayer;
    // A path without a country never matches. Otherwise either the campaign's country or the human
    // player's will do.
    return !folder.isEmpty() && (folder == CurrentMap().OriginalCampaignCountry || (human && folder == human->Country));
}

QString FindScenario(const QString& p_name, bool p_isBuiltIn)
{
    for (const QString& path : p_isBuiltIn ? MenuState::listOfAllCampaigns : MenuState::listOfAllMapsQuickGame) {
        if (GameNameOf(path) == p_name && (!p_isBuiltIn || BelongsToThisCampaign(path)))
            return path;
    }
    // Throwing here stops AdvanceToScenario before anything of the running game has changed.
    throw Error(LocalizationManager::Translate("error-next scenario missing") + p_name);
}

void WithdrawHumanArmies()
{
    std::vector<std::shared_ptr<Player>> veterans;
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        if (side->IsComputer)
            continue;
        for (const auto& unit : side->ListOfUnits) {
            unit->IsReserve = true;
            unit->NextScenario();
        }
        // The awards for few losses read TotalUnitsLost, so a count left over from this scenario
        // would spoil those of the next.
        side->TotalUnitsBought = side->TotalUnitsLost = side->TotalUnitsDestroyed = 0;
        side->TotalMoneySpent = side->TotalMoneyEarned = 0;
        // The shared pointer keeps the side and its units alive even after the old game lets go of
        // them.
        veterans.push_back(side);
    }
    // Replaces the earlier list, so sides from a previous scenario do not pile up.
    MenuState::listOfPlayersToBeSavedBetweenCampaign = std::move(veterans);
}
} // namespace

QString AwardCampaignVictory()
{
    const Player* campaignPlayer = GameData::GetInstance().FindPlayerByCountry(CurrentMap().OriginalCampaignCountry);
    // Without a side of the campaign's country there is no faction to credit, so no XP is paid and
    // the account is empty.
    if (!campaignPlayer)
        return {};
    const std::vector<Player*> commanders = FindCommanders();
    QString account = AwardSecondaryObjectives(commanders, campaignPlayer->Faction);
    account += AwardFeats(commanders);
    account += AwardCompletion(commanders);
    account += DescribeCareer(*campaignPlayer);
    return account.trimmed();
}

void RecordCompletedScenario()
{
    const Player* human = TurnState::humanPlayer;
    const QString& file = CurrentMap().FileName;
    // The file name is the key of the record, so a map without one cannot be recorded.
    if (MapGO::IsAIOnly || !human || file.isEmpty())
        return;
    // Communists are recorded as Allies, so only two sides ever enter the record.
    const QString side = human->Faction == Factions::kCommunists ? Factions::kAllies : human->Faction;
    if (side != Factions::kAxis && side != Factions::kAllies)
        return;
    // A reference, so appending changes the settings entry itself. Wins as both sides are kept in
    // one string, and a repeated win adds nothing.
    QString& wonAs = PlayerSettings::GetInstance().CompletedScenarioz[file];
    if (!wonAs.contains(side))
        wonAs += side;
}

void AdvanceToScenario(const QString& p_name)
{
    const Map& map = CurrentMap();
    const bool isBuiltIn = map.IsOfficial && map.IsCampaign;
    const QString path = FindScenario(p_name, isBuiltIn);
    const std::shared_ptr<GameData> next = GameData::Read(path);
    // The country is passed on because the next map's awards and its own search for a successor
    // depend on it.
    if (isBuiltIn)
        next->map->OriginalCampaignCountry = map.OriginalCampaignCountry;
    RaiseComputerIncomeToFloor(*next);

    // Captured by value, so the game and its path outlive this function however late the callback
    // runs.
    Scenes::Load(SceneNames::kGame, [next, path] {
        // The order matters: the armies are taken from the old game before Install replaces it,
        // and the player pointers are cleared so that they do not point into it afterwards.
        WithdrawHumanArmies();
        TurnState::currPlayer = TurnState::humanPlayer = nullptr;
        GameData::GetInstance().Install(*next);
        MenuState::isLoadedGame = false;
        MenuState::selectedMap = path;
        MapGO::INeedToMakeABackupOfTheCampaign = true;
    });
}
