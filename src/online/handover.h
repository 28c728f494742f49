#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class GameData;

// How the host gives a realtime room's members the game at its start: the whole game, packed, in pieces small enough
// for one call each, one every two seconds; then the host loads the battle for the room.
namespace Handover {

inline constexpr float kPieceInterval = 2;

// As a running game is cut for a member who comes back to the room.
std::vector<QByteArray> CutIntoPieces(const QByteArray& p_game);

// A member of the room and the side it chose.
struct Seat {
    QString nickname;
    QString playerName;
    bool playsFirst = false;
};

// The sides that members took become theirs; the others are left to the computer. Exactly one side plays first: the
// one a member was marked for, else the one the game had, else the first.
void AssignSeats(GameData& o_game, const std::vector<Seat>& p_seats);
// A game between the room's members alone: no campaign, no iron man, and a fresh scenario takes the host's rules,
// locked.
void PrepareForRealtime(GameData& o_game);

// One call of the hand-over, and back. Reading throws Error for whatever is not a piece.
QByteArray PieceMessage(const QByteArray& p_piece, bool p_isLast);
struct Piece {
    QByteArray bytes;
    bool isLast = false;
};
Piece ReadPiece(const QByteArray& p_message);

// The game that the pieces make, through the door for every game from outside. Throws Error.
std::shared_ptr<GameData> ReadGame(const QByteArray& p_pieces);
// Takes the received game's map, sides, rules and flags; the member's own chat stays.
void Install(GameData& o_game, const GameData& p_received);

} // namespace Handover
