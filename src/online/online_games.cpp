/*
 * Lists the games and players of the turn-exchange server and lets the player host, join, continue
 * and delete games by mail. Refresh fetches the games, then the users, and GenerateAllSlotsUI
 * turns them into rows for the current filter. ChooseMap copies the game behind a row into
 * _selectedGame and sets canJoin, canContinue and canDelete, which guard the actions as well.
 * Joining and continuing end in ReceiveGame, which installs the server's copy in the shared
 * GameData and starts the battle. Hosting goes the other way: it gets an id from the server first,
 * then uploads the game under it.
 */
#include "engine/error.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "model/countries.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/object_stream.h"
#include "model/turn_exchange_words.h"
#include "online/host_panel.h"
#include "online/lobby.h"
#include "online/multiplayer_menu.h"
#include "online/pbem_turns.h"
#include "online/realtime.h"
#include "online/room_connection.h"
#include "online/room_panel.h"
#include "online/room_words.h"
#include "online/turn_exchange.h"

#include <array>
#include <charconv>

namespace {
// The shortest decimals that read back as the ratio in single precision, as it was worked out: 29/100 is 0.28, not
// the digits of the same number widened to double precision.
QString RatioText(float p_ratio)
{
    // Large enough for a finite float in fixed notation: the longest shortest-form values, near
    // the bottom of the range, need about 50 characters.
    std::array<char, 64> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), p_ratio, std::chars_format::fixed).ptr;
    // to_chars writes no terminating zero, so the length comes from the end pointer. It also
    // writes a point whatever the locale, which is replaced here: 0.5 becomes 0,5 where the
    // culture uses a comma.
    return QString::fromLatin1(digits.data(), end - digits.data())
        .replace('.', StaticClass::GetCultureInfo().decimalPoint());
}

using namespace TurnExchangeWords;
constexpr char kJoinNation[] = "nation test";
constexpr int kServerError = 500;
constexpr int kConflict = 409;

namespace Filters {
// This word and the next two are compared with a game's status as well as with the chosen tab, so
// they have to match the server's spelling exactly.
constexpr QLatin1StringView kOpen{"open"};
constexpr QLatin1StringView kAwaiting{"awaiting"};
constexpr QLatin1StringView kArchived{"archived"};
constexpr QLatin1StringView kPlayers{"players"};
constexpr QLatin1StringView kHost{"host"};
constexpr QLatin1StringView kRealtime = RoomWords::kRealtimeTab;
constexpr QLatin1StringView kRefresh{"Refresh"};
} // namespace Filters

// The name in the settings outlives a sign-out, so a name here does not prove that the player is
// signed in. It is empty before the first sign-in and after the account is deleted.
QString SignedInUser()
{
    return PlayerSettings::GetInstance().Username;
}

// The id stays raw because ChooseMap finds the game by it, while the country and the times become
// display text here.
GameRow RowOf(const OnlineGame& p_game)
{
    return {.id = p_game.mapID,
            .host = p_game.userHost,
            .country = StaticClass::GetLocalizedCountry(p_game.mapNation),
            .flag = StaticClass::GetFlagSprite(p_game.mapNation),
            .mapName = p_game.mapName,
            .mapSize = p_game.mapSize,
            .mapYear = p_game.mapYear,
            .turn = p_game.userTurn,
            .winner = p_game.userWin,
            .loser = p_game.userLost,
            .createdOn = StaticClass::GetLocalizedMoment(p_game.created_on),
            .lastPlayed = StaticClass::GetLocalizedMoment(p_game.last_turn),
            .ended = StaticClass::GetLocalizedMoment(p_game.end)};
}

} // namespace

// The country of the joining side: the first human from the side that plays first on, round the turn order, since
// the turn comes back to those before it.
QString MultiplayerMenu::NationOf(const GameData& p_game)
{
    const auto& players = p_game.listOfPlayers;
    const auto first = std::ranges::find_if(players, [](const auto& p_player) { return p_player->IsPlayingFirst; });
    // Also covers an empty list, so the remainder below is never taken by zero.
    if (first == players.end())
        return "";
    const auto count = std::ssize(players);
    for (qsizetype step = 0; step < count; ++step) {
        // The index wraps at the end of the list. With three players and the second one playing
        // first, the order is 1, 2, 0: if 1 is a computer and 2 a human, the country of 2 is
        // returned, and 0 is reached only if 2 is a computer too.
        const Player& player = *players[size_t((first - players.begin() + step) % count)];
        if (!player.IsComputer)
            return player.Country;
    }
    return "";
}

