/*
 * Plays the part of a room to show that a host's messages alone can rebuild its game elsewhere.
 * While the battle is played as host, Send records each message, with a picture of the game at
 * each end of turn. ExpectGuestToKeepInStep then reopens the starting copy as a guest, emits the
 * messages one by one and compares the guest's game with those pictures. Games are compared twice
 * over: as readable lines, which show what went wrong, and as stored bytes, which cover the rest.
 */
#include "support/mirror_check.h"

#include "battlefield/game_checks.h"
#include "engine/scenes.h"
#include "model/board_queries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/field_access.h"
#include "model/stream/object_stream.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"

#include <QDebug>
#include <gtest/gtest.h>

namespace {
const RoomMember kHost{.id = 1, .nickname = "host", .country = {}, .isHost = true};

// The text is complete on return because the temporary QDebug is destroyed, and so flushed, at the
// end of its statement.
template <class... Values> QString Line(const Values&... p_values)
{
    QString line;
    (QDebug(&line).noquote() << ... << p_values);
    return line;
}

QString Describe(const Unit& p_unit)
{
    const Tile* tile = BoardQueries::TileOf(p_unit);
    // A unit that stands on no hex is shown at -1 -1.
    return Line(p_unit.OwnerName, p_unit.Name, p_unit.ID, p_unit.Type, "at", tile ? tile->PosX : -1,
                tile ? tile->PosY : -1, "HP", p_unit.CurrHP, "ammo", p_unit.CurrAmmo, "fuel", p_unit.CurrAutonomy, "XP",
                p_unit.XP, "level", p_unit.Lvl, "morale", p_unit.Morale, "trench", p_unit.EntrenchmentLevel, "state",
                p_unit.IsReserve, p_unit.IsTrain, p_unit.IsSubmerged, "auto supplies", p_unit.AutoSupplies);
}

// Copies names from any container into one type, so they print alike whatever holds them.
QStringList Joined(const auto& p_names)
{
    QStringList names;
    for (const QString& name : p_names)
        names << name;
    return names;
}

// Its dealings with the others, its research and its policies.
QString DescribeStaffWork(const Player& p_side)
{
    QStringList truces;
    for (const auto& [name, rounds] : p_side.Truces)
        truces << name + ' ' + QString::number(rounds);
    QStringList research;
    for (const auto& [kind, progress] : p_side.CurrentUnitsResearch)
        research << kind + ' ' + QString::number(progress);
    QList<int> policies;
    for (const auto& policy : p_side.ListActivePolicies)
        policies << int(policy->Type);
    return Line("wars", Joined(p_side.PlayersAtWar), "allies", Joined(p_side.AlliedPlayers), "truces", truces,
                "research", p_side.NumberOfAvailableResearchPoints, research, Joined(p_side.ListOfUnitsResearched),
                "policies", policies, "computer", p_side.IsComputer);
}

// Notifications travel only with the end of a turn.
QStringList DescribeGame(bool p_withNotifications)
{
    // The first line names the turn and the player, so the list is not empty and ExpectGame can
    // use its front as a heading.
    QStringList lines{Line("turn", CurrentMap().turnCount, TurnState::currPlayer->Name)};
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        // The number is the line's place in the list, not that of the side. With three units the
        // first side is 1 and the second is 6, after the turn, side, staff and unit lines.
        lines << Line("side", lines.size(), side->Name, side->Country, side->Faction, "money", side->MoneyAmount,
                      "manpower", side->ManpowerAvailable, "HQ", side->HighCommandPoints)
              << DescribeStaffWork(*side);
        for (const auto& unit : side->ListOfUnits)
            lines << Describe(*unit);
    }
    for (const auto& notice : p_withNotifications ? CurrentMap().Notifications : decltype(Map::Notifications)())
        lines << Line("notice", int(notice->Type), notice->OwnerName, notice->SenderName, notice->Description,
                      notice->Amount, notice->HasBeenShown);
    for (const auto& tile : CurrentMap().TilesTable) {
        lines << Line("hex", tile->PosX, tile->PosY, tile->Name, tile->MPCost, tile->IsVictoryPoint, tile->OwnerName,
                      tile->NumberOfTurnsAtLowProd, tile->IsBridgeDestroyed);
    }
    return lines;
}

// As the digest of a room's members reads it: all but the time played.
QByteArray StoredGame()
{
    Map& map = CurrentMap();
    // The time is zeroed just for the writing and put back after it, so the running game keeps its
    // clock.
    const float timePlayed = std::exchange(map.timePlayed, 0.0f);
    QByteArray stored = StaticClass::ObjectToByteArray(GameData::GetInstance());
    map.timePlayed = timePlayed;
    return stored;
}

