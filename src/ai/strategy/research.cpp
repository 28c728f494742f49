/*
 * Spends the side's research points on unit kinds of its own country that it has not researched
 * yet, oldest first.
 */
#include "ai/ai.h"
#include "content/databases.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"

void AI::ResearchTechnologies()
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    Player& us = *TurnState::currPlayer;
    if (!settings.TechTree || us.NumberOfAvailableResearchPoints <= 0)
        return;

    // Prototypes need a free game as well as the setting.
    const bool allowsPrototypes = !_isHistoricalFocusON && !settings.PrototypesDisabled;
    UnitList candidates = StaticClass::GetAllUnits();
    std::erase_if(candidates, [&](const auto& p_kind) {
        return p_kind->Country != _currPlayerCountry || p_kind->IsCommander ||
               (p_kind->IsPrototype && !allowsPrototypes) || Contains(us.ListOfUnitsResearched, p_kind->Name);
    });
    // The stable sort keeps kinds of the same month in their former order.
    StableSortBy(candidates,
                 [](const auto& p_kind) { return std::pair(p_kind->ProductionYear, p_kind->ProductionMonth); });

    for (const auto& kind : candidates) {
        // A name that is being researched already costs no second point.
        if (us.CurrentUnitsResearch.insert(kind->Name, 0) && --us.NumberOfAvailableResearchPoints == 0)
            break;
    }
}
