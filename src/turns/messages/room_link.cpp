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
#include "turns/messages/action_messages.h"
#include "turns/turns.h"

namespace {
constexpr float kReconnectInterval = 3;

void Toast(const QString& p_text)
{
    emit ModelEvents::Get().ToastRequested(p_text);
}

void ToastAbout(const RoomMember& p_member, const QString& p_country, const QString& p_newsKey)
{
    Toast(p_member.nickname + " (" + p_country + ") " + LocalizationManager::Translate(p_newsKey));
}

// An empty game tells the newcomer that the real one is too large.
void HandGameTo(const RoomMember& p_member)
{
    const QByteArray game = StaticClass::ObjectToByteArray(GameData::GetInstance());
    const bool fits = game.size() <= RoomLink::kLargestHandOver;
    Toast(fits ? LocalizationManager::Translate("info-sending map to") + p_member.nickname + " ..."
               : LocalizationManager::Translate("error-game too large to send"));

    // To the member, not to its nickname, which another may share.
    const QByteArray packed = fits ? StaticClass::Compress(game) : QByteArray("");
    Room::Current()->SendTo(Rpc::kSyncMap, StaticClass::ConvertArgumentsToByteArray({packed, false}), p_member);
}
} // namespace

void RoomLink::HoldMessages()
{
    QObject::disconnect(_holding);
    _undelivered.clear();
    if (Room* room = Room::Current())
        _holding = QObject::connect(room, &Room::MessageReceived,
                                    [](const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender) {
                                        _undelivered.push_back({p_name, p_payload, p_sender});
                                    });
}

void RoomLink::OnCreate()
{
    QObject::disconnect(_holding);
    if (!Room::IsInRoom())
        return;
    const Room* room = Room::Current();
    connect(room, &Room::MessageReceived, this, &RoomLink::OnMessageReceived);
    connect(room, &Room::Disconnected, this, &RoomLink::OnServiceDisconnected);
    connect(room, &Room::MemberEntered, this, &RoomLink::OnMemberEntered);
    connect(room, &Room::MemberLeft, this, &RoomLink::OnMemberLeft);
    connect(room, &Room::HostSwitched, this, &RoomLink::OnHostSwitched);
    // The board's own start-up steps come first, as they came first on the sender's board.
    connect(&BoardEvents::Get(), &BoardEvents::BoardSetUp, this, &RoomLink::DeliverMessages);
}

void RoomLink::OnRemove()
{
    const std::shared_ptr<GameData> next = std::exchange(_nextGame, nullptr);
    if (!next) {
        _undelivered.clear();
        return;
    }
    GameData& game = GameData::GetInstance();
    game.map = next->map;
    game.listOfPlayers = next->listOfPlayers;
    game.gameSettings = next->gameSettings;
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
    Scenes::Load(Scenes::ActiveIndex());
    _nextGame = std::move(p_game);
}

void RoomLink::OnMessageReceived(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender)
{
    _undelivered.push_back({p_name, p_payload, p_sender});
    DeliverMessages();
}

void RoomLink::DeliverMessages()
{
    while (MapGO::instance && MapGO::instance->IsSetUp() && !Scenes::IsLoadPending() && !_undelivered.empty()) {
        const Message message = std::move(_undelivered.front());
        _undelivered.pop_front();
        ReceiveActionMessage(message.name, message.payload, message.sender);
    }
}

void RoomLink::OnServiceDisconnected(const QString& p_cause, bool p_wasRequested)
{
    if (p_wasRequested)
        return;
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
    CR_ReconnectCoroutine();
}

Routine RoomLink::CR_ReconnectCoroutine()
{
    while (Room* room = Room::Current()) {
        room->ReconnectAndRejoin();
        if (room->IsConnected()) {
            emit BoardEvents::Get().RoomRejoined();
            Toast(LocalizationManager::Translate("info-multiplayer reconnected"));
            co_return;
        }
        Toast(LocalizationManager::Translate("info-multiplayer reconnecting"));
        co_await Seconds{kReconnectInterval};
    }
}

void RoomLink::OnMemberEntered(const RoomMember& p_member)
{
    ToastAbout(p_member, LocalizationManager::Translate(p_member.country), "info-joined the game");
    if (Room::IsLocalHost())
        Scheduler::RunGuarded([&] { HandGameTo(p_member); });
}

void RoomLink::OnMemberLeft(const RoomMember& p_member)
{
    ToastAbout(p_member, StaticClass::GetLocalizedCountry(p_member.country), "info-left the game");
}

void RoomLink::OnHostSwitched()
{
    Toast(LocalizationManager::Translate("info-host left game"));
    // The computer's sides are played by the host, so the new one takes up the turn that the old one has left.
    if (Room::IsLocalHost() && TurnState::currPlayer && TurnState::currPlayer->IsComputer) {
        AIState::startTurn = true;
        Scheduler::RequestFrame();
    }
}
