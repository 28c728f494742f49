/*
 * Clears the battle's shared static state and passes action messages to the current room.
 * Execute_RPC tests the flag that NoteWhetherRealtime sets before it calls Send, so that must run
 * before a battle's first action; ResetTurnState lowers the flag again.
 */
#include "model/turn_state.h"

#include "model/room.h"

#include <algorithm>

void TurnState::ResetTurnState()
{
    currPlayer = nullptr;
    humanPlayer = nullptr;
    isRaining = false;
    playerNeedsToRedeployItsUnitsNow = nullptr;
    _isRealtimeMultiplayer = false;
}

void TurnState::NoteWhetherRealtime()
{
    _isRealtimeMultiplayer = Room::IsInRoom();
}

void TurnState::Send(const QString& p_rpcName, const QString& p_target, std::initializer_list<ObjectRef> p_arguments)
{
    // While the connection is down, and until the host's game has come back, the battle's messages are lost.
    if (!Room::IsInRoom() || isAwaitingHostsGame)
        return;

    Room& room = *Room::Current();
    const QByteArray payload = StaticClass::ConvertArgumentsToByteArray(p_arguments);
    // Any target but the two group words is taken as a nickname; if no member bears it, the
    // message is dropped silently.
    if (p_target != Rpc::kOthers && p_target != Rpc::kAll) {
        const std::vector<RoomMember> members = room.Members();
        if (const auto member = std::ranges::find(members, p_target, &RoomMember::nickname); member != members.end())
            room.SendTo(p_rpcName, payload, *member);
        return;
    }
    room.Send(p_rpcName, payload, p_target == Rpc::kAll ? Room::Audience::All : Room::Audience::Others);
}
