#pragma once

#include "engine/containers.h"
#include "engine/stopwatch.h"
#include "model/media_lookup.h"

#include <deque>
#include <memory>

class Player;
class Tile;
class TileGO;
class Unit;

// What the board's rules read and write of the classes above them. Each owner inherits its part.

enum class EndGameResults { VICTORY, DEFEAT };

// The interface manager's.
struct InterfaceState : CounterStyle {
    // A modal panel is open, so the board and the camera ignore the pointer.
    static inline bool isUIOpen = false;
    // Which of two units on one hex is drawn.
    static inline bool showAirUnit = false;
    static inline float LeftClickTime = 0;
    static inline EndGameResults matchResult = EndGameResults::DEFEAT;
};

// The reserve panel's.
struct DeploymentState {
    // The reserve unit that is being placed.
    static inline std::shared_ptr<Unit> selectedUnit;

    // Fills MapGO::listOfSpawnableTiles with the hexes on which the current player may place it.
    static void PrepareSpawningZone();
    static bool IsTileBesieged(const Tile& p_tile);

    // The victory points that were left out of that zone for now, with the turns until they take units again.
    static inline OrderedMap<TileGO*, int> countdownsData;
};

// The tile transfer panel's.
struct TileTransferState {
    // The hex is a victory point with an owner. Checking the price against the purse is the caller's task.
    static void TransferTile(TileGO& p_hex, Player& p_receiver);
    static void AnnexTile(TileGO& p_hex, Player& p_player);
    static void RequestTile(TileGO& p_hex);

    static inline bool isOpen = false;
    // In the order of their picking. The board rings them.
    static inline std::vector<TileGO*> pickedHexes;
};

// The drawing tools'.
struct DrawingState {
    static inline bool isDrawing = false;
    static inline bool isErasing = false;

    static bool IsErasingOrDrawing() { return isDrawing || isErasing; }
};

// The camera's: with these, hexes and counters tell a tap from a pan or a pinch.
struct GestureState {
    static inline Stopwatch lastAttackStopwatch;
    static inline Stopwatch oneFingerOnScreenStopwatch;
    static inline Stopwatch twoFingerOnScreenStopwatch;
    static inline Stopwatch timeElapsedAfterReleasedTwoFingersStopwatch;
};

// One of the rules that play out after a pause, such as the fire of units that support an attacked one, for as long as
// it lives. A turn ends only once none is under way: what they change belongs to the turn in which they began, on every
// member's board.
class ActionUnderWay {
public:
    ActionUnderWay() { ++_count; }
    ~ActionUnderWay() { --_count; }
    ActionUnderWay(const ActionUnderWay&) = delete;
    ActionUnderWay& operator=(const ActionUnderWay&) = delete;

    static bool Any() { return _count > 0; }

private:
    static inline int _count = 0;
};

// A pause that an action asks the computer to make. It is shared, because a walk still adjusts it once it is queued.
struct AIWaitInstruction {
    float waitTime = 0;
};

// The computer opponent's.
struct AIState {
    static bool IsEuropeWithHistoricalFocus();

    static inline bool startTurn = false;
    static inline bool isPlaying = false;
    static inline bool needToRefreshEnemyVPs = false;
    static inline bool supplyDepotNeeded = false;
    // For self-play in a realtime room: the computer also plays this member's human sides. (The host's computer
    // plays the sides that no member of the room plays any more in every game.)
    static inline bool standsInForHumans = false;
    static inline std::deque<std::shared_ptr<AIWaitInstruction>> AIWaitInstructions;

    static std::shared_ptr<AIWaitInstruction> QueueWait(float p_seconds)
    {
        return AIWaitInstructions.emplace_back(std::make_shared<AIWaitInstruction>(p_seconds));
    }
};
