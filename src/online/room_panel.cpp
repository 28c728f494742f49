/*
 * Keeps the menu's view of the joined room in step with the shared room connection, and carries
 * the host's game to the other members when a battle starts. Signals of the connection lead to a
 * full rebuild of the rows. A player's choice goes out as a member property and shows in the rows
 * only once the connection's own copy has changed. Starting runs on both sides: the host sends its
 * game in pieces and then the load request, while a member gathers the pieces, installs the game
 * and follows that request only if the game is there. Every way out of the room ends in the same
 * reset, which also stops a start that is under way.
 */
#include "online/room_panel.h"

#include "engine/error.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/media_lookup.h"
#include "model/model_events.h"
#include "model/player_settings.h"
#include "model/stream/object_stream.h"
#include "model/stream/stream_document.h"
#include "online/chat_box.h"
#include "online/handover.h"
#include "online/kept_seat.h"
#include "online/lobby.h"
#include "online/multiplayer_menu.h"
#include "online/realtime.h"
#include "online/room_connection.h"
#include "online/room_words.h"
#include "turns/messages/room_link.h"

#include <QJsonArray>

namespace {
using namespace RoomWords;

void Toast(const QString& p_text)
{
    emit ModelEvents::Get().ToastRequested(p_text);
}

RoomConnection& Connection()
{
    return Realtime::Connection();
}

// A value that is no array gives an empty list. An entry that is no string still takes its place
// as an empty text, so the positions in the sides and in the players stay matched.
QStringList Texts(const QJsonValue& p_list)
{
    QStringList texts;
    for (const QJsonValue& text : p_list.toArray())
        texts << text.toString();
    return texts;
}

// The room's members, the host first and the others in the room's order.
std::vector<RoomConnection::MemberState> MembersHostFirst()
{
    // These are copies, so a caller may keep them while the connection changes its own map.
    // Members whose seat is only kept are left out.
    std::vector<RoomConnection::MemberState> members;
    for (const auto& [id, state] : Connection().MemberStates())
        if (state.isActive)
            members.push_back(state);
    // The partition must be the stable one: with members 1, 2 and 3 and the host at 2, the rows
    // come as 2, 1, 3 and do not shuffle between refreshes.
    std::ranges::stable_partition(members, [](const auto& p_state) { return p_state.member.isHost; });
    return members;
}

void ShowLoading(bool p_isShown)
{
    if (MainMenu::instance)
        MainMenu::instance->isLoadingBattle = p_isShown;
}
} // namespace

void RoomPanel::OnCreate()
{
    instance = this;
    RoomConnection& connection = Connection();
    connect(&connection, &RoomConnection::Joined, this, &RoomPanel::OnJoined);
    connect(&connection, &Room::MemberEntered, this, &RoomPanel::OnMembersChanged);
    connect(&connection, &Room::MemberLeft, this, &RoomPanel::OnMembersChanged);
    connect(&connection, &RoomConnection::PropertiesChanged, this, &RoomPanel::OnMembersChanged);
    connect(&connection, &Room::HostSwitched, this, &RoomPanel::OnHostSwitched);
    connect(&connection, &Room::MessageReceived, this, &RoomPanel::OnMessage);
    connect(&connection, &RoomConnection::SceneLoadRequested, this, &RoomPanel::OnSceneLoadRequested);
    connect(&connection, &Room::Disconnected, this, &RoomPanel::OnMembersChanged);
    // The connection outlives this panel and may already be in a room, in which case no Joined
    // signal comes to fill the rows.
    RefreshPlayersSlots();
}

void RoomPanel::OnJoined()
{
    // A phone that puts the game aside stays in the room this long.
    Connection().SetKeepAliveInBackground(kKeepAliveInBackground);
    // A join starts the hand-over from nothing, also when it is a rejoin after a drop: pieces
    // gathered before it are not continued.
    _hasGame = false;
    _mapInBits.clear();
    _playsFirstId = 0;
    if (MultiplayerMenu::instance)
        MultiplayerMenu::instance->SetFilter(kRealtimeTab);
    RefreshPlayersSlots();
    // Back on the seat of the battle that this device played before it was closed: the host hands its game over.
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    const std::optional<KeptSeat::Seat> seat = KeptSeat::Recall(settings.Username, settings.TurnServer);
    // All three must hold: a seat was recalled for this user and server, it is a seat in the very
    // room just joined, and the main menu is showing. Any other join is an ordinary one and waits
    // for the host to start.
    if (seat && seat->room == Connection().RoomName() && Scenes::ActiveName() == SceneNames::kMainMenu) {
        ShowLoading(true);
        RoomLink::AwaitHostsGameFromMenu();
    }
}

