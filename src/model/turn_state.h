#pragma once

#include "model/rpc_names.h"
#include "model/stream/object_stream.h"

#include <QString>
#include <set>
#include <utility>

class Player;

// The part of the turn engine's state that the rules read. The turn engine inherits it and keeps it up to date.
class TurnState {
public:
    // Null outside a battle.
    static inline Player* currPlayer = nullptr;
    static inline Player* humanPlayer = nullptr;
    static inline bool isRaining = false;

    // From a lost connection to a realtime room until the host's game has replaced this member's: the member's game
    // is no longer the room's, so it sends nothing and nobody plays on it.
    static inline bool isAwaitingHostsGame = false;

    // Human sides whose member has been away during their turn: the host plays such a turn to its end, also once the
    // member is back, so that the turn is ended once.
    static inline std::set<QString> sidesLeftToHost;

    // A side that a surprise war has caught out of position; the computer clears it once it has redeployed.
    static inline Player* playerNeedsToRedeployItsUnitsNow = nullptr;

    // To be called when a battle ends, and before the sides that it points at go.
    static void ResetTurnState();

    // Sends an action message to Rpc::kOthers, Rpc::kAll or a nickname. The arguments are written at once, with their
    // exact types; outside a realtime game nothing at all is done.
    template <class Target, class... Arguments>
    static void Execute_RPC(QLatin1StringView p_rpcName, const Target& p_target, const Arguments&... p_arguments)
    {
        if (_isRealtimeMultiplayer && !_isMuted)
            Send(p_rpcName, p_target, {ObjectRef(p_arguments)...});
    }

    // Whether an action message would go out now.
    static bool IsSending() { return _isRealtimeMultiplayer && !_isMuted; }

    // For as long as it lives. What another member did is repeated here muted; the events that it fires are not.
    class Muting {
    public:
        explicit Muting(bool p_isMuted) : _wasMuted(std::exchange(_isMuted, p_isMuted)) {}
        Muting(const Muting&) = delete;
        ~Muting() { _isMuted = _wasMuted; }

    private:
        bool _wasMuted;
    };

    // Fixes, for the battle that begins, whether its actions go out to a room.
    static void NoteWhetherRealtime();

protected:
    static inline bool _isRealtimeMultiplayer = false;

private:
    static inline bool _isMuted = false;

    static void Send(const QString& p_rpcName, const QString& p_target, std::initializer_list<ObjectRef> p_arguments);
};
