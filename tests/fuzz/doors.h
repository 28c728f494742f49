#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <vector>

// The ways in for bytes from outside, each taken as the game takes it, from a fresh start. Each answers what
// went wrong beyond refusing the input: the failures that nothing handled.
// The fuzzers feed them, and the tests replay what the fuzzers have found.
namespace Doors {

// A game file, opened as a loaded game up to its built board.
QStringList OpenGameFile(const QByteArray& p_stream);
// A content file, put into a mod as each of its six kinds, and the mod loaded.
QStringList LoadModFile(const QByteArray& p_stream);
// An action message from the host, who plays the side on turn: its name, a line feed, and its unpacked arguments.
QStringList ReceiveMessage(const QByteArray& p_message);
// Has the host play a turn on the board that ReceiveMessage starts from: a walk, a fight and the end of the turn. Then,
// while that game is still open, passes on what the host sent, in the form that ReceiveMessage takes.
void RecordTurn(const std::function<void(const std::vector<QByteArray>& p_sent)>& p_whileOpen);

// A request to the server: its path, a line feed, the caller (one of three players, or none), a line feed, its content
// type, a line feed and its body. A server error counts as a fault. The server holds Alice's game, which Bob has joined
// and plays the turn of, and another game of Alice's still open, under these ids.
QStringList AnswerServerRequest(const QByteArray& p_request);
inline constexpr const char* kGameOnBobsTurn = "AliceAndBob00001";
inline constexpr const char* kAlicesOpenGame = "AliceWaits000001";
// The requests one after the other on a server set up afresh as that door's is: the status of each reply, 0 for one
// that is not of the door's form. Nothing when the server's games could not be set up.
std::vector<int> ReplayServerRequests(const std::vector<QByteArray>& p_requests);
// A small game of ours under the id, as a host uploads it.
QByteArray ServerGame(const QString& p_id);
// A reply of the server as the game reads it: the path of the request, a line feed, and the body.
QStringList ReadServerReply(const QByteArray& p_reply);

// A frame that reaches the realtime rooms: the sender (one of three players), a line feed, and the frame's bytes.
QStringList ReceiveRoomFrame(const QByteArray& p_input);

// The name of the folder that holds a door's inputs.
inline constexpr const char* kGameFiles = "game_files";
inline constexpr const char* kModFiles = "mod_files";
inline constexpr const char* kMessages = "messages";
inline constexpr const char* kServerRequests = "server_requests";
inline constexpr const char* kServerReplies = "server_answers";
inline constexpr const char* kRoomFrames = "room_frames";

} // namespace Doors
