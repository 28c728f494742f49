/*
 * Decides when scenario events fire and carries out their actions. ProcessEvents goes through the
 * timed ones, while those set off by a capture or a death enter at ProcessSingleEvent with the
 * sides involved. Each run passes the tests of date, chance and master, then hands its actions to
 * Act and ActOnSide, which pick the function for the type. The result of an action decides whether
 * it is marked as processed or tried again. In realtime multiplayer only the master client runs
 * events and sends the outcome to the others.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "engine/random.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "turns/events/actions.h"
#include "turns/turns.h"

#include <QScopeGuard>

namespace {

using enum ActionTypes;
using enum ActionResult;

constexpr int kCertain = 100;
constexpr float kNewEventDelay = 1;

bool RunsEvents()
{
    return !StaticClass::IsRealtimeMultiplayer() || StaticClass::IsMasterClient();
}

bool IsDue(const Event& p_event)
{
    const Map& map = CurrentMap();
    // Turn and date are lower bounds, so an event that was held up stays due. With CheckTurnCount
    // 5 and DontCheckBeforeTurnCount 8, a turn-count event is due from turn 8.
    return (!p_event.HistoricalFocusOnly || PlayerSettings::GetInstance().ISHistoricalFocus) &&
           (p_event.CheckType != CheckTypes::TURN_COUNT || map.turnCount >= p_event.CheckTurnCount) &&
           (p_event.CheckType != CheckTypes::DATE || map.Date >= p_event.CheckDate) &&
           map.turnCount >= p_event.DontCheckBeforeTurnCount;
}

bool WinsItsChance(const Event& p_event)
{
    if (p_event.Chance == 0 || p_event.Chance == kCertain)
        return p_event.Chance == kCertain;
    // With a chance of 30, a roll of 70 leaves 30 and wins, while 69 leaves 31 and loses. Chances
    // of 0 and 100 are settled above without a roll.
    const int roll = Random::Range(0, kCertain + 1);
    return roll != 0 && kCertain - roll <= p_event.Chance;
}

bool IsBarredByMaster(const Event& p_event)
{
    const Player* master = GameData::GetInstance().FindPlayerByCountry(p_event.MasterPlayer);
    // An event whose master is not in the game is not barred here.
    return master && (master->IsComputer ? p_event.HumansOnly : p_event.AIonly);
}

bool IsBarredBySide(const Event& p_event, const Player* p_side)
{
    // An action that names no existing side passes, as adding a side or changing a hex needs none.
    return p_side && (p_event.AIonly ? !p_side->IsComputer : p_event.HumansOnly && p_side->IsComputer);
}

int32_t PercentOf(int32_t p_percent, int64_t p_amount)
{
    return Truncate(static_cast<float>(p_percent) / 100 * static_cast<float>(p_amount));
}

void AddTo(int32_t& o_sum, int64_t p_amount)
{
    // Added in 64 bits and clamped, so a sum past the 32-bit range stops at its limit instead of
    // wrapping round.
    o_sum = static_cast<int32_t>(Clamp<int64_t>(o_sum + p_amount, INT32_MIN, INT32_MAX));
}

void EmptyPurse(const EventRun& p_run, Player& p_side)
{
    // The next income is still to come, so it is cancelled in advance: an income of 120 is met by
    // -120 when PayIncome adds the two.
    if (p_run.IsTimed())
        AddTo(p_side.EventMoneyToProcess, -int64_t{p_side.CalculateTurnIncome()});
    if (StaticClass::IsRealtimeMultiplayer())
        p_side.RemoveMoney(p_side.MoneyAmount, false);
    else
        p_side.MoneyAmount = 0;
}

// Between turns, money waits for the side's next income.
ActionResult ChangeFinances(const EventRun& p_run, const EventAction& p_action, Player& p_side)
{
    const int32_t amount = p_action.MoneyAmount;
    switch (p_action.Type) {
    case ADD_MONEY:
        if (p_run.IsTimed())
            AddTo(p_side.EventMoneyToProcess, amount);
        else
            p_side.AddMoney(amount, false);
        break;
    case ADD_HQ_POINTS: p_side.AddHQPoints(p_action.HQPointsAmount, false); break;
    case RESET_INCOME: EmptyPurse(p_run, p_side); break;
    case SET_FIXED_INCOME: p_side.FixedIncome = amount; break;
    case SET_FIXED_INCOME_PERCENT: p_side.FixedIncome = PercentOf(amount, p_side.FixedIncome); break;
    case SET_FIXED_INCOME_FROM_BASE_INCOME_PERCENT:
        // Called for its effect, not its result, before baseIncome is read. With a base of 200, a
        // fixed income of 40 and 50 percent, the new fixed income is half of 160, or 80.
        p_side.CalculateTurnIncome();
        p_side.FixedIncome = PercentOf(amount, int64_t{p_side.baseIncome} - p_side.FixedIncome);
        p_side.CalculateTurnIncome();
        break;
    case ADD_FIXED_INCOME: AddTo(p_side.FixedIncome, amount); break;
    default: return Failed;
    }
    p_side.Sync();
    return Done;
}

ActionResult ShowMessage(const EventAction& p_action, const Player* p_reader)
{
    // Failing leaves the message unmarked, so it can be shown in a later run, when its reader is
    // on turn. With no reader found, whoever is on turn sees it.
    if (p_reader && p_reader->Name != Turns::currPlayer->Name)
        return Failed;
    emit BoardEvents::Get().EventMessageShown(p_action.MessageText);
    return Done;
}

ActionResult ActOnSide(EventRun& p_run, const EventAction& p_action, Player& p_side, Tile* p_tile)
{
    // clang-format off
    switch (p_action.Type) {
    case MAKE_PEACE:          return MakePeace(p_run, p_action, p_side);
    case MAKE_ALLIANCE:       return MakeAlliance(p_run, p_action, p_side);
    case DECLARE_WAR:         return DeclareWar(p_run, p_action, p_side);
    case MAKE_PEACE_FACTION:  return MakePeaceWithFaction(p_run, p_action, p_side);
    case FACTION_CHANGE:      return ChangeFaction(p_run, p_action, p_side);
    case COUNTRY_CHANGE:      return ChangeCountry(p_action, p_side);
    case CAPITULATION:        return Capitulate(p_run, p_side);
    case ADD_UNIT_RESERVE:    return AddUnitToReserve(p_action, p_side);
    case SPAWN_UNIT:          return p_tile ? SpawnUnit(p_action, p_side, *p_tile) : Failed;
    case CHANGE_VP_OWNERSHIP: return p_tile ? ChangeVPOwnership(p_run, p_action, p_side, *p_tile) : Failed;
    case ADD_VP:              return p_tile ? AddVP(p_side, *p_tile) : Failed;
    case REMOVE_VP:           return p_tile ? RemoveVP(*p_tile) : Failed;
    // Whatever is not listed is taken for a matter of money, and fails there if it is not.
    default:                  return ChangeFinances(p_run, p_action, p_side);
    }
    // clang-format on
}

ActionResult Act(EventRun& p_run, const EventAction& p_action, Player* p_side)
{
    // May be null, as many actions name no hex; those that need one fail without it.
    Tile* tile = CurrentMap().FindTile(p_action.PosX, p_action.PosY);
    // clang-format off
    switch (p_action.Type) {
    case SHOW_MESSAGE:  return ShowMessage(p_action, p_side);
    case ADD_PLAYER:    return AddSide(p_action);
    case REMOVE_PLAYER: return RemoveSide(p_action);
    case DESTROY_TILE:  return tile ? DestroyTile(*tile) : Failed;
    case SET_TILE:      return tile ? SetTile(p_action, *tile) : Failed;
    case SET_TILE_NAME: return tile ? SetTileName(p_action, *tile) : Failed;
    default:            return p_side ? ActOnSide(p_run, p_action, *p_side, tile) : Failed;
    }
    // clang-format on
}

// Marks last only from the final run on, which is then repeated for the actions that have none.
void RunActions(EventRun& p_run)
{
    // The execution has been taken off before this point, so 0 left means that this run is the
    // last.
    const bool isLastRun = p_run.event.ExecutionsLeft < 1;
    for (const auto& action : p_run.event.EventActions) {
        if (action->Processed && isLastRun)
            continue;
        action->ResetProcess();
        Player* side = GameData::GetInstance().FindPlayerByName(action->TargetPlayerName1);
        // A barred action is skipped unmarked, and the others of the event still run.
        if (IsBarredBySide(p_run.event, side))
            continue;

        const ActionResult result = Act(p_run, *action, side);
        // Done marks only on the last run, so that the action repeats in the earlier ones. Failed
        // never marks; Waived and Refused mark in any run.
        if (result == Done ? isLastRun : result != Failed)
            action->Process();
        if (result == Refused)
            return;
    }
}

} // namespace

void Turns::ProcessEvents()
{
    if (!RunsEvents())
        return;

    Map& map = CurrentMap();
    std::vector<int32_t> spent;
    // Holds back the sync after each event; the one at the end covers them all. The guard clears
    // the flag however the function is left.
    _isProcessingEvents = true;
    const auto finish = qScopeGuard([this] { _isProcessingEvents = false; });
    // The loop runs over a copy because actions may change the map's list. Spent events are noted
    // by ID and removed afterwards.
    for (const auto& event : std::vector(map.Events)) {
        if (!event->FullyProcessed() && EventRun{*event, {}}.IsTimed())
            ProcessSingleEvent(event);
        if (event->FullyProcessed())
            spent.push_back(event->ID);
    }
    for (const int32_t id : spent)
        map.RemoveEvent(id);

    Execute_RPC(Rpc::kSyncEvents, Rpc::kOthers, map.Events);
    Execute_RPC(Rpc::kSyncNotifications, Rpc::kOthers, map.Notifications);
}

void Turns::ProcessSingleEvent(const std::shared_ptr<Event>& p_event, const EventData* p_eventData)
{
    // An event's own war or alliance would fire it again, for ever.
    if (!RunsEvents() || !IsDue(*p_event) || Contains(_runningEvents, p_event.get()))
        return;
    // The execution is used up before the roll and the master test, so an event that loses its
    // chance has still spent one.
    p_event->RemoveExecution();
    if (!WinsItsChance(*p_event) || IsBarredByMaster(*p_event))
        return;

    // Only the host runs it, so it tells the others even when it was one of them who set it off.
    const Muting audible(false);
    _haveEventsActed = true;
    // Actions can set off other events, which nest inside this one. Each leaves before the one
    // that fired it, so taking off the last entry removes the right one.
    _runningEvents.push_back(p_event.get());
    const auto finish = qScopeGuard([this] { _runningEvents.pop_back(); });
    // The run gets its own copy of the sides, so actions that change the context leave the
    // caller's data alone.
    EventRun run{*p_event, p_eventData ? std::optional(*p_eventData) : std::nullopt};
    RunActions(run);
    // One that a capture or a death set off: the others would count its runs and its actions otherwise.
    if (!_isProcessingEvents)
        Execute_RPC(Rpc::kSyncEvents, Rpc::kOthers, CurrentMap().Events);
}

// The pointer is taken by value so that the routine keeps the event alive during the wait.
Routine Turns::CR_AddEventAsync(std::shared_ptr<Event> p_event)
{
    co_await Seconds{kNewEventDelay};
    // The map is looked up after the wait, so the event joins the one that is current by then.
    CurrentMap().Events.push_back(p_event);
    Execute_RPC(Rpc::kSyncEvents, Rpc::kOthers, CurrentMap().Events);
}

void RefreshFogAfterEvent()
{
    // Old detections go first, so that the fog is worked out afresh from the units and owners as
    // they now are.
    MapGO::ClearDetections();
    MapGO::RefreshFogOfWar();
}

void RefreshMapAfterEvent()
{
    RefreshFogAfterEvent();
    MapGO::DrawBordersOnMap();
    // The end of the scenario is checked once the owners are final, so callers must have moved
    // their hexes before this.
    MapGO::CheckIfEndOfScenario();
    emit BoardEvents::Get().VictoryPointsChanged();
}