void MultiplayerMenu::OnCreate()
{
    instance = this;
    gameFilter = QString(Filters::kOpen);
    // -1 stands for no chosen row.
    selectedRow = -1;
    // Back from a turn of a game by mail: the menu opens on this panel, which signs in again as it begins.
    if (MenuState::needsToLoadMultiplayerMenu)
        SetShown(true);
}

void MultiplayerMenu::OnBegin()
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    if (!settings.Username.isEmpty())
        signInName = settings.Username;
    if (!settings.Password.isEmpty())
        signInPassword = settings.Password;
    // Either half of the account is enough for the sign-in form, so a player who signed out, and
    // has only the name left, still gets it.
    const bool hasAccount = !settings.Username.isEmpty() || !settings.Password.isEmpty();
    isSignInShown = hasAccount;
    isSignUpShown = !hasAccount;
    // The message is emptied as it is read, so it shows once and not on every later return.
    if (!MenuState::messageOnReturn.isEmpty())
        emit ModelEvents::Get().ToastRequested(std::exchange(MenuState::messageOnReturn, QString()));
    // Uses the form's values, which were filled from the settings above. SignIn clears the flag
    // itself once the server has accepted.
    if (MenuState::needsToLoadMultiplayerMenu)
        SignIn(signInName, signInPassword);
}

void MultiplayerMenu::OnShow()
{
    // The settings may have changed it since the panel was last open.
    server = PlayerSettings::GetInstance().TurnServer;
    version = LocalizationManager::Translate("txt-multiplayer version") + kVersion;
}

void MultiplayerMenu::Open()
{
    PlayClick();
    SetShown(true);
}

void MultiplayerMenu::HideGameButtons()
{
    canJoin = false;
    canContinue = false;
    canDelete = false;
}

void MultiplayerMenu::SetFilter(const QString& p_word)
{
    PlayClick();
    gameFilter = p_word;
    // The flags belong to a row of the tab being left; a button still on would act on a game that
    // is no longer listed.
    HideGameButtons();
    if (HostPanel::instance)
        HostPanel::instance->SetShown(false);
    if (p_word == Filters::kRefresh)
        return;
    const bool isRealtime = p_word == Filters::kRealtime;
    // A room is left for any other tab, and only the realtime tab shows the lobby and the room.
    if (!isRealtime && RoomPanel::instance)
        RoomPanel::instance->LeaveRoom(false);
    // Either panel may be missing, so null ones are passed over.
    for (Panel* panel :
         {static_cast<Panel*>(LobbyPanel::instance.Get()), static_cast<Panel*>(RoomPanel::instance.Get())})
        if (panel)
            panel->SetShown(isRealtime);
    // The realtime tab fills its own two panels and returns, so neither the lists by mail nor the
    // server are touched.
    if (isRealtime) {
        if (RoomPanel::instance)
            RoomPanel::instance->RefreshPlayersSlots();
        if (LobbyPanel::instance)
            LobbyPanel::instance->RefreshRoomsSlots();
        return;
    }
    // The old rows go at once, as they would otherwise stand under the new tab until the reply
    // arrives.
    gameSlots.Clear();
    leaderboard.Clear();
    selectedRow = -1;
    if (p_word == Filters::kHost && HostPanel::instance) {
        HostPanel::instance->SetShown(true);
        HostPanel::instance->RefreshListOfMaps();
    }
    Refresh();
}

void MultiplayerMenu::Refresh()
{
    PlayClick();
    isNoGamesShown = false;
    // The requests are nested because the order matters: CalculateAndOrderUsersRatio counts the
    // archived games in _games, so these have to be in place before the users are read. Both steps
    // continue after a failure too, and the rows are then made from the lists last held.
    GetAllGamesAsync([this] {
        GetAllUsersAsync([this] {
            GenerateAllSlotsUI();
            isNoGamesShown = gameSlots.Count() == 0 && leaderboard.Count() == 0;
        });
    });
}

