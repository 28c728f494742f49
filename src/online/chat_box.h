#pragma once

#include "online/chat_connection.h"
#include "ui/panel.h"

#include <memory>
#include <set>

class RoomConnection;

struct ChatLineRow {
    Q_GADGET
    ROW_FIELD(QString, text) // Markup that we built: the line is escaped, and only its web links are links.
    ROW_FIELD(QString, kind) // "admin", "own", "mention" or empty.

    bool operator==(const ChatLineRow&) const = default;
};

struct ChatUserRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(bool, isAdministrator)
    ROW_FIELD(QString, presence) // "friend", "present" or "absent" (a friend who is not here).

    bool operator==(const ChatUserRow&) const = default;
};

// The chat box: the lines of one channel, the field that writes to it, the choice of the public channel, and who
// listens, with the friends among them. It lives in the multiplayer panel and in a realtime battle, and rides on the
// realtime connection; without one it opens its own, as a guest when nobody is signed in.
class MultiplayerChat : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QStringList, channels)
    PANEL_PROPERTY(int, channelIndex)
    PANEL_PROPERTY(bool, isChannelChoiceShown)
    PANEL_PROPERTY(QString, channelName) // The channel that the lines are of.
    PANEL_PROPERTY(bool, isConnected)
    PANEL_PROPERTY(QString, userId)
    PANEL_PROPERTY(bool, hasUnread)
    PANEL_PROPERTY(QString, badgeKind) // "admin", "friend", "mention" or "other".
    PANEL_PROPERTY(QString, popupUser) // The row whose friend button shows; empty while it is hidden.
    PANEL_PROPERTY(QString, popupAction)
    // Where the friend pop-up stands, in the box's pixels of the design: beside the pointer that opened it.
    PANEL_PROPERTY(qreal, popupX)
    PANEL_PROPERTY(qreal, popupY)
    PANEL_ROWS(ChatLineRow, lines)
    PANEL_ROWS(ChatUserRow, users)

public:
    static inline Handle<MultiplayerChat> instance;
    // Texts already announced as mentions of this user, for as long as the program runs.
    static inline std::set<QString> mentionnedMessages;
    static inline bool isTyping = false;
    static constexpr char kDefaultChannel[] = "English";
    static constexpr char kLinkColor[] = "#0096FF";
    // A pointer further than this from the friend pop-up puts it away.
    static constexpr double kPopupReach = 160;

    MultiplayerChat();
    ~MultiplayerChat() override;

    void OnCreate() override;
    void OnBegin() override;
    void OnShow() override;
    void OnHide() override;

    // Shows the chat where a screen places its box.
    Q_INVOKABLE void Open();
    // The field's text, through the checks of the screen that holds the box. True when it went out, so that the field
    // can be emptied.
    Q_INVOKABLE bool Send(const QString& p_text);
    bool SendMessage_button(const QString& p_text);
    // What a screen asks before a line goes, such as the battle's sign-in.
    std::function<bool(const QString&)> mayWrite;
    Q_INVOKABLE void ChooseChannel(int p_index);
    Q_INVOKABLE void SetTyping(bool p_isTyping);
    // A link of a line: only a web page opens.
    Q_INVOKABLE void OpenLink(const QString& p_link);
    // A click on a user's row, with the pointer where it was, opens the friend pop-up beside it.
    Q_INVOKABLE void ClickUser(const QString& p_user, double p_pointerX = 0, double p_pointerY = 0,
                               double p_popupWidth = 0);
    Q_INVOKABLE void MovePointer(double p_x, double p_y);
    Q_INVOKABLE void PopupButton();
    Q_INVOKABLE void HidePopup();

    void ConnectChat();
    void Disconnect();
    void SubscribeToChannel(const QString& p_channel);
    void JoinChat(const QString& p_channel);
    void LeaveChat(const QString& p_channel);
    void Reconnect();
    void ClearMessages();
    void TurnOFFPublicChatAndSubscribe();
    void RefreshConnectedUsers();
    void AddFriend(const QString& p_user);
    void RemoveFriend(const QString& p_user);

    // The line as the box shows it: every character of the message is plain text, and only http and https addresses
    // become links.
    static QString FormatLine(const QString& p_line);
    static bool IsWebLink(const QString& p_address);
    // The text key that refuses this message on the English channel, or none.
    static QString LanguageGuard(const QString& p_text);
    static bool ContainsRussianCharacters(const QString& p_text);
    static bool ContainsKoreanCharacters(const QString& p_text);
    static bool ContainsChineseCharacters(const QString& p_text);
    static bool ContainsJapaneseCharacters(const QString& p_text);

    const ChatConnection* Chat() const { return _chat.get(); }

private:
    void OnChatConnected();
    void OnJoinedRoom();
    void OnDisconnected(const QString& p_cause);
    void OnLine(const ChatLine& p_line);
    void OnFriendStatusChanged(const QString& p_user, bool p_isOnline);
    QString PublicChannel() const;
    QString CurrentChannel() const;
    static QString ChannelTitle(const QString& p_channel);

    std::unique_ptr<RoomConnection> _ownConnection; // Only while there is no realtime connection to ride on.
    RoomConnection* _connection = nullptr;          // Good while _chat is there.
    std::unique_ptr<ChatConnection> _chat;
    QString _localPlayerUsername;
    std::vector<QString> _lineTimes; // When each of the lines was sent, in their order.
    bool _isBanned = false;
};
