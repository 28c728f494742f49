/*
 * Compares the players in a bar chart of running totals or a line chart of figures by turn. A
 * table for each chart pairs a text key with a way to read the number, and one index selects in
 * both the keys shown and the table. SeriesOfPlayers makes a named series for each player and
 * leaves the numbers to the callback it is given.
 */
#include "ui/panels/statistics.h"

#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/player.h"
#include "model/statistic.h"
#include "ui/panels/panel_kit.h"

#include <QDateTime>
#include <QPointF>

namespace {
struct Total {
    const char* key;
    int32_t Player::*value;
};

struct TurnFigure {
    const char* key;
    int (*read)(const Statistic&);
};

// Makes a separate function for each member, and the return converts its value to int, so members
// of different types fit one table.
template <auto Member> int Read(const Statistic& p_record)
{
    return p_record.*Member;
}

constexpr Total kTotals[] = {
    {"txt-total units destroyed", &Player::TotalUnitsDestroyed}, {"txt-total units lost", &Player::TotalUnitsLost},
    {"txt-total units fielded", &Player::TotalUnitsBought},      {"txt-total money spent", &Player::TotalMoneySpent},
    {"txt-total money earned", &Player::TotalMoneyEarned},
};

constexpr TurnFigure kTurnFigures[] = {
    {"txt-total army size", Read<&Statistic::NumberOfUnits>},
    {"txt-total controlled vps", Read<&Statistic::VPsAmount>},
    {"txt-total infantry amount", Read<&Statistic::InfantryNumber>},
    {"txt-total planes amount", Read<&Statistic::PlanesNumber>},
    {"txt-total tanks amount", Read<&Statistic::TanksNumber>},
    {"txt-total artillery amount", Read<&Statistic::ArtilleryNumber>},
    {"txt-total ships amount", Read<&Statistic::ShipsNumber>},
    {"txt-total income", Read<&Statistic::IncomeAmount>},
    {"txt-total fielded manpower", Read<&Statistic::ManpowerAmount>},
};

QStringList KeysOf(const auto& p_figures)
{
    QStringList keys;
    for (const auto& figure : p_figures)
        keys << figure.key;
    return keys;
}

// In the order of turns. The second player of a country is "France2".
std::vector<ChartSeries> SeriesOfPlayers(const std::function<void(const Player&, ChartSeries&)>& p_fill)
{
    std::vector<ChartSeries> all;
    QStringList countries;
    for (const std::shared_ptr<Player>& player : GameData::GetInstance().listOfPlayers) {
        countries << CountryOf(*player);
        // The list already holds this player's country, so the count is 1 for the first and 2 for
        // the second.
        const qsizetype number = countries.count(countries.last());
        ChartSeries& series = all.emplace_back();
        series.name = number > 1 ? countries.last() + QString::number(number) : countries.last();
        series.counter = StaticClass::GetBackgroundForColour(player->Country);
        p_fill(*player, series);
    }
    return all;
}

double MomentOf(int p_turn, const Map& p_map)
{
    // Counts back from the map's current date: at turn 10 with 7 days a turn, turn 8 lies 14 days
    // earlier.
    const DateTime date =
        p_map.Date.AddDays(-int64_t(p_map.NumberOfDaysThatGoesByPerTurn) * (p_map.turnCount - p_turn));
    // Noon keeps the point on its day if the time is shifted by a few hours.
    return double(QDateTime(date.ToQDate(), QTime(12, 0)).toMSecsSinceEpoch());
}
} // namespace

void GraphPanelGO::OnCreate()
{
    UIManager::Register(BattlePanel::Statistics, this);
}

void GraphPanelGO::ManageGraphPanel()
{
    PlayClick();
    if (!IsShown())
        GenerateBarChart(0);
    SetShown(!IsShown());
}

void GraphPanelGO::SwitchGraphBarChart()
{
    // Flipped first, because ChooseFigure picks the table by it. The figure returns to 0, as the
    // tables differ in length.
    isBarChart = !isBarChart();
    ChooseFigure(0);
}

void GraphPanelGO::ChooseFigure(int p_figure)
{
    if (p_figure < 0 || p_figure >= (isBarChart ? std::ssize(kTotals) : std::ssize(kTurnFigures)))
        return;
    PlayClick();
    if (isBarChart)
        GenerateBarChart(p_figure);
    else
        GenerateGraphChart(p_figure);
}

void GraphPanelGO::GenerateBarChart(int p_figure)
{
    // ManageGraphPanel calls this whatever chart was last shown, so the mode is set here.
    isBarChart = true;
    figureKeys = KeysOf(kTotals);
    figure = p_figure;
    std::vector<ChartSeries> bars = SeriesOfPlayers(
        [&](const Player& p_player, ChartSeries& o_bar) { o_bar.total = p_player.*kTotals[p_figure].value; });
    // Largest first; players with equal totals stay in the order of turns.
    std::ranges::stable_sort(bars, std::greater(), &ChartSeries::total);
    series = bars;
}

void GraphPanelGO::GenerateGraphChart(int p_figure)
{
    const Map& map = CurrentMap();
    hasDates = map.NumberOfDaysThatGoesByPerTurn >= 1;
    dateLocale = StaticClass::GetCultureInfo().name();
    figureKeys = KeysOf(kTurnFigures);
    figure = p_figure;
    series = SeriesOfPlayers([&](const Player& p_player, ChartSeries& o_line) {
        // A turn with a null record adds no point. Without dates the turn number itself is the x
        // value.
        for (const auto& [turn, record] : p_player.Stats) {
            if (record)
                o_line.points << QPointF(hasDates ? MomentOf(turn, map) : turn, kTurnFigures[p_figure].read(*record));
        }
    });
}