// Call this while still in the room, since the name and the properties are read from the
// connection, which clears both on leaving. The end time is left unset here;
// RoomConnection::Disconnect passes the seat seconds on when the game closes in a room.
void RoomPanel::RememberSeat()
{
    const RoomConnection& connection = Connection();
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    KeptSeat::Remember({.room = connection.RoomName(),
                        .host = connection.RoomProperties().value(kHost).toString(),
                        .mapName = connection.RoomProperties().value(kMapName).toString(),
                        .user = settings.Username,
                        .server = settings.TurnServer,
                        .until = {}});
}

void RoomPanel::OnMembersChanged()
{
    // isInRoom still holds the state of the last refresh, so this catches the change from inside
    // to outside, as after a drop, and happens once: BackToLobby refreshes and clears it.
    if (!Connection().IsJoined() && isInRoom)
        return BackToLobby();
    RefreshPlayersSlots();
}

void RoomPanel::RefreshPlayersSlots()
{
    const RoomConnection& connection = Connection();
    isInRoom = connection.IsJoined();
    isHost = connection.IsHost();
    if (!isInRoom) {
        members.Clear();
        canStart = false;
        return;
    }
    const QJsonObject room = connection.RoomProperties();
    const QStringList sides = Texts(room.value(kCountries));
    mapName = room.value(kMapName).toString();
    rules = LobbyPanel::RulesText(room);
    // The first option is the empty choice, so a side at index i of the room's list is option i +
    // 1. SetPlayerCountry counts back in the same way.
    QStringList options{LocalizationManager::Translate(kNone)};
    QStringList pictures{StaticClass::GetFlagSprite(kNone)};
    for (const QString& country : sides) {
        options << StaticClass::GetLocalizedCountry(country);
        pictures << StaticClass::GetFlagSprite(country);
    }
    countries = options;
    flags = pictures;

    std::vector<MemberRow> rows;
    for (const RoomConnection::MemberState& state : MembersHostFirst()) {
        const QString country = state.properties.value(kCountry).toString();
        const bool isLocal = state.member.id == connection.OwnId();
        // A country that is not among the sides gives indexOf -1 and so option 0, the empty
        // choice; the second side has index 1 and gives option 2.
        rows.push_back({.id = state.member.id,
                        .nickname = state.member.nickname,
                        .isHost = state.member.isHost,
                        .isLocal = isLocal,
                        .canKick = isHost && !isLocal,
                        .isReady = state.properties.value(kReady).toBool(),
                        .playsFirst = state.properties.value(kPlayingFirst).toBool(),
                        .country = int(sides.indexOf(country)) + 1,
                        .flag = StaticClass::GetFlagSprite(country.isEmpty() ? QString(kNone) : country),
                        .isPlaceholder = false});
    }
    // The size comes from the room's lobby entry where there is one. Without it the number of
    // sides stands in, held between the smallest and the largest room.
    const int size = connection.Lobby().contains(connection.RoomName())
                         ? connection.Lobby().at(connection.RoomName()).size
                         : std::clamp(int(sides.size()), kSmallestRoom, kLargestRoom);
    // Free seats are filled with placeholders: a room for 4 with 2 members gets 2 of them. With no
    // free seat the loop does not run.
    for (int free = size - int(rows.size()); free > 0; --free)
        rows.push_back(
            {.nickname = LocalizationManager::Translate("txt-waiting for human player"), .isPlaceholder = true});
    members = std::move(rows);
    canStart = isHost && CheckForStartButton();
}

// Ready to start means that this is the host, that enough active members are here, that each is
// ready with a player of its own that no other has chosen, and that the one marked to play first
// is still among them. A first player who has left fails the last test, as its id matches nobody.
bool RoomPanel::CheckForStartButton() const
{
    const RoomConnection& connection = Connection();
    if (!connection.IsHost())
        return false;
    const std::vector<RoomConnection::MemberState> states = MembersHostFirst();
    if (states.size() < size_t(kSmallestRoom))
        return false;
    QStringList chosen;
    bool isAnyFirst = false;
    for (const RoomConnection::MemberState& state : states) {
        const QJsonValue name = state.properties.value(kPlayerName);
        if (state.properties.value(kReady) != QJsonValue(true) || !name.isString() || name.toString() == kNone ||
            chosen.contains(name.toString()))
            return false;
        chosen << name.toString();
        isAnyFirst = isAnyFirst || state.member.id == _playsFirstId;
    }
    return isAnyFirst;
}

