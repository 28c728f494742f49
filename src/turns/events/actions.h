#pragma once

#include "model/event.h"

#include <optional>

class Tile;

// One run of an event.
struct EventRun {
    const Event& event;
    // The two sides of the capture that fired it. Actions may make one up or change it for those that follow.
    std::optional<EventData> context;

    // Fired by the turn count or the date, and so between turns.
    bool IsTimed() const { return event.CheckType == CheckTypes::TURN_COUNT || event.CheckType == CheckTypes::DATE; }
};

enum class ActionResult {
    Failed, // it stays unmarked, to be tried again
    Done,
    Waived, // marked for good, although nothing came of it
    Refused // marked, and the rest of this run is off
};

// The actions of scenario events. `p_side` is the first side that the action names, `p_tile` the hex that it names.

// Diplomacy and sides
ActionResult MakePeace(const EventRun& p_run, const EventAction& p_action, Player& p_side);
ActionResult MakeAlliance(const EventRun& p_run, const EventAction& p_action, Player& p_side);
ActionResult DeclareWar(const EventRun& p_run, const EventAction& p_action, Player& p_side);
ActionResult MakePeaceWithFaction(const EventRun& p_run, const EventAction& p_action, Player& p_side);
ActionResult ChangeFaction(const EventRun& p_run, const EventAction& p_action, Player& p_side);
ActionResult ChangeCountry(const EventAction& p_action, Player& p_side);
ActionResult AddSide(const EventAction& p_action);
ActionResult RemoveSide(const EventAction& p_action);
ActionResult Capitulate(EventRun& p_run, Player& p_side);

// Units
ActionResult SpawnUnit(const EventAction& p_action, Player& p_side, Tile& p_tile);
ActionResult AddUnitToReserve(const EventAction& p_action, Player& p_side);

// Hexes
ActionResult ChangeVPOwnership(EventRun& p_run, const EventAction& p_action, Player& p_side, Tile& p_tile);
ActionResult AddVP(Player& p_side, Tile& p_tile);
ActionResult RemoveVP(Tile& p_tile);
ActionResult DestroyTile(Tile& p_tile);
ActionResult SetTile(const EventAction& p_action, Tile& p_tile);
ActionResult SetTileName(const EventAction& p_action, Tile& p_tile);

// Shared by the actions
void RefreshFogAfterEvent();
// After victory points have changed hands.
void RefreshMapAfterEvent();
void SyncTile(const Tile& p_tile);
// Shows the side's new colours on its victory points, borders and counters.
void RedrawSide(const Player& p_side);

// What a capitulation leads to in the European war of 1939.
void RunHistoricalScripts(const Player& p_capturing, Player& p_losing);
