/*
 * Sets up a side's starting research and tells what is left to research.
 * SetDefaultResearchPointsAmount lists the side's own kinds that the map's date already allows and
 * derives the research points from how many kinds the country has; the two queries read that list.
 */
#include "content/databases.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/unit.h"

#include <algorithm>

namespace {

constexpr int kKindsPerResearchPoint = 35;

// A kind without a valid date counts as available from the start of the current year.
bool IsInProductionBy(const Unit& p_kind, DateTime p_date)
{
    const auto start = DateTime::FromDate(p_kind.ProductionYear, p_kind.ProductionMonth, 1);
    return !start || *start <= p_date;
}

} // namespace

void Player::SetDefaultResearchPointsAmount(const std::vector<std::shared_ptr<Unit>>& p_gameUnits)
{
    int kindCount = 0;
    for (const auto& kind : p_gameUnits) {
        if (kind->Country != Country)
            continue;
        if (kind->ProductionMonth == 0)
            kind->ProductionMonth = 1;
        ++kindCount;
        if (IsInProductionBy(*kind, CurrentMap().Date) && !HasResearched(kind->Name))
            ListOfUnitsResearched.push_back(kind->Name);
    }

    // Whole division: 80 kinds give 2 points, while 34 give 0, which is then raised to 1. Without
    // any kinds, an earlier amount other than 0 stays.
    if (kindCount != 0)
        NumberOfAvailableResearchPoints = static_cast<int16_t>(kindCount / kKindsPerResearchPoint);
    if (NumberOfAvailableResearchPoints == 0)
        NumberOfAvailableResearchPoints = 1;
}

bool Player::HasResearched(const QString& p_kindName) const
{
    return Contains(ListOfUnitsResearched, p_kindName);
}

bool Player::HasResearchedAllUnits() const
{
    if (!PlayerSettings::GetInstance().TechTree)
        return true;
    // Prototypes are ignored, and kinds already being researched no longer count as open.
    return std::ranges::none_of(StaticClass::GetAllUnits(), [this](const auto& p_kind) {
        return p_kind->Country == Country && !p_kind->IsPrototype && !HasResearched(p_kind->Name) &&
               !CurrentUnitsResearch.contains(p_kind->Name);
    });
}