void MultiplayerMenu::GetAllGamesAsync(std::function<void()> p_then)
{
    // Without a name there is nothing to search for: the step is passed over at once, and _games
    // and isListStale stay as they are.
    if (SignedInUser().isEmpty())
        return p_then();
    TurnExchange::Post("/search", {{"username", SignedInUser()}}, this, [this, p_then](const ExchangeReply& p_reply) {
        // Wider than the test for the server error toast: a 503 marks the list as stale but is
        // shown as a refused request. A refusal below 500 does not mark it, since the server did
        // answer.
        isListStale = p_reply.HasFailed() || p_reply.status >= kServerError;
        if (p_reply.HasFailed()) {
            ShowOnlineMessage({}, p_reply.failure);
        } else if (p_reply.Text() == kNoOpenLobbies) {
            // Nothing is left to list: the games of the last reply are gone too.
            _games.clear();
        } else if (p_reply.status == kServerError) {
            ShowOnlineMessage("error-server error");
        } else if (!p_reply.IsSuccess()) {
            ShowOnlineMessage("error-request refused", p_reply.Text().left(100));
        } else {
            try {
                // If reading throws, the assignment does not happen and the earlier games stay
                // listed.
                _games = ReadOnlineGames(p_reply.body);
            } catch (const Error& p_error) {
                ShowOnlineMessage({}, p_error.Message());
            }
        }
        p_then();
    });
}

void MultiplayerMenu::GetAllUsersAsync(std::function<void()> p_then)
{
    TurnExchange::Post("/search_users", {}, this, [this, p_then](const ExchangeReply& p_reply) {
        if (p_reply.HasFailed()) {
            ShowOnlineMessage({}, p_reply.failure);
        } else {
            try {
                // The reply is read before the call is made, so a reading error leaves the earlier
                // users in place.
                CalculateAndOrderUsersRatio(ReadOnlineUsers(p_reply.body));
            } catch (const Error& p_error) {
                ShowOnlineMessage({}, p_error.Message());
            }
        }
        p_then();
    });
}

void MultiplayerMenu::GenerateAllSlotsUI()
{
    // Cleared here as well as in SetFilter, since Refresh also runs on its own. The chosen row
    // goes too, because its number may mean another game in the new list.
    gameSlots.Clear();
    leaderboard.Clear();
    selectedRow = -1;
    const QString filter = gameFilter;
    if (filter == Filters::kPlayers) {
        std::vector<UserRow> rows;
        // The rows keep the order of _users, which was settled when the users were received.
        for (const auto& [name, user] : _users) {
            // A player needs at least one result: 0 won and 1 lost passes this part of the test, 0
            // and 0 does not. Two platform names are left out whatever the results.
            if ((user.matchWon == 0 && user.matchLost == 0) || user.platform == "Mobile" || user.platform == "PC")
                continue;
            rows.push_back({.username = user.username,
                            .won = user.matchWon,
                            .lost = user.matchLost,
                            .ratio = RatioText(user.ratio),
                            .platform = user.platform,
                            .lastLogin = StaticClass::GetLocalizedMoment(user.last_login, false),
                            .joinDate = StaticClass::GetLocalizedMoment(user.created_on, false),
                            .isSignedInUser = user.username == SignedInUser()});
        }
        leaderboard = std::move(rows);
        return;
    }
    std::vector<GameRow> rows;
    for (const auto& [id, game] : _games) {
        if (game.status != filter)
            continue;
        // Open games are listed whoever hosts them, but archived and awaiting ones only for their
        // host or the player who joined.
        if ((filter == Filters::kArchived || filter == Filters::kAwaiting) && SignedInUser() != game.userHost &&
            SignedInUser() != game.userJoin)
            continue;
        rows.push_back(RowOf(game));
    }
    gameSlots = std::move(rows);
}

