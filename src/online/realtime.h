#pragma once

class RoomConnection;

// The one connection to the realtime rooms, which outlives the scenes: a battle plays on in the room that the menu's
// lobby found, and leaving the battle leaves the room.
namespace Realtime {

RoomConnection& Connection();
// With the signed-in account, to the rooms beside the turn-exchange server of the settings, in the region of the
// settings. Without an account nothing is tried.
void ConnectToMultiplayer();

} // namespace Realtime
