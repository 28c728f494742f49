#include "online/chat_box.h"

#include "localisation/localization_manager.h"
#include "model/desktop.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player_settings.h"
#include "online/multiplayer_menu.h"
#include "online/room_connection.h"
#include "online/room_words.h"
#include "online/turn_exchange.h"
#include "ui/confirmation.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {
// The public channels, one for each language's community.
const QStringList kChannels{"English", "French",  "German",  "Spanish", "Italian", "Portuguese", "Polish",
                            "Russian", "Turkish", "Swedish", "Finnish", "Chinese", "Japanese",   "Korean"};

// What the English channel answers a message in another script: the first row that matches refuses it.
struct LanguageRule {
    bool (*contains)(const QString&);
    QString key;
};

bool InRange(const QString& p_text, char16_t p_first, char16_t p_last)
{
    return std::ranges::any_of(p_text, [&](QChar p_char) { return p_char >= p_first && p_char <= p_last; });
}

PlayerSettings& Account()
{
    return PlayerSettings::GetInstance();
}

void Toast(const QString& p_text)
{
    emit ModelEvents::Get().ToastRequested(p_text);
}

bool IsPlayedByMailHere()
{
    // In the menus there may be no game at all.
    const auto& map = GameData::GetInstance().map;
    return map && map->IsOnlineGame && !MenuState::isMainMenu;
}

bool IsMentioned(const QString& p_text, const QString& p_user)
{
    return !p_user.isEmpty() && p_text.contains('@' + p_user);
}
} // namespace

MultiplayerChat::MultiplayerChat() : Panel(false) {}

MultiplayerChat::~MultiplayerChat() = default;

void MultiplayerChat::OnCreate()
{
    instance = this;
    channels = kChannels;
    // In the main menu the chat is a part of the multiplayer panel, and goes when the panel does.
    if (MultiplayerMenu* menu = MultiplayerMenu::instance.Get())
        connect(menu, &Panel::ShownChanged, this, [this, menu] {
            if (!menu->IsShown())
                SetShown(false);
        });
}

void MultiplayerChat::OnBegin()
{
    channelIndex = std::max(0, int(kChannels.indexOf(PublicChannel())));
}

void MultiplayerChat::OnShow()
{
    ConnectChat();
    HidePopup();
}

void MultiplayerChat::OnHide()
{
    Disconnect();
    ClearMessages();
    HidePopup();
}

void MultiplayerChat::Open()
{
    SetShown(true);
}

QString MultiplayerChat::PublicChannel() const
{
    return Account().ChatChannel.isEmpty() ? kDefaultChannel : Account().ChatChannel;
}

QString MultiplayerChat::CurrentChannel() const
{
    if (StaticClass::IsRealtimeMultiplayer())
        if (const auto* room = qobject_cast<const RoomConnection*>(Room::Current()))
            return room->RoomName();
    return PublicChannel();
}

void MultiplayerChat::ConnectChat()
{
    // The server keeps one listener a connection on each channel and answers a second subscription with nothing: the
    // chat that goes lets its channels go, so that the new one is told their lines and listeners.
    Disconnect();
    isConnected = false;
    isChannelChoiceShown = !StaticClass::IsRealtimeMultiplayer();
    // The realtime connection carries the chat when there is one; the chat's own is made afresh at every connect.
    if (auto* shared = qobject_cast<RoomConnection*>(Room::Current()); shared && shared != _ownConnection.get()) {
        _ownConnection.reset();
        _connection = shared;
    } else {
        _ownConnection = std::make_unique<RoomConnection>(nullptr, false);
        _connection = _ownConnection.get();
        _connection->Connect(RoomConnection::RoomsAddress(TurnExchange::BaseAddress(Account().TurnServer)),
                             TurnExchange::Token(), Account().DefaultServerRegion);
    }
    _chat = std::make_unique<ChatConnection>(*_connection);
    // The lobby may let its connection go; the chat goes with it.
    connect(_connection, &QObject::destroyed, _chat.get(), [this] {
        _chat.reset();
        isConnected = false;
    });
    connect(_connection, &RoomConnection::Connected, _chat.get(), [this] { OnChatConnected(); });
    connect(_connection, &RoomConnection::Joined, _chat.get(), [this] { OnJoinedRoom(); });
    connect(_connection, &Room::Disconnected, _chat.get(),
            [this](const QString& p_cause, bool) { OnDisconnected(p_cause); });
    connect(_chat.get(), &ChatConnection::LineAdded, this, &MultiplayerChat::OnLine);
    connect(_chat.get(), &ChatConnection::ListenersChanged, this, &MultiplayerChat::RefreshConnectedUsers);
    connect(_chat.get(), &ChatConnection::FriendStatusChanged, this, &MultiplayerChat::OnFriendStatusChanged);
    connect(_chat.get(), &ChatConnection::LineRefused, this,
            [this] { Toast(LocalizationManager::Translate("info-chat anti spam")); });
    if (_connection->IsConnected())
        OnChatConnected();
}