void MultiplayerMenu::ChooseMap(int p_row)
{
    if (!gameSlots.Has(p_row))
        return;
    PlayClick();
    // A row number is no index into _games, because the filter skips games. If only the second and
    // third games are open, row 0 of the open tab is _games[1], so the game is looked up by its
    // id.
    const QString id = gameSlots[p_row].id;
    const auto found = std::ranges::find(_games, id, &std::pair<QString, OnlineGame>::first);
    if (found == _games.end())
        return;
    // A copy, so the choice survives a refresh that replaces _games.
    _selectedGame = found->second;
    selectedRow = p_row;
    HideGameButtons();
    // In the open tab a game is either the player's own, which can be deleted, or another's, which
    // can be joined. An awaiting game can be continued only on the player's turn, but deleted at
    // any time. In the other tabs the buttons stay off.
    if (gameFilter() == Filters::kOpen) {
        canJoin = _selectedGame.userHost != SignedInUser();
        canDelete = !canJoin;
    } else if (gameFilter() == Filters::kAwaiting) {
        canContinue = _selectedGame.userTurn == SignedInUser();
        canDelete = true;
    }
}

void MultiplayerMenu::Host()
{
    HostPanel* panel = HostPanel::instance;
    GameData& game = GameData::GetInstance();
    // canHostByMail is cleared below before anything is sent, so a second click ends here and does
    // not host the map twice.
    if (!panel || !panel->canHostByMail || !game.map)
        return;
    PlayClick();
    ShowOnlineMessage("info-upload start");
    // Both ways of hosting wait for the next map: this one is now a game by mail, and no room is made of it.
    panel->canHostByMail = false;
    panel->isMapLoaded = false;

    Map& map = *game.map;
    map.IsOnlineGame = true;
    map.IsCampaign = false;
    // With no following map for victory or defeat, the game stands alone and leads into no
    // campaign.
    map.NextMap = map.NextMap2 = map.NextMapDefeat = map.NextMap2Defeat = QString();
    map.IsOfficial = false;
    map.Player1 = SignedInUser();
    game.messages = std::vector<QString>{};
    game.ironManMode = false;
    game.GenerateGameSettings(true);
    const QString nation = NationOf(game);
    // In a free-for-all each player's faction becomes their own country, so players of different
    // countries no longer share one. This has to happen before the game is written for the upload.
    if (panel->isFreeForAll)
        for (const auto& player : game.listOfPlayers)
            player->Faction = player->Country;

    // The server gets only a description first, with a 40 by 30 map sent as 40 x 30. The game
    // itself follows once the reply has given the id to store it under.
    TurnExchange::Post("/host",
                       {{"username", SignedInUser()},
                        {"mapSize", QString("%1 x %2").arg(map.SizeX).arg(map.SizeY)},
                        {"mapName", map.ScenarioName},
                        {"mapYear", QString::number(map.Date.Year())},
                        {"nation", nation}},
                       this, [this](const ExchangeReply& p_reply) {
                           if (p_reply.HasFailed())
                               return ShowOnlineMessage({}, p_reply.failure);
                           // Only a game id is taken for one: an error page is no name for the upload.
                           if (!p_reply.IsSuccess() || !TurnExchange::IsGameId(p_reply.Text()))
                               return ShowOnlineMessage("error-game host");
                           GameData& hosted = GameData::GetInstance();
                           // Set before the game is turned into bytes, so that the uploaded copy
                           // carries its own id.
                           hosted.map->ID = p_reply.Text();
                           TurnExchange::Upload(hosted.map->ID + kGameFileExtension,
                                                StaticClass::ObjectToByteArray(hosted), this,
                                                [this](const ExchangeReply& p_upload) {
                                                    if (p_upload.HasFailed())
                                                        return ShowOnlineMessage({}, p_upload.failure);
                                                    if (!p_upload.IsSuccess())
                                                        return ShowOnlineMessage("error-game host");
                                                    ShowOnlineMessage("info-game hosted");
                                                    // Only after the upload has succeeded: switching to
                                                    // the open tab hides the host panel and fetches the
                                                    // lists again, this time with the new game.
                                                    SetFilter(QString(Filters::kOpen));
                                                });
                       });
}

