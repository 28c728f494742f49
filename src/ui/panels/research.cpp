/*
 * Lays out one class of the current player's unit kinds in columns of years and lets a click start
 * or cancel research. Kinds picks the candidates by class and country, and the display, the lookup
 * by name and the test for older kinds all draw on it. Starting spends one of the player's points,
 * cancelling returns it, and both end in a rebuild of the columns and a ResearchChanged signal. A
 * hidden panel is not rebuilt.
 */
#include "ui/panels/research.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "turns/research.h"
#include "turns/turns.h"
#include "ui/panels/panel_kit.h"
#include "ui/panels/unit_classes.h"
#include "ui/panels/unit_figures.h"

namespace {

// The year in which an era ends has no column.
struct Era {
    int start;
    int end;
    int step;
};

// With a step of 3 from 1947, the columns run 1947, 1950 and so on to 1989; the next, 1992, would
// pass the end.
constexpr Era kEras[] = {{1790, 1820, 1}, {1861, 1865, 1}, {1913, 1919, 1}, {1947, 1991, 3}, {2000, 2030, 3}};
constexpr Era kSecondWorldWar{1936, 1946, 1};

// The end year still matches here. Years between the listed eras, such as 1925, get the same
// columns as 1936 to 1946.
Era EraOf(int p_year)
{
    const auto era =
        std::ranges::find_if(kEras, [=](Era p_era) { return p_year >= p_era.start && p_year <= p_era.end; });
    return era == std::end(kEras) ? kSecondWorldWar : *era;
}

ResearchSlot SlotOf(const Unit& p_kind, const Player& p_side)
{
    // Being in the map is what makes a research run, so one at progress 0 counts as running.
    // Progress is a fraction: 0.456 is shown as 45%.
    const float* progress = p_side.CurrentUnitsResearch.Find(p_kind.Name);
    return {.name = p_kind.Name,
            .picture = StaticClass::GetUnitSprite(p_kind),
            .background = StaticClass::GetUnitBackground(p_kind),
            .isResearched = p_side.HasResearched(p_kind.Name),
            .isRunning = progress != nullptr,
            .progress = progress ? *progress : 0,
            .progressText = progress ? QString::number(Truncate(*progress * 100)) + u'%' : QString()};
}

} // namespace

void TechTreeGO::OnCreate()
{
    instance = this;
    UIManager::Register(BattlePanel::Research, this, {}, [this] { ManageTechTreePanel(); });
    connect(&BoardEvents::Get(), &BoardEvents::CurrentPlayerChanged, this, &TechTreeGO::RefreshAllSlots);
}

void TechTreeGO::OnShow()
{
    RefreshAllSlots();
    UIManager::HandleMenuStacking(BattlePanel::Research);
}

void TechTreeGO::ManageTechTreePanel()
{
    PlayClick();
    // Closing comes before the tests, so it works whoever's turn it is.
    if (IsShown())
        SetShown(false);
    else if (CurrentMap().IsCampaign)
        Toast("info-not available in campaign");
    else if (!CheckLocalTurn() || !IsHumanInCharge())
        return;
    else if (!PlayerSettings::GetInstance().TechTree)
        Toast("info-disabled research");
    else
        SetShown(true);
}

void TechTreeGO::SelectFilter(int p_filter)
{
    PlayClick();
    filter = std::clamp(p_filter, 0, int(kUnitClasses.size()) - 1);
    RefreshAllSlots();
}

// The pointers are borrowed from the catalogue in MapGO and must not outlive it. Prototypes are
// included here; RefreshAllSlots leaves them out if the rules say so.
std::vector<Unit*> TechTreeGO::Kinds() const
{
    std::vector<Unit*> kinds;
    for (const auto& kind : MapGO::instance->listOfAllUnits)
        if (kind->FilterType == kUnitClasses[filter].filter && kind->Country == Turns::currPlayer->Country &&
            !kind->IsCommander)
            kinds.push_back(kind.get());
    return kinds;
}

Unit* TechTreeGO::FindKind(const QString& p_name) const
{
    const std::vector<Unit*> kinds = Kinds();
    const auto found = std::ranges::find(kinds, p_name, &Unit::Name);
    return found == kinds.end() ? nullptr : *found;
}

