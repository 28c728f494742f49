/*
 * Takes the player from the end-turn button to the next turn. The button asks for confirmation,
 * the answer starts a walk of the units that still have waypoints, and the end of that walk calls
 * NextTurn. The routine held in _waypointWalk doubles as the lock that keeps a second press or
 * answer from starting another walk.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "turns/turns.h"

namespace {

// The question reminds the player of whatever is about to go unused.
const char* ChooseQuestion(const Player& p_side)
{
    // The first match wins: research, then command points at their maximum, then units awaiting
    // deployment, then the plain question.
    const PlayerSettings& rules = PlayerSettings::GetInstance();
    if (rules.TechTree && p_side.NumberOfAvailableResearchPoints >= 1 && !p_side.HasResearchedAllUnits())
        return "info-end turn research available";
    if (rules.Policies && p_side.HighCommandPoints == p_side.GetMaxHQPoints())
        return "info-end turn HQ points";
    if (p_side.AreThereUnitsReadyForDeployment())
        return "info-end turn units available";
    return "txt-confirmation remove all units";
}

bool CanWalkToWaypoint(const Unit& p_unit)
{
    return p_unit.unitGO && !p_unit.IsDead && !p_unit.Waypoints.empty() && p_unit.ActionPoints != 0 &&
           p_unit.NumberOfTimesTheUnitMoved <= 1 && p_unit.CurrMP != 0 &&
           !(p_unit.IsRecon && p_unit.HasMoved && p_unit.IsOnBoat);
}

} // namespace

void Turns::ButtonNextTurn()
{
    // These cases are ignored silently; only a press out of turn gets a message.
    if (AIState::isPlaying || InterfaceState::isUIOpen || _waypointWalk.IsRunning() ||
        (MapGO::selectedUnitGO && MapGO::selectedUnitGO->isMoving))
        return;
    if (!IsLocalMembersTurn()) {
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("error-not player turn"));
        return;
    }
    if (currPlayer->IsComputer)
        return;

    emit BoardEvents::Get().ConfirmationRequested(LocalizationManager::Translate(ChooseQuestion(*currPlayer)),
                                                  [turns = Handle<Turns>(this)] {
                                                      // The answer comes later, when the object may be
                                                      // gone, hence the handle.
                                                      if (turns)
                                                          turns->NextTurnConfirmation();
                                                  });
}

void Turns::NextTurnConfirmation()
{
    // Checked again because the state may have changed while the question was open.
    if (!_waypointWalk.IsRunning() && !currPlayer->IsComputer && IsLocalMembersTurn())
        _waypointWalk = CR_MoveUnitsWaypoints();
}

Routine Turns::CR_MoveUnitsWaypoints()
{
    // A copy: units die on the way.
    const std::vector<std::shared_ptr<Unit>> units = currPlayer->ListOfUnits;
    for (const auto& unit : units) {
        // Tested as each unit's place in the list comes up, so one that died during an earlier
        // walk is passed over.
        if (!CanWalkToWaypoint(*unit))
            continue;
        // A counter can vanish while it moves; the handle then turns false and ends the wait.
        const Handle<UnitGO> counter = unit->unitGO;
        counter->MoveToWayPoint();
        while (counter && counter->isMoving)
            co_await NextFrame{};
    }
    // Actions set off by the walks must finish before the turn passes on.
    while (ActionUnderWay::Any())
        co_await NextFrame{};
    NextTurn(true);
}
