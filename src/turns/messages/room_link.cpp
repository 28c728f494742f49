#include "turns/messages/room_link.h"

#include "battlefield/battle_state.h"
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/rpc_names.h"
#include "model/stream/object_stream.h"
#include "model/stream/stream_pieces.h"
#include "model/turn_state.h"
#include "turns/messages/action_messages.h"
#include "turns/turns.h"

#include <map>

namespace {
constexpr float kReconnectInterval = 3;
constexpr float kSecondsToReadWhy = 8;

void Toast(const QString& p_text)
{
    emit ModelEvents::Get().ToastRequested(p_text);
}

void ToastAbout(const RoomMember& p_member, const QString& p_country, const QString& p_newsKey)
{
    Toast(p_member.nickname + " (" + p_country + ") " + LocalizationManager::Translate(p_newsKey));
}

// Back to back, so that nothing of the host's comes between the pieces, and the game is the room's as the last one
// goes. All but the last say that more follow.
void HandGameTo(const RoomMember& p_member)
{
    Toast(LocalizationManager::Translate("info-sending map to") + p_member.nickname + " ...");
    const std::vector<QByteArray> pieces =
        StreamPieces::Cut(StaticClass::ConvertObjectToByteArray(GameData::GetInstance()));
    // To the member, not to its nickname, which another may share.
    for (size_t k = 0; k < pieces.size(); ++k)
        Room::Current()->SendTo(Rpc::kSyncMap,
                                StaticClass::ConvertArgumentsToByteArray({pieces[k], k + 1 < pieces.size()}), p_member);
}

struct Piece {
    QByteArray bytes;
    bool isMoreToCome = false;
};

std::optional<Piece> ReadPiece(const QByteArray& p_payload)
{
    try {
        const ObjectGraph arguments = StaticClass::ConvertByteArrayToObject(p_payload);
        if (arguments.ArgumentCount() != 2)
            return std::nullopt;
        return Piece{arguments.Argument<QByteArray>(0), arguments.Argument<bool>(1)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
} // namespace

void RoomLink::HoldMessages()
{
    QObject::disconnect(_holding);
    _undelivered.clear();
    if (Room* room = Room::Current())
        _holding = QObject::connect(room, &Room::MessageReceived,
                                    [](const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender,
                                       const CallOrder& p_order) {
                                        _undelivered.push_back({p_name, p_payload, p_sender, p_order});
                                    });
}

void RoomLink::AwaitHostsGameFromMenu()
{
    HoldMessages();
    TurnState::isAwaitingHostsGame = true;
    Room* room = Room::Current();
    if (!room)
        return;
    QObject::disconnect(_awaitingInMenu);
    _awaitingInMenu = QObject::connect(room, &Room::MessageReceived, room, [] {
        const std::optional<HostsGame> found = FindHostsGame();
        if (!found)
            return;
        QObject::disconnect(_awaitingInMenu);
        DeliverHostsGame(*found);
        if (!Scenes::IsLoadPending())
            FailHandOver(LocalizationManager::Translate("error-hosts game unreadable"));
        if (!_isHostsGame)
            TurnState::isAwaitingHostsGame = false;
    });
}

void RoomLink::OnCreate()
{
    QObject::disconnect(_holding);
    QObject::disconnect(_awaitingInMenu);
    if (!Room::IsInRoom())
        return;
    const Room* room = Room::Current();
    connect(room, &Room::MessageReceived, this, &RoomLink::OnMessageReceived);
    connect(room, &Room::Disconnected, this, &RoomLink::OnServiceDisconnected);
    connect(room, &Room::GaveUpReconnecting, this, &RoomLink::OnGaveUpReconnecting);
    connect(room, &Room::Joined, this, &RoomLink::OnJoined);
    connect(room, &Room::JoinFailed, this, &RoomLink::StopAwaiting);
    connect(room, &Room::MemberEntered, this, &RoomLink::OnMemberEntered);
    connect(room, &Room::MemberLeft, this, &RoomLink::OnMemberLeft);
    connect(room, &Room::HostSwitched, this, &RoomLink::OnHostSwitched);
    // The board's own start-up steps come first, as they came first on the sender's board.
    connect(&BoardEvents::Get(), &BoardEvents::BoardSetUp, this, &RoomLink::DeliverMessages);
    connect(&BoardEvents::Get(), &BoardEvents::TurnEnding, this, [] { TurnState::sidesLeftToHost.clear(); });
    connect(&BoardEvents::Get(), &BoardEvents::CurrentPlayerChanged, this, [] {
        // Cut off, as while a host's computer plays on alone, this member sees nobody: all would seem gone.
        if (!Room::IsInRoom())
            return;
        const Player* side = TurnState::currPlayer;
        const std::vector<RoomMember> members = Room::Current()->Members();
        if (side && !side->IsComputer &&
            std::ranges::find(members, side->Nickname, &RoomMember::nickname) == members.end() &&
            !Room::Current()->KeepsSeatOf(side->Nickname))
            TurnState::sidesLeftToHost.insert(side->Name);
    });
    // A member waiting for the host's game through a turn that the host played for it gets it once the next turn
    // has begun; in the middle of the hand-on the game is neither the one turn's nor the other's.
    connect(&BoardEvents::Get(), &BoardEvents::CurrentPlayerChanged, this, [this] {
        const auto handOver = [this] { HandOverWhenSettled(); };
        if (!_handOverTo.empty())
            Scheduler::After(0, this, handOver, Clock::Unscaled);
    });
}

void RoomLink::LeaveTurnToHost(const QString& p_nickname)
{
    const Player* side = TurnState::currPlayer;
    if (side && !side->IsComputer && side->Nickname == p_nickname)
        TurnState::sidesLeftToHost.insert(side->Name);
}

bool RoomLink::IsHostPlayingTurnOf(const RoomMember& p_member)
{
    const Player* side = TurnState::currPlayer;
    return side && !side->IsComputer && side->Nickname == p_member.nickname &&
           TurnState::sidesLeftToHost.contains(side->Name);
}

void RoomLink::OnRemove()
{
    const std::shared_ptr<GameData> next = std::exchange(_nextGame, nullptr);
    _isHostsGame = next != nullptr;
    if (!next) {
        _undelivered.clear();
        TurnState::isAwaitingHostsGame = false;
        TurnState::sidesLeftToHost.clear();
        return;
    }
    InstallHostsGame(*next);
}

void RoomLink::InstallHostsGame(const GameData& p_game)
{
    GameData& game = GameData::GetInstance();
    game.map = p_game.map;
    game.listOfPlayers = p_game.listOfPlayers;
    game.gameSettings = p_game.gameSettings;
    // Also in the first round: a fresh start would hand out the starting money and the first move again.
    MenuState::isLoadedGame = true;
    MenuState::isHostsRunningGame = true;
}

void RoomLink::OnAppQuit()
{
    if (Room* room = Room::Current())
        room->Disconnect();
}

void RoomLink::RestartWith(std::shared_ptr<GameData> p_game)
{
    if (MapGO::instance) {
        Scenes::Load(Scenes::ActiveIndex());
        _nextGame = std::move(p_game);
    } else {
        // From the menu the battle opens with it; the others' calls that it lacks wait for the battle.
        InstallHostsGame(*p_game);
        _isHostsGame = true;
        Scenes::Load(SceneNames::kGame);
    }
    if (!_handOver || _handOver->order.number == 0)
        return;
    // The host's game holds the host's own calls sent before it, and the others' calls that the host had applied.
    const CallOrder& handOver = _handOver->order;
    const int host = _handOver->sender.id;
    std::erase_if(_undelivered, [&](const Message& p_message) {
        const bool isHeld = p_message.sender.id == host ? p_message.order.number < handOver.number
                                                        : p_message.order.number <= handOver.senderAppliedUpTo;
        if (isHeld)
            Room::Current()->NoteApplied(p_message.order.number);
        return isHeld;
    });
    Room::Current()->NoteApplied(handOver.senderAppliedUpTo);
}

void RoomLink::FailHandOver(const QString& p_reason)
{
    Toast(p_reason);
    if (!TurnState::isAwaitingHostsGame)
        return;
    if (Room* room = Room::Current()) {
        room->Leave();
        room->Disconnect();
    }
    QObject::connect(
        &SceneEvents::Get(), &SceneEvents::Loaded, &SceneEvents::Get(),
        [p_reason] { emit ModelEvents::Get().ToastRequested(p_reason, kSecondsToReadWhy); }, Qt::SingleShotConnection);
    Scenes::Load(SceneNames::kMainMenu);
}

void RoomLink::OnMessageReceived(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender,
                                 const CallOrder& p_order)
{
    _undelivered.push_back({p_name, p_payload, p_sender, p_order});
    DeliverMessages();
}

void RoomLink::Deliver(const Message& p_message)
{
    ReceiveActionMessage(p_message.name, p_message.payload, p_message.sender);
    if (Room* room = Room::Current())
        room->NoteApplied(p_message.order.number);
}

void RoomLink::DeliverMessages()
{
    const auto isSetUp = [] { return MapGO::instance && MapGO::instance->IsSetUp(); };
    // The host's game, with what it lacked, is this member's from here on.
    if (_isHostsGame && isSetUp()) {
        _isHostsGame = false;
        TurnState::isAwaitingHostsGame = false;
    }
    while (!Scenes::IsLoadPending() && !_undelivered.empty()) {
        if (TurnState::isAwaitingHostsGame) {
            if (!TakeHostsGame())
                return;
            continue;
        }
        if (!isSetUp())
            return;
        const Message message = std::move(_undelivered.front());
        _undelivered.pop_front();
        if (message.name == Rpc::kAskForGame)
            OnGameAskedFor(message.sender);
        Deliver(message);
    }
    HandOverWhenSettled();
}

std::optional<RoomLink::HostsGame> RoomLink::FindHostsGame()
{
    // By host, as one that left may have sent a part only before another took over.
    std::map<int, HostsGame> games;
    for (size_t index = 0; index < _undelivered.size(); ++index) {
        const Message& message = _undelivered[index];
        if (message.name != Rpc::kSyncMap || !message.sender.isHost)
            continue;
        HostsGame& game = games[message.sender.id];
        game.pieces.push_back(index);
        const std::optional<Piece> piece = ReadPiece(message.payload);
        // What does not read, or grows past any game that could be read, is a bad game, and comes whole.
        if (!piece || game.bytes.size() + piece->bytes.size() > kMaxStreamSize) {
            game.bytes = {};
            game.payload = piece ? QByteArray() : message.payload;
            return game;
        }
        game.bytes += piece->bytes;
        if (!piece->isMoreToCome) {
            game.payload = StaticClass::ConvertArgumentsToByteArray({game.bytes, false});
            return game;
        }
    }
    return std::nullopt;
}

bool RoomLink::HasHostsGameCome()
{
    return _nextGame || _isHostsGame || FindHostsGame();
}

void RoomLink::DeliverHostsGame(const HostsGame& p_found)
{
    Message handOver = _undelivered[p_found.pieces.back()];
    handOver.payload = p_found.payload;
    for (auto index = p_found.pieces.rbegin(); index != p_found.pieces.rend(); ++index)
        _undelivered.erase(_undelivered.begin() + std::ptrdiff_t(*index));
    _handOver = &handOver;
    Deliver(handOver);
    _handOver = nullptr;
}

bool RoomLink::TakeHostsGame()
{
    // What comes before the host's game waits for it: the game may hold it already, or lack it.
    const std::optional<HostsGame> found = FindHostsGame();
    if (!found)
        return false;
    DeliverHostsGame(*found);
    // A game that did not come whole takes this member out of the room, also one that was dropped unread.
    if (!_nextGame && !Scenes::IsLoadPending())
        FailHandOver(LocalizationManager::Translate("error-hosts game unreadable"));
    if (!_nextGame)
        TurnState::isAwaitingHostsGame = false;
    return true;
}

void RoomLink::StopAwaiting()
{
    if (!std::exchange(TurnState::isAwaitingHostsGame, false))
        return;
    DeliverMessages();
}

void RoomLink::OnJoined()
{
    // Back as the host: nobody is left to hand a game to this member, which is the room's now, and the turn that is on
    // waits for nobody else to play it.
    if (!Room::IsLocalHost())
        return;
    StopAwaiting();
    TakeUpComputersTurn();
}

void RoomLink::TakeUpComputersTurn()
{
    // The computer's sides are played by the host, so a new one takes up the turn that the old one has left.
    if (TurnState::isAwaitingHostsGame || !Room::IsLocalHost() || !TurnState::currPlayer ||
        !TurnState::currPlayer->IsComputer)
        return;
    AIState::startTurn = true;
    Scheduler::RequestFrame();
}

void RoomLink::HandOverWhenSettled()
{
    if (_handOverTo.empty() || !_undelivered.empty() || !MapGO::instance || !MapGO::instance->IsSetUp() ||
        Scenes::IsLoadPending() || TurnState::isAwaitingHostsGame || !Room::IsLocalHost())
        return;
    // A turn that the host is playing for a member stays the host's to end: were the member to have the game now,
    // both would play it.
    std::vector<RoomMember> later;
    for (const RoomMember& member : std::exchange(_handOverTo, {})) {
        if (IsHostPlayingTurnOf(member)) {
            later.push_back(member);
            continue;
        }
        _handedOver.insert(member.id);
        Scheduler::RunGuarded([&] { HandGameTo(member); });
    }
    _handOverTo.insert(_handOverTo.begin(), later.begin(), later.end());
}

void RoomLink::HandOverTo(const RoomMember& p_member)
{
    std::erase_if(_handOverTo, [&](const RoomMember& p_queued) { return p_queued.id == p_member.id; });
    _handOverTo.push_back(p_member);
}

void RoomLink::OnGameAskedFor(const RoomMember& p_member)
{
    const std::vector<RoomMember> members = Room::Current()->Members();
    if (!Room::IsLocalHost() || _handedOver.contains(p_member.id) ||
        std::ranges::find(members, p_member.id, &RoomMember::id) == members.end())
        return;
    HandOverTo(p_member);
}

void RoomLink::OnServiceDisconnected(const QString&, bool p_wasRequested)
{
    if (p_wasRequested)
        return;
    // Those who entered while this member hosted ask whoever hosts now, if they are still waiting.
    _handOverTo.clear();
    _hasSteppedAside = false;
    // The room plays on without this member, whose game is no longer the room's: it neither sends nor plays until
    // the host's game has come. Its seat is kept meanwhile, and with it its turns, which the host does not take up.
    TurnState::isAwaitingHostsGame = true;
    ShowReconnecting();
}

void RoomLink::OnGaveUpReconnecting(const QString& p_cause)
{
    emit BoardEvents::Get().ConfirmationRequested(LocalizationManager::Translate("error-disconnected from multiplayer"),
                                                  [link = Handle<RoomLink>(this)] {
                                                      if (link)
                                                          link->Reconnect();
                                                  });
    Toast(p_cause);
}

void RoomLink::Reconnect()
{
    emit ModelEvents::Get().UISoundRequested("Click");
    if (Room* room = Room::Current())
        room->ReconnectAndRejoin();
    ShowReconnecting();
}

void RoomLink::ShowReconnecting()
{
    if (!_reconnecting.IsRunning())
        _reconnecting = CR_ReconnectCoroutine();
}

Routine RoomLink::CR_ReconnectCoroutine()
{
    // Until the connection is back, or has given up trying, when the player is asked whether to try again.
    while (Room* room = Room::Current()) {
        if (room->IsConnected()) {
            emit BoardEvents::Get().RoomRejoined();
            Toast(LocalizationManager::Translate("info-multiplayer reconnected"));
            co_return;
        }
        if (!room->IsReconnecting())
            co_return;
        Toast(LocalizationManager::Translate("info-multiplayer reconnecting"));
        co_await Seconds{kReconnectInterval};
    }
}

void RoomLink::OnMemberEntered(const RoomMember& p_member)
{
    ToastAbout(p_member, LocalizationManager::Translate(p_member.country), "info-joined the game");
    _handedOver.erase(p_member.id);
    if (!Room::IsLocalHost())
        return;
    HandOverTo(p_member);
    HandOverWhenSettled();
}

void RoomLink::OnMemberLeft(const RoomMember& p_member)
{
    const QString country = StaticClass::GetLocalizedCountry(p_member.country);
    // A member whose connection dropped keeps its seat, and plays its turn on when it is back: meanwhile the others
    // wait for it, and are told for how long at most.
    if (const Room* room = Room::Current(); room && room->KeepsSeatOf(p_member.nickname)) {
        emit ModelEvents::Get().ToastRequested(p_member.nickname + " (" + country + ") " +
                                                   LocalizationManager::Translate("info-seat kept for") +
                                                   StaticClass::GetDurationText(room->SeatSeconds()),
                                               kSecondsToReadWhy);
        return;
    }
    ToastAbout(p_member, country, "info-left the game");
    LeaveTurnToHost(p_member.nickname);
}

void RoomLink::OnHostSwitched(const RoomMember& p_newHost)
{
    Toast(LocalizationManager::Translate("info-host left game"));
    Room& room = *Room::Current();
    // A game on its way is the room's, and the new host's too once it is in.
    if (TurnState::isAwaitingHostsGame && !HasHostsGameCome()) {
        // The new host heard this member enter when it did not host, and the old one went before it handed its game
        // over.
        if (!room.IsHost()) {
            room.SendTo(Rpc::kAskForGame, StaticClass::ConvertArgumentsToByteArray({}), p_newHost);
            return;
        }
        // Another member is there, whose game is the room's: the role passes on to it, and this member comes back to
        // be handed its game.
        if (!_hasSteppedAside && room.Members().size() > 1) {
            _hasSteppedAside = true;
            room.StepAside();
            return;
        }
        // Nobody else is: it plays on with its own, as on coming back as the host, and what it plays from here on
        // reaches the others.
        StopAwaiting();
    }
    TakeUpComputersTurn();
}