// Every stored field, down to a unit's facing and the order of a side's units.
void ExpectStoredGame(const QByteArray& p_played)
{
    // Comparing bytes settles the usual case; the two games are rebuilt as objects only to name
    // the field that differs. An empty record means that there is nothing to compare with.
    if (p_played.isEmpty() || StoredGame() == p_played)
        return;
    const auto played = ObjectGraph(p_played).Root<GameData>();
    const auto mirrored = ObjectGraph(StoredGame()).Root<GameData>();
    ADD_FAILURE() << "The guest's game differs at " << qPrintable(FirstDifference(*played, *mirrored));
}

void ExpectGame(const QStringList& p_played, bool p_withNotifications)
{
    const QStringList mirrored = DescribeGame(p_withNotifications);
    const auto [ours, theirs] = std::ranges::mismatch(p_played, mirrored);
    if (ours != p_played.end() || theirs != mirrored.end()) {
        ADD_FAILURE() << qPrintable(p_played.front())
                      << "\n  host:  " << (ours != p_played.end() ? qPrintable(*ours) : "")
                      << "\n  guest: " << (theirs != mirrored.end() ? qPrintable(*theirs) : "");
    }
    EXPECT_EQ(FindBrokenInvariants().join('\n').toStdString(), "");
}
} // namespace

MirrorCheck::MirrorCheck()
{
    // A realtime battle is played by the rules in its game.
    GameData::GetInstance().GenerateGameSettings(true);
    // The user and every human side share the host's nickname, which makes this member the player
    // of them all.
    PlayerSettings::GetInstance().Username = kHost.nickname;
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        if (!side->IsComputer)
            side->Nickname = kHost.nickname;
    }
}

MirrorCheck::~MirrorCheck()
{
    // Cleared before the call, so that the room answers as neither connected nor joined if it is
    // asked during it.
    _isJoined = false;
    TurnState::NoteWhetherRealtime();
}

// Messages from before this point are dropped, because the copy already holds their effects;
// replaying them would apply them twice.
void MirrorCheck::StartRecording()
{
    _start = StaticClass::ObjectToByteArray(GameData::GetInstance());
    _messages.clear();
}

// The end of the played game is described first, since unloading and replacing it loses it. The
// room then turns guest before the scene opens, so whatever the new battle sends counts as the
// guest's own and is not added to the recording being replayed.
void MirrorCheck::ExpectGuestToKeepInStep(const std::function<void()>& p_openBattle)
{
    const bool endsWithTurn = !_messages.empty() && _messages.back().name == Rpc::kEndTurn;
    const QStringList end = DescribeGame(endsWithTurn);
    Scenes::Unload();
    _isHost = false;
    const auto start = ObjectGraph(_start).Root<GameData>();
    start->Validate();
    GameData::GetInstance() = *start;
    MenuState::isLoadedGame = true;
    p_openBattle();

    for (const Message& message : _messages) {
        const bool endsTurn = message.name == Rpc::kEndTurn;
        // The picture was taken as the host sent the message, so it is compared before the guest
        // receives it. For a move followed by an end of turn, this checks the result of the move.
        if (endsTurn) {
            ExpectGame(message.gameBefore, true);
            ExpectStoredGame(message.storedBefore);
        }
        // Emptied before each message, so that a reply can be blamed on the message that caused
        // it. Only an end of turn may be answered.
        _sentByGuest.clear();
        emit MessageReceived(message.name, message.payload, kHost);
        EXPECT_TRUE(endsTurn || _sentByGuest.empty())
            << qPrintable(message.name) << " was answered with " << qPrintable(_sentByGuest.join(", "));
        Scheduler::Step(Scheduler::kFrameSeconds);
        // Stops at the first failure, as later differences would mostly follow from it. A failure
        // from earlier in the same test ends the replay after one message too.
        if (testing::Test::HasFailure())
            return;
    }
    ExpectGame(end, endsWithTurn);
}

// Searches what was sent as host since the recording began; a guest's messages are kept apart and
// not found here.
bool MirrorCheck::HasSent(QLatin1StringView p_name) const
{
    return std::ranges::find(_messages, p_name, &Message::name) != _messages.end();
}

std::vector<RoomMember> MirrorCheck::Members() const
{
    return {kHost};
}

// Nothing leaves the program, and the audience is ignored. Describing and storing the whole game
// is costly, so it is done for an end of turn alone.
void MirrorCheck::Send(const QString& p_name, const QByteArray& p_payload, Audience)
{
    const bool endsTurn = p_name == Rpc::kEndTurn;
    if (_isHost)
        _messages.push_back(
            {p_name, p_payload, endsTurn ? DescribeGame(true) : QStringList(), endsTurn ? StoredGame() : QByteArray()});
    else
        _sentByGuest << p_name;
}