void TechTreeGO::RefreshAllSlots()
{
    if (!IsShown())
        return;
    const Player& side = *Turns::currPlayer;
    filterNames = UnitClassNames();
    filterPictures = UnitClassPictures(filterPictures, side.Country, 1750, 1899);
    points = Text("txt-research points") + QString::number(side.NumberOfAvailableResearchPoints);

    std::vector<Unit*> kinds = Kinds();
    if (PlayerSettings::GetInstance().PrototypesDisabled)
        std::erase_if(kinds, std::mem_fn(&Unit::IsPrototype));

    const int thisYear = CurrentMap().Date.Year();
    const Era era = EraOf(thisYear);
    std::vector<ResearchYear> columns;
    for (int year = era.start; year < era.end; year += era.step) {
        const auto isInColumn = [&](int p_year) {
            // A column takes the years after the previous column up to its own, so with a step of
            // 3 the column 1950 holds 1948 to 1950. The first also takes everything older, and a
            // year past the last column fits none.
            return p_year <= year && (year == era.start || p_year > year - era.step);
        };
        ResearchYear& column = columns.emplace_back(ResearchYear{.year = year, .isCurrent = isInColumn(thisYear)});
        for (const Unit* kind : kinds)
            if (isInColumn(kind->ProductionYear))
                column.kinds << QVariant::fromValue(SlotOf(*kind, side));
    }
    years = std::move(columns);
}

void TechTreeGO::SelectResearch(const QString& p_name)
{
    PlayClick();
    Player& side = *Turns::currPlayer;
    const Unit* kind = FindKind(p_name);
    if (!IsShown() || !MayGiveOrders() || !kind || side.HasResearched(p_name))
        return;

    const auto holdsItBack = [&](const Unit* p_older) {
        // Kinds of the same year don't block one another: a 1943 kind waits for one of 1941 but
        // not for another of 1943. Prototypes hold nothing back.
        return !p_older->IsPrototype && p_older->ProductionYear < kind->ProductionYear &&
               !side.HasResearched(p_older->Name);
    };
    // Tested before the points, so that a player with none left can still cancel. The progress
    // goes with the entry, and a new start begins at 0.
    if (side.CurrentUnitsResearch.erase(p_name)) {
        ++side.NumberOfAvailableResearchPoints;
    } else if (side.NumberOfAvailableResearchPoints < 1) {
        return;
    } else if (std::ranges::any_of(Kinds(), holdsItBack)) {
        Toast("error-need research all previous");
    } else {
        PlayUISound("Start research");
        side.CurrentUnitsResearch.insert(p_name, 0);
        --side.NumberOfAvailableResearchPoints;
    }
    RefreshAllSlots();
    emit BoardEvents::Get().ResearchChanged();
}

QVariantList TechTreeGO::FiguresOf(const QString& p_name) const
{
    const Unit* kind = FindKind(p_name);
    if (!kind)
        return {};
    // Priced on a copy: looking at a card must not change the catalogue.
    Unit priced = *kind;
    // The base values are set to the current ones first, so the two sets agree when the price is
    // calculated.
    priced.BaseAirDamage = priced.AirDamage;
    priced.BaseSoftDamage = priced.SoftDamage;
    priced.BaseHardDamage = priced.HardDamage;
    priced.BaseMaxHP = priced.MaxHP;
    priced.BaseMaxMP = priced.MaxMP;
    priced.BaseMaxAutonomy = priced.MaxAutonomy;
    priced.BaseVisibility = priced.Visibility;
    priced.CalculateAndSetUnitPrice();

    QVariantList figures{QVariant::fromValue(UnitFigure{"money", "txt-cost", priced.Cost}),
                         QVariant::fromValue(UpkeepFigure(priced))};
    for (const UnitFigure& figure : FiguresOfKind(priced))
        figures << QVariant::fromValue(figure);
    return figures;
}

QString TechTreeGO::ResearchTimeOf(const QString& p_name) const
{
    const Unit* kind = FindKind(p_name);
    if (!kind || Turns::currPlayer->HasResearched(p_name))
        return {};
    // A share of 0.15 per turn takes 6.67 turns, rounded to 67 tenths and cut to 6. Rounding to
    // tenths first keeps 9.97 from dropping to 9: it becomes 100 tenths, or 10.
    const int tenthsOfTurns = RoundHalfEven(double(1 / GetResearchProgressPerTurn(*Turns::currPlayer, *kind)) * 10);
    return Text("txt-turns to research") + QString::number(std::max(1, tenthsOfTurns / 10));
}
