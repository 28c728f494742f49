#pragma once

#include "online/online_records.h"
#include "ui/panel.h"

#include <QDate>

class GameData;
struct ExchangeReply;

struct GameRow {
    Q_GADGET
    ROW_FIELD(QString, id)
    ROW_FIELD(QString, host)
    ROW_FIELD(QString, country)
    ROW_FIELD(QString, flag)
    ROW_FIELD(QString, mapName)
    ROW_FIELD(QString, mapSize)
    ROW_FIELD(QString, mapYear)
    ROW_FIELD(QString, turn)
    ROW_FIELD(QString, winner)
    ROW_FIELD(QString, loser)
    ROW_FIELD(QString, createdOn)
    ROW_FIELD(QString, lastPlayed)
    ROW_FIELD(QString, ended)

    bool operator==(const GameRow&) const = default;
};

struct UserRow {
    Q_GADGET
    ROW_FIELD(QString, username)
    ROW_FIELD(int, won)
    ROW_FIELD(int, lost)
    ROW_FIELD(QString, ratio)
    ROW_FIELD(QString, platform)
    ROW_FIELD(QString, lastLogin)
    ROW_FIELD(QString, joinDate)
    ROW_FIELD(bool, isSignedInUser)

    bool operator==(const UserRow&) const = default;
};

// Online play by mail: the account panels, the lists of games and players, and hosting, joining, continuing and
// deleting games on the turn-exchange server.
class MultiplayerMenu : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, version)
    PANEL_PROPERTY(QString, server)
    PANEL_PROPERTY(QString, signInName)
    PANEL_PROPERTY(QString, signInPassword)
    PANEL_PROPERTY(bool, isSignInShown)
    PANEL_PROPERTY(bool, isSignUpShown)
    PANEL_PROPERTY(bool, isEulaShown)
    PANEL_PROPERTY(bool, isResetShown)
    PANEL_PROPERTY(bool, isPinRequested)
    PANEL_PROPERTY(bool, isDeleteShown)
    PANEL_PROPERTY(bool, isLobbiesShown)
    PANEL_PROPERTY(QString, gameFilter)
    PANEL_PROPERTY(bool, canJoin)
    PANEL_PROPERTY(bool, canContinue)
    PANEL_PROPERTY(bool, canDelete)
    PANEL_PROPERTY(bool, isNoGamesShown)
    PANEL_PROPERTY(bool, isLoserDayShown)
    PANEL_PROPERTY(bool, isLoading)
    // The server could not be asked for the lists, which are shown as they were last seen.
    PANEL_PROPERTY(bool, isListStale)
    PANEL_PROPERTY(int, selectedRow)
    PANEL_ROWS(GameRow, gameSlots)
    PANEL_ROWS(UserRow, leaderboard)

public:
    static inline Handle<MultiplayerMenu> instance;
    static constexpr char kVersion[] = "7.7.21";

    void OnCreate() override;
    void OnBegin() override;
    void OnShow() override;

    Q_INVOKABLE void Open();

    // Accounts
    // Keeps the server that the player typed, once it reads as one; every connection of the game goes there from then
    // on. False, with a toast, when it is refused.
    Q_INVOKABLE bool UseServer(const QString& p_typed);
    Q_INVOKABLE void OpenAccount();
    Q_INVOKABLE void CloseSignupPanel();
    Q_INVOKABLE void ManageEULAPanel();
    Q_INVOKABLE void ManageResetPanel();
    Q_INVOKABLE void ClosePasswordRequestPanel();
    Q_INVOKABLE void OpenDeleteAccountPanel();
    Q_INVOKABLE void CloseDeleteAccountPanel();
    Q_INVOKABLE void CloseLobbiesPanel();
    Q_INVOKABLE void SignIn(const QString& p_name, const QString& p_password);
    Q_INVOKABLE void SignUp(const QString& p_name, const QString& p_password, const QString& p_email, bool p_agreed);
    Q_INVOKABLE void RequestNewPassword(const QString& p_name, const QString& p_email);
    Q_INVOKABLE void SetNewPassword(const QString& p_name, const QString& p_password, const QString& p_confirmation,
                                    const QString& p_pin);
    Q_INVOKABLE void DeleteAccount(const QString& p_name, const QString& p_password);
    static bool CheckEmailAddress(const QString& p_text);
    // The country that the player who joins a hosted game takes.
    static QString NationOf(const GameData& p_game);

    // Games
    Q_INVOKABLE void SetFilter(const QString& p_word);
    Q_INVOKABLE void RefreshButton() { Refresh(); }
    Q_INVOKABLE void ChooseMap(int p_row);
    Q_INVOKABLE void Host();
    Q_INVOKABLE void JoinOpenGame();
    Q_INVOKABLE void ContinueGame();
    Q_INVOKABLE void DeleteGame();
    void Refresh();

    // Players
    Q_INVOKABLE void OrganizeLeaderboard(const QString& p_key);
    // Adds the results of the archived games in the list, works out the ratios and orders the users, by their defeats
    // on a Friday.
    void CalculateAndOrderUsersRatio(std::vector<std::pair<QString, OnlineUser>> p_users,
                                     QDate p_today = QDate::currentDate());

    const std::vector<std::pair<QString, OnlineGame>>& Games() const { return _games; }
    const std::vector<std::pair<QString, OnlineUser>>& Users() const { return _users; }
    const OnlineGame& SelectedGame() const { return _selectedGame; }

private:
    void GetAllGamesAsync(std::function<void()> p_then);
    void GetAllUsersAsync(std::function<void()> p_then);
    void GenerateAllSlotsUI();
    void ShowSignedIn(const QString& p_name, const QString& p_password, const QByteArray& p_token);
    void ReceiveGame(const ExchangeReply& p_reply, bool p_isLoaded);
    void HideGameButtons();
    // The toast for a reply that refused the request without one of the words the step knows.
    static void ToastRefusal(const ExchangeReply& p_reply);

    std::vector<std::pair<QString, OnlineGame>> _games;
    std::vector<std::pair<QString, OnlineUser>> _users;
    OnlineGame _selectedGame;
    bool _ascending = false;
};

// The toasts of online play, translated.
void ShowOnlineMessage(const QString& p_key, const QString& p_suffix = {});
