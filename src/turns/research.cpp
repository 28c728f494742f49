/*
 * Moves a side's research on by one turn. Each project's stored progress grows by a rate that
 * GetResearchProgressPerTurn works out from the date, the kind of unit and the side's policies,
 * and at 1 the project is complete. Completion frees a research point, posts a notification and
 * takes the project off the current list.
 */
#include "turns/research.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/curve.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "turns/turn_steps.h"

namespace {

constexpr float kRateOnTime = 0.2f;
constexpr float kSlowestRate = 0.001f;
constexpr float kFurthestMonthsAhead = 72;
constexpr float kMonthsBehindPerFullRate = 100;
constexpr float kBetterScientistsGain = 0.3f;

// Over how far ahead of its time the kind is.
const Curve researchRate{{0, 1}, {1, 0.1f}};

struct Mobilization {
    Policies::Type policy;
    float loss;
};

// Only the first that is active counts.
constexpr Mobilization kMobilizations[] = {
    {Policies::Early_mobilization, 0.05f},
    {Policies::Partial_mobilization, 0.1f},
    {Policies::War_economy, 0.15f},
    {Policies::Total_mobilization, 0.25f},
};

const Unit* FindKind(const Player& p_side, const QString& p_name)
{
    for (const auto& kind : MapGO::instance->listOfAllUnits) {
        if (kind->Name == p_name && kind->Country == p_side.Country)
            return kind.get();
    }
    return nullptr;
}

float RateByDate(const Unit& p_kind)
{
    // Counted from the figures, since a mod's kind may name a month that no calendar has.
    const DateTime today = CurrentMap().Date;
    // Positive for a kind ahead of its time: one due in March of next year is 12 + 3 - 6 = 9
    // months ahead in June.
    const auto monthsAhead = static_cast<float>(Map::kMonths * (p_kind.ProductionYear - today.Year()) +
                                                p_kind.ProductionMonth - today.Month());
    // At 72 months ahead or more the curve gives 0.1, so the rate is 0.02, or fifty turns. A kind
    // 30 months overdue gets 0.2 + 0.3 = 0.5, or two turns.
    const float rate = monthsAhead >= 1
                           ? kRateOnTime * researchRate.Evaluate(std::min(monthsAhead / kFurthestMonthsAhead, 1.0f))
                           : kRateOnTime - monthsAhead / kMonthsBehindPerFullRate;
    return rate <= 0 ? kSlowestRate : std::min(rate, 1.0f);
}

void CompleteResearch(Player& p_side, const Unit& p_kind)
{
    p_side.ListOfUnitsResearched.push_back(p_kind.Name);
    ++p_side.NumberOfAvailableResearchPoints;
    Notification::Post(NotificationTypes::RESEARCH_COMPLETE, p_side.Name, 0, 0, p_kind.Name, true)
        ->UnitResearchedFilterType = p_kind.FilterType;
    p_side.CurrentUnitsResearch.erase(p_kind.Name);
}

void AdvanceResearch(Player& p_side)
{
    // A copy, because CompleteResearch erases from the map itself during the loop.
    const auto projects = p_side.CurrentUnitsResearch;
    for (const auto& [name, before] : projects) {
        const Unit* kind = FindKind(p_side, name);
        // A project whose kind is not known for this country keeps its progress.
        if (!kind)
            continue;
        const float progress = p_side.CurrentUnitsResearch[name] = before + GetResearchProgressPerTurn(p_side, *kind);
        // A kind already researched is not completed again, which would free a second point.
        if (progress >= 1 && !Contains(p_side.ListOfUnitsResearched, name))
            CompleteResearch(p_side, *kind);
    }
}

} // namespace

float GetResearchProgressPerTurn(const Player& p_side, const Unit& p_kind)
{
    float rate = RateByDate(p_kind);
    if (p_kind.IsFilterBoat())
        rate /= 2;
    if (p_kind.IsPrototype)
        rate /= 2;
    // The changes multiply in turn: a boat at 0.2 falls to 0.1, War_economy makes it 0.085, and
    // Better_scientists raises that to 0.1105.
    for (const Mobilization& mobilization : kMobilizations) {
        if (p_side.HasActivePolicy(mobilization.policy)) {
            rate -= rate * mobilization.loss;
            break;
        }
    }
    if (p_side.HasActivePolicy(Policies::Better_scientists))
        rate += rate * kBetterScientistsGain;
    return rate;
}

void DoPlayerResearch(Player& p_side)
{
    if (PlayerSettings::GetInstance().TechTree)
        AdvanceResearch(p_side);
    // Sent even when the tech tree is off and nothing has advanced.
    emit BoardEvents::Get().ResearchChanged();
}
