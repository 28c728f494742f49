#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <vector>

// The three ways in for bytes from outside, each taken as the game takes it, from a fresh start. Each answers what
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

// The name of the folder that holds a door's inputs.
inline constexpr const char* kGameFiles = "game_files";
inline constexpr const char* kModFiles = "mod_files";
inline constexpr const char* kMessages = "messages";

} // namespace Doors