void MultiplayerMenu::JoinOpenGame()
{
    if (!canJoin)
        return;
    PlayClick();
    // Clears canJoin as well, so another click while the request runs is stopped by the guard
    // above.
    HideGameButtons();
    isLoading = true;
    TurnExchange::Post("/join", {{"mapID", _selectedGame.mapID}, {"username", SignedInUser()}, {"nation", kJoinNation}},
                       this, [this](const ExchangeReply& p_reply) { ReceiveGame(p_reply, false); });
}

void MultiplayerMenu::ContinueGame()
{
    if (!canContinue)
        return;
    PlayClick();
    HideGameButtons();
    isLoading = true;
    // canContinue was worked out when the row was chosen, and a sign-in since then may have
    // changed the name, so the turn is compared again.
    if (_selectedGame.userTurn != SignedInUser()) {
        isLoading = false;
        return ShowOnlineMessage("error-not player turn");
    }
    // The turn that this device has played and not yet handed on goes first; the game is then the other's to play.
    if (PbemTurns::HasHeldTurn(SignedInUser(), _selectedGame.mapID)) {
        isLoading = false;
        ShowOnlineMessage("info-pbem held turn sending");
        return PbemTurns::SendHeldTurns(this, [this] { Refresh(); });
    }
    // Copied for the reply handler, as the player may choose another row before the answer
    // arrives.
    const QString id = _selectedGame.mapID;
    // The handed-on case needs both the conflict status and its text. A conflict with any other
    // text goes on to ReceiveGame, which shows it as a refusal.
    TurnExchange::Post("/startturn", {{"mapID", id}, {"username", SignedInUser()}}, this,
                       [this, id](const ExchangeReply& p_reply) {
                           // The turn before had been stored but never reported, and the server has handed it on.
                           if (p_reply.status == kConflict && p_reply.Text() == kTurnHandedOn) {
                               isLoading = false;
                               PbemTurns::DropHeldTurn(SignedInUser(), id);
                               ShowOnlineMessage("info-pbem turn handed on");
                               return Refresh();
                           }
                           ReceiveGame(p_reply, true);
                       });
}

// The game is taken whole from the server's copy, its own flags included, and never half.
void MultiplayerMenu::ReceiveGame(const ExchangeReply& p_reply, bool p_isLoaded)
{
    // The reply is read into a separate object first, so an error leaves the current GameData
    // untouched.
    std::shared_ptr<GameData> received;
    try {
        // Failed requests and refusals are thrown as errors, so that they share one exit with
        // unreadable games: the loading sign goes off and one toast is shown.
        if (p_reply.HasFailed())
            throw Error(p_reply.failure);
        if (!p_reply.IsSuccess())
            throw Error(LocalizationManager::Translate("error-request refused") + p_reply.Text().left(100));
        received = TurnExchange::ReadGame(p_reply.body);
    } catch (const Error& p_error) {
        isLoading = false;
        return ShowOnlineMessage({}, p_error.Message());
    }
    GameData& game = GameData::GetInstance();
    game.Install(*received);
    game.ironManMode = false;
    // A game that goes on is played alone until its turn is handed on, and the sign-in back in the menu connects again.
    if (p_isLoaded) {
        // Set only for a continued game. A newly joined one leaves the flag alone and keeps the
        // realtime connection.
        MenuState::isLoadedGame = true;
        Realtime::Connection().Disconnect();
    }
    if (MainMenu::instance)
        MainMenu::instance->StartBattle();
}

void MultiplayerMenu::DeleteGame()
{
    if (!canDelete)
        return;
    PlayClick();
    // canJoin needs no clearing, because ChooseMap never sets it together with canDelete.
    canDelete = false;
    canContinue = false;
    TurnExchange::Post("/delete_match", {{"mapID", _selectedGame.mapID}, {"username", _selectedGame.userHost}}, this,
                       [this](const ExchangeReply& p_reply) {
                           if (p_reply.HasFailed())
                               return ShowOnlineMessage({}, p_reply.failure);
                           // A success status alone is not enough: the text must be the expected
                           // word too.
                           ShowOnlineMessage(p_reply.IsSuccess() && p_reply.Text() == kOk ? "info-game deleted"
                                                                                          : "error-game deleted");
                           // Runs after a refusal as well, so the list shows what the server holds
                           // now. Only a failed request returns before it.
                           Refresh();
                       });
}
