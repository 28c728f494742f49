/*
 * Picks the seconds to pause for an action by testing fog first, then the slow mode, then the fast
 * settings; the first that applies decides.
 */
#include "battlefield/pacing.h"

#include "battlefield/tile_go.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"

float PauseFor(const Unit& p_actor, const TileGO& p_from, const TileGO& p_to, Pace p_pace)
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    if (p_from.isInFogOfWar && p_to.isInFogOfWar)
        return 0;
    if (settings.IsAISlowMode)
        return p_pace.slow;
    const bool isEnemyOnTurn =
        p_actor.OwnerPlayer == TurnState::currPlayer && !p_actor.OwnerPlayer->isAlliedWithHumanPlayer;
    // With FastAllies, only an enemy of the human acting on its own turn still gets a pause, and
    // FastAI cancels that too.
    return !settings.FastAI && (!settings.FastAllies || isEnemyOnTurn) ? p_pace.normal : 0;
}