void RoomPanel::SetPlayerIsReady(bool p_isReady)
{
    if (!isInRoom)
        return;
    PlayClick();
    // The connection also keeps the local member's properties and sends them again with a rejoin,
    // so the mark outlasts a drop.
    Connection().SetMemberProperties(Connection().OwnId(), {{kReady, p_isReady}});
}

void RoomPanel::SetPlayerPlayingFirst(int p_row, bool p_isOn)
{
    if (!isHost || !members.Has(p_row) || members[p_row].isPlaceholder)
        return;
    PlayClick();
    const int chosen = members[p_row].id;
    _playsFirstId = p_isOn ? chosen : 0;
    // Every active member is written to, not just the chosen one, so that an earlier mark is taken
    // off: choosing 3 among 1, 2 and 3 sends false, false, true. Sending leaves the member map as
    // it is, so walking it meanwhile holds.
    for (const auto& [id, state] : Connection().MemberStates())
        if (state.isActive)
            Connection().SetMemberProperties(id, {{kPlayingFirst, p_isOn && id == chosen}});
}

void RoomPanel::SetPlayerCountry(int p_option)
{
    const QJsonObject room = Connection().RoomProperties();
    const QStringList sides = Texts(room.value(kCountries));
    const QStringList players = Texts(room.value(kPlayers));
    // Option 0 is allowed even when the lists are empty. The upper bound is the shorter list,
    // because the option picks from both: with 3 sides and 2 players, option 3 is refused.
    if (!isInRoom || p_option < 0 || p_option > std::min(sides.size(), players.size()))
        return;
    PlayClick();
    const int own = Connection().OwnId();
    if (p_option == 0) {
        Connection().SetMemberProperties(own, {{kCountry, kNone}});
        Connection().SetMemberProperties(own, {{kPlayerName, kNone}});
        return;
    }
    Connection().SetMemberProperties(own, {{kPlayerName, players[p_option - 1]}});
    Connection().SetMemberProperties(own, {{kCountry, sides[p_option - 1]}});
}

void RoomPanel::KickPlayer(int p_row)
{
    if (!isHost || !members.Has(p_row) || !members[p_row].canKick)
        return;
    PlayClick();
    const auto& states = Connection().MemberStates();
    const auto found = states.find(members[p_row].id);
    // The kick is a message to that one member, whose own panel then leaves the room. The payload
    // is not read there; the name of the call is enough.
    if (found != states.end())
        Connection().SendTo(kKickPlayer, StaticClass::ConvertArgumentsToByteArray({QString(""), false}),
                            found->second.member);
}

void RoomPanel::LeaveRoom(bool p_showsLobby)
{
    if (!Connection().IsJoined())
        return;
    PlayClick();
    Leave(p_showsLobby);
}

// Does the leaving for the button, a kick and a failed hand-over alike. The order matters: the
// flags, the times to live and the removal of the marks need the room still joined, since the
// connection forgets its room and its host in LeaveRoom.
void RoomPanel::Leave(bool p_showsLobby)
{
    RoomConnection& connection = Connection();
    // Nobody may come into the room of a host who has gone, and it keeps nobody's seat.
    if (connection.IsHost()) {
        connection.SetRoomFlags(false, false);
        connection.SetRoomTimesToLive(0, 0);
    }
    connection.RemoveOwnProperties({kCountry, kReady, kPlayingFirst, kPlayerName});
    // Copied before leaving, which clears the name, as the chat channel to leave is the one named
    // after the room.
    const QString roomChannel = connection.RoomName();
    connection.LeaveRoom(false);
    // Back in the lobby, the chat is the public channel again.
    if (MultiplayerChat::instance) {
        MultiplayerChat::instance->LeaveChat(roomChannel);
        MultiplayerChat::instance->JoinChat(PlayerSettings::GetInstance().ChatChannel);
    }
    BackToLobby(p_showsLobby);
}

void RoomPanel::BackToLobby(bool p_showsLobby)
{
    // Stopped first, so that a start waiting between two pieces cannot go on to send more or load
    // the battle after the room is gone.
    _start.Stop();
    // No battle comes without the room: a hand-over cut short leaves the menu usable.
    if (isStarting || _hasGame)
        ShowLoading(false);
    isStarting = false;
    _hasGame = false;
    _mapInBits.clear();
    _playsFirstId = 0;
    RefreshPlayersSlots();
    if (LobbyPanel::instance)
        LobbyPanel::instance->RefreshRoomsSlots();
    if (p_showsLobby && MultiplayerMenu::instance)
        MultiplayerMenu::instance->SetFilter(kRealtimeTab);
}

