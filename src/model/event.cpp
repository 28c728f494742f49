/*
 * Holds the rules by which scenario events and their actions are set up, copied, counted down and
 * judged complete. IsEventReady asks whether the trigger has what it needs and, on request,
 * whether each action does; names of players are checked against the one GameData instance.
 * ExecutionsLeft and each action's Processed flag together tell when an event is finished.
 */
#include "model/event.h"

#include "content/unit_instancing.h"
#include "model/game_data.h"
#include "model/map.h"

#include <algorithm>

namespace {
constexpr int kAlways = 100;

bool IsChosen(const QString& p_text)
{
    // Both an empty text and the stored marker count as no choice.
    return !p_text.isEmpty() && p_text != kNoTileChosen;
}

bool IsTriggerSetUp(const Event& p_event)
{
    const GameData& game = GameData::GetInstance();
    switch (p_event.CheckType) {
    case CheckTypes::NONE: return false;
    case CheckTypes::UNIT_DESTROYED: return p_event.CheckUnitID != 0;
    case CheckTypes::VPS_LOSSES:
    case CheckTypes::VPS_LOSSES_ONE_OF: return !p_event.VPsToBeLost.empty();
    case CheckTypes::WAR_DECLARATION:
    case CheckTypes::ALLIANCE_MADE:
        return game.FindPlayerByName(p_event.Player1Check) && game.FindPlayerByName(p_event.Player2Check);
    // Turn, date and single-loss triggers have nothing that is checked here.
    default: return true;
    }
}
} // namespace

std::shared_ptr<EventAction> EventAction::Clone() const
{
    auto clone = std::make_shared<EventAction>(*this);
    clone->ResetProcess();
    // The copy above still shares the template, so a change to one action's unit would reach the
    // other.
    if (Unit)
        clone->Unit = StaticClass::CloneUnit(*Unit, true);
    return clone;
}

bool EventAction::IsActionSetup() const
{
    using enum ActionTypes;
    switch (Type) {
    case NONE: return false;
    case ADD_MONEY:
    case ADD_HQ_POINTS:
    case CAPITULATION:
    case CHANGE_VP_OWNERSHIP:
    case ADD_VP:
    case REMOVE_VP:
    case REMOVE_PLAYER: return !TargetPlayerName1.isEmpty();
    case SPAWN_UNIT:
    case ADD_UNIT_RESERVE:
        return Unit || (!TargetPlayerName1.isEmpty() && !UnitName.isEmpty() && !UnitCountry.isEmpty());
    case MAKE_PEACE:
    case MAKE_ALLIANCE:
    case DECLARE_WAR: return !TargetPlayerName1.isEmpty() && !TargetPlayerName2.isEmpty();
    case FACTION_CHANGE:
    case MAKE_PEACE_FACTION: return !TargetFactionName.isEmpty();
    case COUNTRY_CHANGE: return !TargetCountryName.isEmpty();
    case SET_TILE: return IsChosen(TileName) && IsChosen(TileSeason);
    case SET_TILE_NAME: return !CityName.isEmpty();
    case ADD_PLAYER:
        // An index equal to the player count is allowed: with three players, 0 to 3 pass and 4
        // fails.
        return !TargetCountryName.isEmpty() && !TargetFactionName.isEmpty() &&
               PlayerIndex <= GameData::GetInstance().listOfPlayers.size();
    default: return true;
    }
}

Event::Event(int p_id)
    : ID(p_id), Group(kNoEventGroup), Chance(kAlways), MaxExecutions(1), CheckDate(1939, 9, 1),
      DontCheckBeforeDate(1930, 1, 1)
{
    EventActions.Create();
    VPsToBeLost.Create();
    SetDefaultName();
}

void Event::SetCheckType(CheckTypes p_kind)
{
    CheckType = p_kind;
    TurnBasedEvent = p_kind == CheckTypes::TURN_COUNT;
    // These triggers name their own moment, so the earliest-check limits go back to values that
    // precede it.
    if (p_kind == CheckTypes::TURN_COUNT || p_kind == CheckTypes::DATE) {
        DontCheckBeforeTurnCount = 0;
        DontCheckBeforeDate = DateTime(1900, 1, 1);
    }
}

void Event::RemoveExecution()
{
    // Stops at zero: 3 becomes 2, while 1, 0 and negative counts become 0.
    ExecutionsLeft = std::max(ExecutionsLeft, 1) - 1;
}

bool Event::FullyProcessed() const
{
    // A fresh event has no executions left either; its unprocessed actions are what keep it from
    // counting as finished.
    return ExecutionsLeft == 0 && std::ranges::all_of(EventActions, &EventAction::Processed);
}

std::shared_ptr<Event> Event::Clone() const
{
    auto clone = std::make_shared<Event>(*this);
    clone->ID = CurrentMap().GetNewEventID();
    clone->ExecutionsLeft = 0;
    // A copied UNIT_DESTROYED event is thus not ready until a unit is chosen for it.
    clone->CheckUnitID = 0;
    // The copied list still points to the original's actions, so each is replaced by a copy of its
    // own.
    for (auto& action : clone->EventActions)
        action = action->Clone();
    return clone;
}

bool Event::IsEventReady(bool p_includingActions) const
{
    if (EventActions.empty() || !IsTriggerSetUp(*this))
        return false;
    return !p_includingActions || std::ranges::all_of(EventActions, &EventAction::IsActionSetup);
}