void MultiplayerChat::Disconnect()
{
    if (!_chat)
        return;
    // The realtime connection stays up for the room; the chat only stops listening.
    if (_ownConnection)
        _ownConnection->Disconnect();
    else
        for (const QString& channel : _chat->Channels())
            _chat->Unsubscribe(channel);
    _chat.reset();
    isConnected = false;
}

void MultiplayerChat::OnChatConnected()
{
    _isBanned = false;
    isConnected = true;
    _localPlayerUsername = _connection->User();
    userId = _localPlayerUsername;
    const auto& friends = Account().Friends;
    _chat->SetFriends(QStringList(friends.begin(), friends.end()));
    ClearMessages();
    QString channel = PublicChannel();
    if (StaticClass::IsRealtimeMultiplayer()) {
        LeaveChat(PublicChannel());
        channel = CurrentChannel();
    }
    JoinChat(channel);
}

void MultiplayerChat::OnJoinedRoom()
{
    // A room's channel opens only to its members, so it is taken once the room has taken this client.
    if (!_chat || !StaticClass::IsRealtimeMultiplayer())
        return;
    isChannelChoiceShown = false;
    LeaveChat(PublicChannel());
    ClearMessages();
    JoinChat(CurrentChannel());
}

void MultiplayerChat::OnDisconnected(const QString& p_cause)
{
    isConnected = false;
    _isBanned = p_cause == "Banned";
}

void MultiplayerChat::Reconnect()
{
    if (!_chat)
        ConnectChat();
    else if (!_connection->IsConnected())
        _connection->ReconnectAndRejoin();
}

// A room's channel is named for the player as the lobby lists the room, by its map and its host, and not by the
// name that the server knows it by.
QString MultiplayerChat::ChannelTitle(const QString& p_channel)
{
    const auto* room = qobject_cast<const RoomConnection*>(Room::Current());
    if (!room || !room->IsJoined() || p_channel != room->RoomName())
        return p_channel;
    const QJsonObject properties = room->RoomProperties();
    const QString map = properties.value(RoomWords::kMapName).toString();
    const QString host = properties.value(RoomWords::kHost).toString();
    if (map.isEmpty())
        return host.isEmpty() ? p_channel : host;
    return host.isEmpty() ? map : map + " · " + host;
}

void MultiplayerChat::SubscribeToChannel(const QString& p_channel)
{
    channelName = ChannelTitle(p_channel);
    if (_chat)
        _chat->Subscribe(p_channel);
}

void MultiplayerChat::JoinChat(const QString& p_channel)
{
    channelName = ChannelTitle(p_channel);
    isChannelChoiceShown = !StaticClass::IsRealtimeMultiplayer();
    if (_chat)
        _chat->JoinChat(p_channel, PublicChannel(), Account().PublicChatOFF);
}

void MultiplayerChat::LeaveChat(const QString& p_channel)
{
    if (_chat)
        _chat->Unsubscribe(p_channel);
}

void MultiplayerChat::ClearMessages()
{
    lines.Clear();
    _lineTimes.clear();
}

void MultiplayerChat::TurnOFFPublicChatAndSubscribe()
{
    Account().PublicChatOFF = false;
    ConnectChat();
}

void MultiplayerChat::ChooseChannel(int p_index)
{
    if (StaticClass::IsRealtimeMultiplayer() || p_index < 0 || p_index >= kChannels.size())
        return;
    PlayClick();
    ClearMessages();
    LeaveChat(PublicChannel());
    Account().ChatChannel = kChannels[p_index];
    channelIndex = p_index;
    // With the public chat off the choice waits for it to be on again, and nobody there sees the player listed.
    if (Account().PublicChatOFF) {
        channelName = ChannelTitle(PublicChannel());
        return;
    }
    SubscribeToChannel(PublicChannel());
}

void MultiplayerChat::SetTyping(bool p_isTyping)
{
    isTyping = p_isTyping;
    if (isTyping)
        hasUnread = false;
}

bool MultiplayerChat::Send(const QString& p_text)
{
    return (!mayWrite || mayWrite(p_text)) && SendMessage_button(p_text);
}