void RoomPanel::OnHostSwitched()
{
    if (!Connection().IsJoined())
        return;
    Toast(Connection().RoomProperties().value(kHost).toString() +
          LocalizationManager::Translate("info-host left the game"));
    // The members do not play on under the new host: each one leaves, and if this member has
    // become the host itself, Leave also closes the room.
    LeaveRoom();
}

void RoomPanel::OnMessage(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender)
{
    // Both count only from the host.
    if (!p_sender.isHost)
        return;
    if (p_name == kKickPlayer)
        RPC_KickPlayer();
    else if (p_name == kSendAll)
        RPC_SendAll(p_payload);
}

void RoomPanel::RPC_KickPlayer()
{
    // Put out like any who leaves: its marks go, the chat is the lobby's again and the lobby comes back.
    Leave();
    Toast(LocalizationManager::Translate("info-kicked out"));
}

void RoomPanel::RPC_SendAll(const QByteArray& p_message)
{
    // Once the game is installed, further pieces are ignored, so a repeated sending cannot replace
    // it.
    if (_hasGame)
        return;
    Handover::Piece piece;
    try {
        piece = Handover::ReadPiece(p_message);
    } catch (const Error& p_error) {
        qWarning("A piece of the map did not read: %s", p_error.what());
        return;
    }
    Toast(LocalizationManager::Translate("info-downloading map") + StaticClass::GetSizeInMB(piece.bytes));
    try {
        // No game that could be read is larger: pieces that grow past it are as bad as a game that does not read.
        if (_mapInBits.size() + piece.bytes.size() > kMaxStreamSize)
            ThrowDamagedStream("it is too large");
        // Pieces carry no position that is used here; they are joined in the order of arrival, and
        // the one marked last triggers the reading of the whole.
        _mapInBits += piece.bytes;
        if (!piece.isLast || _mapInBits.isEmpty())
            return;
        ShowLoading(true);
        const std::shared_ptr<GameData> received = Handover::ReadGame(_mapInBits);
        Handover::Install(GameData::GetInstance(), *received);
    } catch (const Error& p_error) {
        // A member without the game cannot play it: it leaves, and the others play on without it.
        ShowLoading(false);
        Toast(p_error.Message());
        Leave();
        return;
    }
    // Set only after the game was read and installed, because OnSceneLoadRequested takes this as
    // leave to enter the battle.
    _hasGame = true;
    // What the host sends from its battle may come before this member's battle is there to hear it.
    RoomLink::HoldMessages();
}

void RoomPanel::OnSceneLoadRequested()
{
    if (!_hasGame)
        return;
    RememberSeat();
    Scenes::Load(SceneNames::kGame);
}

void RoomPanel::StartGame_Button()
{
    // The check is made afresh, as the button may still show a state from before the last change
    // of the members.
    if (isStarting || !CheckForStartButton())
        return;
    // Set before the routine is made, since the routine clears it again when the game cannot be
    // prepared.
    isStarting = true;
    canStart = false;
    _start = CR_StartGameCoroutine();
}

Routine RoomPanel::CR_StartGameCoroutine()
{
    RoomConnection& connection = Connection();
    // Closed to newcomers before the seats are listed, as the seats are taken once and are not
    // brought up to date while the pieces go out.
    connection.SetRoomFlags(false, false);
    ShowLoading(true);

    GameData& game = GameData::GetInstance();
    std::vector<Handover::Seat> seats;
    for (const auto& [id, state] : connection.MemberStates())
        if (state.isActive)
            seats.push_back({.nickname = state.member.nickname,
                             .playerName = state.properties.value(kPlayerName).toString(),
                             .playsFirst = state.member.id == _playsFirstId});
    std::vector<QByteArray> pieces;
    try {
        // Both steps change the host's own game in place, and they come before the conversion so
        // that the bytes sent hold the assigned seats.
        Handover::AssignSeats(game, seats);
        Handover::PrepareForRealtime(game);
        pieces = Handover::CutIntoPieces(StaticClass::ConvertObjectToByteArray(game));
    } catch (const Error& p_error) {
        ShowLoading(false);
        isStarting = false;
        Toast(p_error.Message());
        co_return;
    }
    for (size_t k = 0; k < pieces.size(); ++k) {
        // With 3 pieces, k runs from 0 to 2 and only k = 2 is marked last. The host sends to the
        // others alone, having the game already.
        connection.Send(kSendAll, Handover::PieceMessage(pieces[k], k + 1 == pieces.size()), Room::Audience::Others);
        co_await Seconds{Handover::kPieceInterval};
    }
    // The load request must follow the last piece, because a member that has not yet installed the
    // game ignores it and is not asked again here.
    connection.LoadScene();
    RoomLink::HoldMessages();
    RememberSeat();
    Scenes::Load(SceneNames::kGame);
}
