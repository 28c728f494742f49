/*
 * Readies a game for a realtime room and carries it to the members. For the host it deals out the
 * sides, takes away the campaign links and wraps each piece of the packed game with a flag for the
 * last one. For a member it unwraps a message, reads the joined bytes as one validated game and
 * puts its parts into the member's own GameData. Both ends derive MenuState::isLoadedGame from the
 * turn count by the same rule.
 */
#include "online/handover.h"

#include "engine/error.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/stream/object_stream.h"
#include "model/stream/stream_pieces.h"

#include <algorithm>

std::vector<QByteArray> Handover::CutIntoPieces(const QByteArray& p_game)
{
    return StreamPieces::Cut(p_game);
}

void Handover::AssignSeats(GameData& o_game, const std::vector<Seat>& p_seats)
{
    auto& players = o_game.listOfPlayers;
    if (players.empty())
        return;
    // A mark counts when its seat names a side of this game; the first such seat wins and later
    // marks are passed over.
    const auto first = std::ranges::find_if(
        p_seats, [&](const Seat& p_seat) { return p_seat.playsFirst && o_game.FindPlayerByName(p_seat.playerName); });
    Player* const memberFirst = first == p_seats.end() ? nullptr : o_game.FindPlayerByName(first->playerName);
    // Each side starts out as the computer's, so a side no member took cannot stay human. The
    // opening flags are rewritten when a marked member was found and otherwise keep what the game
    // had.
    for (const auto& player : players) {
        player->Nickname = QString();
        player->IsComputer = true;
        if (memberFirst)
            player->IsPlayingFirst = player.get() == memberFirst;
    }
    // Two sides that open a round would make two rounds of one.
    const auto opener = std::ranges::find(players, true, &Player::IsPlayingFirst);
    // The first flagged side in list order stays the opener: no, yes, yes becomes no, yes, no. The
    // check for the end comes first because std::next must not step past it.
    for (auto it = opener == players.end() ? players.end() : std::next(opener); it != players.end(); ++it)
        (*it)->IsPlayingFirst = false;
    if (opener == players.end())
        players.front()->IsPlayingFirst = true;
    for (const Seat& seat : p_seats) {
        if (Player* player = o_game.FindPlayerByName(seat.playerName)) {
            player->Nickname = seat.nickname;
            player->IsComputer = false;
        }
    }
}

void Handover::PrepareForRealtime(GameData& o_game)
{
    Map& map = *o_game.map;
    map.IsOfficial = map.IsOnlineGame = map.IsCampaign = false;
    map.NextMap = map.NextMap2 = map.NextMapDefeat = map.NextMap2Defeat = QString();
    o_game.messages = std::vector<QString>{};
    o_game.ironManMode = false;
    if (map.turnCount == 1)
        o_game.GenerateGameSettings(true);
    MenuState::isLoadedGame = map.turnCount > 1;
}

QByteArray Handover::PieceMessage(const QByteArray& p_piece, bool p_isLast)
{
    return StaticClass::ConvertArgumentsToByteArray({p_piece, p_isLast});
}

Handover::Piece Handover::ReadPiece(const QByteArray& p_message)
{
    const ObjectGraph arguments = StaticClass::ConvertByteArrayToObject(p_message);
    if (arguments.ArgumentCount() != 2)
        throw Error("A piece of the map is not two items.");
    return {arguments.Argument<QByteArray>(0), arguments.Argument<bool>(1)};
}

std::shared_ptr<GameData> Handover::ReadGame(const QByteArray& p_pieces)
{
    const std::shared_ptr<GameData> game = StaticClass::ConvertByteArrayToObject(p_pieces).Root<GameData>();
    // Validation comes before the game is handed back, so a game that fails it does not reach
    // Install from here.
    game->Validate();
    return game;
}

void Handover::Install(GameData& o_game, const GameData& p_received)
{
    o_game.map = p_received.map;
    o_game.listOfPlayers = p_received.listOfPlayers;
    o_game.gameSettings = p_received.gameSettings;
    // Left from the member's last game these would open its battle on a finished game or a pending hand-over.
    o_game.offlinePBEM = p_received.offlinePBEM;
    o_game.endOfTurnPanelOpen = p_received.endOfTurnPanelOpen;
    o_game.gameFinishedButContinue = p_received.gameFinishedButContinue;
    o_game.violatedIronmanRule = p_received.violatedIronmanRule;
    o_game.ironManMode = p_received.ironManMode;
    // As the host opens it: a flag left from this member's last game would have it number the units otherwise.
    MenuState::isLoadedGame = o_game.map->turnCount > 1;
}