bool MultiplayerChat::SendMessage_button(const QString& p_text)
{
    PlayClick();
    if (_isBanned) {
        Toast(LocalizationManager::Translate("info-banned from chat"));
        return false;
    }
    if (!_chat || !_connection->IsConnected()) {
        Toast(LocalizationManager::Translate("info-chat reconnect"));
        Reconnect();
        return false;
    }
    if (p_text.trimmed().isEmpty())
        return false;
    const bool hasAccount = !Account().Username.isEmpty() && !Account().Password.isEmpty();
    if (!hasAccount && (p_text.contains("http://") || p_text.contains("https://"))) {
        Toast(LocalizationManager::Translate("info-chat anti spam"));
        return false;
    }
    QString channel = CurrentChannel();
    if (!StaticClass::IsRealtimeMultiplayer() && Account().PublicChatOFF) {
        StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("info-chat disabled"),
                                            [chat = Handle<MultiplayerChat>(this)] {
                                                if (chat)
                                                    chat->TurnOFFPublicChatAndSubscribe();
                                            });
        return false;
    }
    if (channel == kDefaultChannel) {
        if (const QString refusal = LanguageGuard(p_text); !refusal.isEmpty()) {
            Toast(LocalizationManager::Translate(refusal));
            return false;
        }
    }
    _chat->Publish(channel, p_text);
    hasUnread = false;
    return true;
}

void MultiplayerChat::OnLine(const ChatLine& p_line)
{
    const QString publicChannel = PublicChannel();
    const bool isRealtime = StaticClass::IsRealtimeMultiplayer();
    if ((p_line.channel == publicChannel && Account().PublicChatOFF) || IsPlayedByMailHere() ||
        (p_line.channel != publicChannel && !isRealtime))
        return;
    const bool isOwn = p_line.sender == _localPlayerUsername;
    const bool isMentioned = IsMentioned(p_line.content, _localPlayerUsername);
    const QString kind = p_line.isFromAdministrator ? "admin" : isOwn ? "own" : isMentioned ? "mention" : "";
    // A channel's recent lines come when it is joined, after those of the channels already open: each line goes where
    // its time puts it. The times are UTC and written so that their order as texts is their order in time.
    const auto place = std::ranges::upper_bound(_lineTimes, p_line.timeSent);
    const int index = int(place - _lineTimes.begin());
    _lineTimes.insert(place, p_line.timeSent);
    lines.Insert(index, {FormatLine(p_line.DisplayText()), kind});
    if (isOwn) {
        // The player has read what stands before his own line; a line of another's that came first and stands after
        // it in time is still unread.
        if (index == lines.Count() - 1)
            hasUnread = false;
        return;
    }
    hasUnread = true;
    if (isTyping || !isMentioned) {
        const auto& friends = Account().Friends;
        badgeKind = p_line.isFromAdministrator                   ? "admin"
                    : std::ranges::count(friends, p_line.sender) ? "friend"
                                                                 : "other";
    } else if (mentionnedMessages.insert(p_line.content).second) {
        Toast(p_line.sender + LocalizationManager::Translate("info-chat mention"));
        badgeKind = "mention";
    }
}

void MultiplayerChat::OnFriendStatusChanged(const QString& p_user, bool p_isOnline)
{
    if (p_isOnline && !Account().PublicChatOFF)
        Toast(p_user + LocalizationManager::Translate("info-friend online"));
    RefreshConnectedUsers();
}

void MultiplayerChat::RefreshConnectedUsers()
{
    if (IsPlayedByMailHere())
        return;
    if (Account().PublicChatOFF || !_chat) {
        users.Clear();
        return;
    }
    const auto& friends = Account().Friends;
    const auto isFriend = [&](const QString& p_user) { return std::ranges::count(friends, p_user) > 0; };
    const QStringList channelsShown =
        StaticClass::IsRealtimeMultiplayer() ? _chat->Channels() : QStringList{PublicChannel()};
    QStringList administrators, friendsHere, others, guests;
    for (const QString& channel : channelsShown)
        for (const QString& user : _chat->Listeners(channel)) {
            if (user == _localPlayerUsername || administrators.contains(user) || friendsHere.contains(user) ||
                others.contains(user) || guests.contains(user))
                continue;
            if (_chat->IsAdministrator(user))
                administrators << user;
            else if (isFriend(user))
                friendsHere << user;
            else if (user.contains("Guest"))
                guests << user;
            else
                others << user;
        }
    for (QStringList* group : {&friendsHere, &others, &guests})
        std::ranges::stable_sort(*group);
    std::vector<ChatUserRow> rows;
    for (const QStringList* group : {&administrators, &friendsHere, &others, &guests})
        for (const QString& user : *group)
            rows.push_back({user, group == &administrators, isFriend(user) ? "friend" : "present"});
    for (const QString& user : friends)
        if (user != _localPlayerUsername &&
            std::ranges::none_of(rows, [&](const auto& p_row) { return p_row.name == user; }))
            rows.push_back({user, false, "absent"});
    users = std::move(rows);
}

