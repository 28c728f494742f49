/*
 * Watches each frame for the end of the battle, then works out once the result, the time played,
 * the story, the campaign's rewards and the next scenarios, and publishes them as panel
 * properties. EndOfScenario settles isVictory early because the later steps choose by it. From
 * there the player moves on through LoadNextScenario or, outside campaign, online and realtime
 * games, resumes the same battle through ContinueFinishedGame, which rearms the watch.
 */
#include "ui/battle/reports/end_panel.h"

#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/player.h"
#include "ui/battle/reports/campaign_progress.h"
#include "ui/battle/ui_manager.h"

#include <chrono>

namespace {
constexpr int kRatioDigits = 2;

// The ratio is also written back to the side. With 7 destroyed and 3 lost it is 2.33, cut rather
// than rounded; with none lost it is the number destroyed, which avoids a division by zero.
StatisticsRow SummariseGame(Player& o_side)
{
    using namespace FigureTone;
    const float destroyed = float(o_side.TotalUnitsDestroyed);
    const float lost = float(o_side.TotalUnitsLost);
    o_side.ratio = lost == 0 ? destroyed : StaticClass::Truncate(destroyed / lost, kRatioDigits);

    StatisticsRow row;
    row.country = o_side.Country;
    row.countryName = StaticClass::GetLocalizedCountry(o_side.Country);
    row.flag = StaticClass::GetFlagSprite(o_side.Country);
    row.unitsDestroyed = o_side.TotalUnitsDestroyed;
    row.unitsLost = o_side.TotalUnitsLost;
    row.unitsBuilt = o_side.TotalUnitsBought;
    row.ratio = o_side.ratio;
    row.ratioText = StaticClass::GetNumberText(row.ratio);
    row.moneySpent = o_side.TotalMoneySpent;
    row.moneySpentText = QString::number(row.moneySpent);
    row.moneyEarned = o_side.TotalMoneyEarned;

    row.ToneUnitCounts();
    // The tone follows the truncated ratio, so 1 destroyed against 200 lost is 0.005, becomes 0
    // and shows grey, not red.
    row.tones["ratioText"] = QString(row.ratio >= 1 ? kGreen : row.ratio == 0 ? kGrey : kRed);
    row.tones["moneySpentText"] = BySign(row.moneySpent, kRed);
    row.tones["moneyEarned"] = BySign(row.moneyEarned, kGreen);
    return row;
}

const QString& FirstUnlessEmpty(const QString& p_first, const QString& p_second)
{
    return p_first.isEmpty() ? p_second : p_first;
}
} // namespace

void EndPanel::OnFrame()
{
    if (MapGO::isOver && !hasStartedEndOfScenario)
        EndOfScenario();
}

void EndPanel::EndOfScenario()
{
    const Map& map = CurrentMap();
    const bool isRealtime = StaticClass::IsRealtimeMultiplayer();
    // Set before the work begins, so that later frames do not count the time or award the
    // campaign's victory again.
    hasStartedEndOfScenario = true;
    isVictory = UIManager::matchResult == EndGameResults::VICTORY;
    canContinue = !isRealtime && !map.IsOnlineGame && !map.IsCampaign;

    GenerateEndOfGameStatistics({});
    CountTimePlayed();
    if (map.IsOnlineGame && !isRealtime)
        emit OnlineGameEnded();
    TellResult();
    ManageNextScenarioButtons();
    if (isVictory)
        RecordCompletedScenario();
}

void EndPanel::CountTimePlayed()
{
    Map& map = CurrentMap();
    map.timePlayed += float(MapGO::timeElapsedSinceGameStarted.ElapsedMilliseconds());
    // Restarting the stopwatch keeps the time just added from being counted twice if the player
    // continues and the battle ends again.
    MapGO::timeElapsedSinceGameStarted.Restart();
    timePlayed = LocalizationManager::Translate("txt-time complete scenario") + FormatTimePlayed(map.timePlayed) +
                 " (" + QString::number(map.turnCount) + ' ' + LocalizationManager::Translate("txt-turns") + ')';
}

QString EndPanel::FormatTimePlayed(float p_milliseconds)
{
    constexpr int kMinute = 60;
    // 59999 milliseconds become 59 seconds and 5000 are padded to "05"; a negative time counts as
    // 0.
    const int played = std::max(0, Truncate(double(p_milliseconds) / std::milli::den));
    if (played >= kMinute)
        return StaticClass::GetDurationText(played);
    return QString("%1 ").arg(played, 2, 10, QChar(u'0')) + LocalizationManager::Translate("txt-seconds");
}

void EndPanel::TellResult()
{
    const Map& map = CurrentMap();
    const Player& reader = *MapGO::Viewer();
    title = LocalizationManager::Translate(isVictory ? "txt-victory" : "txt-defeat");
    story = isVictory ? FirstUnlessEmpty(reader.ScenarioVictoryText, map.ScenarioVictoryText)
                      : FirstUnlessEmpty(reader.ScenarioDefeatText, map.ScenarioDefeatText);
    awards = isVictory && map.IsCampaign ? AwardCampaignVictory() : QString();
    if (!awards().isEmpty() && !map.NextMap2.isEmpty())
        story = QString(story() + '\n' + LocalizationManager::Translate("txt-choice campaign")).trimmed();
}

void EndPanel::ManageNextScenarioButtons()
{
    const Map& map = CurrentMap();
    if (!map.IsCampaign)
        return;
    QStringList names =
        isVictory ? QStringList{map.NextMap, map.NextMap2} : QStringList{map.NextMapDefeat, map.NextMap2Defeat};
    names.removeIf([](const QString& p_name) { return p_name.trimmed().isEmpty(); });
    nextScenarios = names;
}

void EndPanel::GenerateEndOfGameStatistics(const QString& p_filter)
{
    std::vector<StatisticsRow> sides;
    for (const auto& side : GameData::GetInstance().listOfPlayers)
        sides.push_back(SummariseGame(*side));
    // Without a column the table stands by country, an order that ShowSorted leaves alone for an
    // empty key.
    if (p_filter.isEmpty())
        std::ranges::stable_sort(sides, {}, &StatisticsRow::country);
    ShowSorted(std::move(sides), p_filter);
}

void EndPanel::LoadNextScenario(const QString& p_campaignScenarioName)
{
    // A name is accepted only from the current offer, and a second click while a load is pending
    // does nothing.
    if (!nextScenarios().contains(p_campaignScenarioName) || Scenes::IsLoadPending())
        return;
    PlayClick();
    Attempt([&] { AdvanceToScenario(p_campaignScenarioName); });
}

void EndPanel::ContinueFinishedGame()
{
    if (!hasStartedEndOfScenario || !canContinue)
        return;
    PlayClick();
    GameData::GetInstance().gameFinishedButContinue = true;
    UIManager::instance->DisableInGameMenu();
    // Both flags go together: with isOver left set, the next frame would end the scenario again,
    // and with hasStartedEndOfScenario left set, a later end would go unnoticed.
    MapGO::isOver = false;
    hasStartedEndOfScenario = false;
}