void MultiplayerChat::ClickUser(const QString& p_user, double p_pointerX, double p_pointerY, double p_popupWidth)
{
    popupUser = p_user;
    popupX = p_pointerX + p_popupWidth / 1.5;
    popupY = p_pointerY;
    const auto& friends = Account().Friends;
    popupAction =
        LocalizationManager::Translate(std::ranges::count(friends, p_user) ? "btn-remove friend" : "btn-add friend");
}

void MultiplayerChat::PopupButton()
{
    const QString user = popupUser;
    if (user.isEmpty())
        return;
    PlayClick();
    const auto& friends = Account().Friends;
    if (std::ranges::count(friends, user))
        RemoveFriend(user);
    else
        AddFriend(user);
}

void MultiplayerChat::MovePointer(double p_x, double p_y)
{
    if (!popupUser().isEmpty() && std::hypot(p_x - popupX(), p_y - popupY()) > kPopupReach)
        HidePopup();
}

void MultiplayerChat::HidePopup()
{
    popupUser = QString();
}

void MultiplayerChat::AddFriend(const QString& p_user)
{
    auto& friends = Account().Friends;
    friends.Create();
    if (!std::ranges::count(friends, p_user))
        friends.push_back(p_user);
    if (_chat)
        _chat->SetFriends(QStringList(friends.begin(), friends.end()));
    RefreshConnectedUsers();
    HidePopup();
}

void MultiplayerChat::RemoveFriend(const QString& p_user)
{
    auto& friends = Account().Friends;
    std::erase(friends, p_user);
    if (_chat)
        _chat->SetFriends(QStringList(friends.begin(), friends.end()));
    RefreshConnectedUsers();
    HidePopup();
}

// The box hands back a link as it stands in the markup, which escaped it: the address is what the player wrote.
void MultiplayerChat::OpenLink(const QString& p_link)
{
    QString address = p_link;
    address.replace("&quot;", "\"").replace("&gt;", ">").replace("&lt;", "<").replace("&amp;", "&");
    if (IsWebLink(address))
        Desktop::Current().OpenUrl(address);
}

bool MultiplayerChat::IsWebLink(const QString& p_address)
{
    const QUrl url(p_address);
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

QString MultiplayerChat::FormatLine(const QString& p_line)
{
    // Escaped piece by piece, so that nothing a player writes becomes markup and a link keeps its own characters.
    static const QRegularExpression kLink("(https?://\\S+)");
    const QString linkStyle = QString("<a href=\"%1\"><font color=\"") + kLinkColor + "\"><u><b>%2</b></u></font></a>";
    QString markup;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : kLink.globalMatch(p_line)) {
        markup += p_line.mid(done, match.capturedStart() - done).toHtmlEscaped();
        const QString link = match.captured().toHtmlEscaped();
        markup += IsWebLink(match.captured()) ? linkStyle.arg(link, link) : link;
        done = match.capturedEnd();
    }
    return markup + p_line.mid(done).toHtmlEscaped();
}

bool MultiplayerChat::ContainsRussianCharacters(const QString& p_text)
{
    return InRange(p_text, u'\u0410', u'\u044F');
}

bool MultiplayerChat::ContainsKoreanCharacters(const QString& p_text)
{
    return InRange(p_text, u'\uAC00', u'\uD7A3');
}

bool MultiplayerChat::ContainsChineseCharacters(const QString& p_text)
{
    return InRange(p_text, u'\u4E00', u'\u9FFF');
}

bool MultiplayerChat::ContainsJapaneseCharacters(const QString& p_text)
{
    return InRange(p_text, u'\u3040', u'\u30FF') || ContainsChineseCharacters(p_text);
}

QString MultiplayerChat::LanguageGuard(const QString& p_text)
{
    const auto kana = [](const QString& p_text) { return InRange(p_text, u'\u3040', u'\u30FF'); };
    const GameLanguages language = Account().Language;
    // Kanji read as Chinese, unless the player's own language says otherwise.
    const QString kanji = language == GameLanguages::JP ? "info-chat japanese channel" : "info-chat chinese channel";
    const std::array<LanguageRule, 4> rules{{
        {&ContainsRussianCharacters, "info-chat russian channel"},
        {&ContainsKoreanCharacters, "info-chat korean channel"},
        {&ContainsChineseCharacters, kanji},
        {kana, "info-chat japanese channel"},
    }};
    for (const LanguageRule& rule : rules)
        if (rule.contains(p_text))
            return rule.key;
    return {};
}
