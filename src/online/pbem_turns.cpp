/*
 * Sends the finished turns and the results of a game by mail to the server, and keeps them as
 * files on the device until they are settled there. In battle, signals start steps that run one at
 * a time through Enqueue and Done; a step may span several requests and a question to the player,
 * and holds the queue for as long. Turns go up in two requests, first the game file and then the
 * report that ends the turn. What could not be sent is picked up by SendHeldTurns, which works
 * through the folder file by file, and then by SendHeldResults. The callbacks run later, so they
 * carry their own copies of ids and names or ask for the current map again.
 */
#include "online/pbem_turns.h"

#include "battlefield/battle_state.h"
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/error.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/object_stream.h"
#include "model/turn_exchange_words.h"
#include "model/turn_state.h"
#include "online/multiplayer_menu.h"
#include "online/turn_exchange.h"
#include "ui/battle/reports/end_panel.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"
#include "ui/panel.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr int kFirstTurnToSurrender = 5;
constexpr int kUnauthorized = 401;
constexpr int kBadRequest = 400;
constexpr int kTimedOut = 408;
constexpr int kTooManyRequests = 429;
constexpr int kServerError = 500;
constexpr char kHeldResultExtension[] = ".result";
constexpr qint64 kLargestHeldResult = 4096;
// These names are both written to and read from the held files; after a change, results already
// kept on a device would no longer be understood and would be moved aside.
constexpr char kResultGame[] = "mapID";
constexpr char kResultWinner[] = "winner";
constexpr char kResultTurns[] = "totalTurns";

QString SignedInUser()
{
    return PlayerSettings::GetInstance().Username;
}

// The factions of the first two human sides; absent for a missing one.
std::pair<QString, QString> HumanFactions()
{
    std::vector<QString> factions;
    for (const auto& player : GameData::GetInstance().listOfPlayers)
        if (!player->IsComputer && factions.size() < 2)
            factions.push_back(player->Faction);
    factions.resize(2);
    return {factions[0], factions[1]};
}

bool IsSharedSide()
{
    const auto [first, second] = HumanFactions();
    // Qt counts a null string equal to an empty one, so the second test tells a missing side from
    // one whose faction is empty. With a single human of faction "" the strings compare equal, yet
    // the sides are not shared.
    return first == second && first.isNull() == second.isNull();
}

QString OtherUser()
{
    const Map& map = CurrentMap();
    // Anyone who is not Player1 gets Player1 as the other user, so this relies on the signed-in
    // user being one of the two.
    return map.Player1 == SignedInUser() ? map.Player2 : map.Player1;
}
} // namespace

void PbemTurns::OnCreate()
{
    instance = this;
    QObject::connect(&BoardEvents::Get(), &BoardEvents::OnlineTurnEnded, this, &PbemTurns::EndTurnMultiplayer);
}

void PbemTurns::OnBegin()
{
    // A scene without an end panel gets no connection, and then nothing here reports the end of
    // the game by itself.
    if (EndPanel::instance)
        QObject::connect(EndPanel::instance.Get(), &EndPanel::OnlineGameEnded, this, &PbemTurns::EndOfGameMultiplayer);
}

// Online play needs the account; a game on this device alone never asks for one.
bool PbemTurns::HasAccount()
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    if (!settings.Username.isEmpty() && !settings.Password.isEmpty() && TurnExchange::HasToken())
        return true;
    ShowOnlineMessage("error-pbem no account");
    return false;
}

QString PbemTurns::OpponentWord()
{
    return IsSharedSide() ? QString(TurnExchangeWords::kComputerWinner) : OtherUser();
}

void PbemTurns::EndTurnMultiplayer()
{
    if (!TurnState::currPlayer) {
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("error-no active player upload"));
        return;
    }
    Map& map = CurrentMap();
    // HasAccount comes last because it shows a message when the account is missing, which a local
    // game must not bring up.
    if (!map.IsOnlineGame || !HasAccount())
        return;
    Enqueue([this] { SendTurn(); });
}

void PbemTurns::Enqueue(std::function<void()> p_step)
{
    // While a step is under way, even one that waits for the player's answer, a new one only joins
    // the queue; Done starts it later.
    if (_isSending)
        return _waiting.push_back(std::move(p_step));
    _isSending = true;
    p_step();
}

void PbemTurns::Done()
{
    // The flag has to fall before Enqueue is called below, or the next step would be put back into
    // the queue with nothing left to start it.
    _isSending = false;
    if (!_waiting.empty()) {
        // The step is taken out of the queue before it runs, since a step may itself add to the
        // queue or clear it.
        auto next = std::move(_waiting.front());
        _waiting.pop_front();
        return Enqueue(std::move(next));
    }
    // A game that ended with the turn goes to the menu once its result is told too, which follows in the next frame.
    const bool isResultToCome = MapGO::isOver && !_hasReportedResult && !_hasSurrendered && !_isResultKept;
    // When a turn ends the game, the Done of the turn finds no result yet and leaves _isMenuNext
    // set. The result then runs as a step of its own, and its Done, with the result reported or
    // kept, loads the menu.
    if (_isMenuNext && !isResultToCome) {
        _isMenuNext = false;
        Scenes::Load(SceneNames::kMainMenu);
    }
}

// A refused upload is tried again from here, with the time played since the last try.
void PbemTurns::SendTurn()
{
    Map& map = CurrentMap();
    map.timePlayed += float(MapGO::timeElapsedSinceGameStarted.ElapsedMilliseconds());
    MapGO::timeElapsedSinceGameStarted.Restart();
    // Serialised after the played time was added, so that both the held copy and the upload
    // include it.
    const QByteArray game = StaticClass::ObjectToByteArray(GameData::GetInstance());
    // Whatever becomes of the requests, of the game or of the process, the turn is not lost.
    KeepTurn(game);
    ShowOnlineMessage("info-upload file size", StaticClass::GetSizeInMB(game));
    TurnExchange::Upload(map.ID + kGameFileExtension, game, this, [this](const ExchangeReply& p_reply) {
        if (p_reply.status == kUnauthorized)
            return HoldTurn();
        // A request that failed outright shows its own message, while an answer that refuses the
        // upload adds its status to the question.
        if (!p_reply.IsSuccess()) {
            QString question = LocalizationManager::Translate("info-try send file again");
            if (p_reply.HasFailed())
                ShowOnlineMessage({}, p_reply.failure);
            else
                question += '\n' + p_reply.StatusNote();
            // The step is not done while the question is open, so whatever waits behind it stays
            // there. Yes serialises and keeps the game anew before uploading; no leaves with the
            // copy on the device.
            StaticClass::ShowConfirmationWindow(
                question, [this] { SendTurn(); }, [this] { LeaveWithTurnKept(); });
            return;
        }
        ShowOnlineMessage("info-end turn pbem 1");
        MenuState::needsToLoadMultiplayerMenu = true;
        // Done is not called yet: upload and report are one step, and no result may slip in
        // between them.
        ReportTurn();
    });
}

// The turn is stored; until the server has handed it on, the player stays and may try again.
void PbemTurns::ReportTurn()
{
    const Map& map = CurrentMap();
    TurnExchange::Post(
        "/endturn", {{"username", SignedInUser()}, {"mapID", map.ID}, {"totalTurns", QString::number(map.turnCount)}},
        this, [this](const ExchangeReply& p_reply) {
            if (p_reply.status == kUnauthorized)
                return HoldTurn();
            if (p_reply.IsSuccess()) {
                // Only now is the held copy dropped. Had it gone after the upload, a failed report
                // would leave nothing to send at the next sign-in.
                DropHeldTurn(SignedInUser(), CurrentMap().ID);
                ShowOnlineMessage("info-end turn pbem 2");
                _isMenuNext = true;
                return Done();
            }
            ShowOnlineMessage(p_reply.HasFailed() ? QString() : QString("error-pbem error"),
                              p_reply.HasFailed() ? p_reply.failure : p_reply.Description());
            // Trying again repeats the report alone, as the game file is already on the server.
            StaticClass::ShowConfirmationWindow(
                LocalizationManager::Translate("info-try send file again"), [this] { ReportTurn(); },
                [this] { LeaveWithTurnKept(); });
        });
}

void PbemTurns::EndOfGameMultiplayer()
{
    if (_hasSurrendered || !CurrentMap().IsOnlineGame || !HasAccount())
        return;
    const bool isVictory = InterfaceState::matchResult == EndGameResults::VICTORY;
    QString winner = isVictory ? SignedInUser() : OtherUser();
    // With both humans on one side the account names cannot tell the winner, so the faction of the
    // human player stands for a victory and the computer's word for anything else.
    if (IsSharedSide())
        winner = isVictory && TurnState::humanPlayer ? TurnState::humanPlayer->Faction
                                                     : QString(TurnExchangeWords::kComputerWinner);
    // Kept from now on, so that neither a refusal nor the end of the process loses it.
    KeepResult(winner);
    // The winner is copied into the step, which may run only after a turn still being sent.
    Enqueue([this, winner] { ReportWinner(winner, false); });
}

bool PbemTurns::IsSurrenderAllowed()
{
    return CurrentMap().turnCount >= kFirstTurnToSurrender;
}

void PbemTurns::ResignMultiplayerGame()
{
    if (!CurrentMap().IsOnlineGame || !HasAccount())
        return;
    if (!IsSurrenderAllowed())
        return ShowOnlineMessage("error-cannot surrender pbem");
    Enqueue([this] { ReportWinner(OpponentWord(), true); });
}

// A surrender that is not taken changes nothing, and the player plays on; a result at the end of the game is kept on
// the device until it is taken.
void PbemTurns::ReportWinner(const QString& p_winner, bool p_isSurrender)
{
    // The username in this request is the winner's, not the sender's: for a surrender it is the
    // opponent's.
    const Map& map = CurrentMap();
    TurnExchange::Post(
        "/endgame", {{"username", p_winner}, {"mapID", map.ID}, {"totalTurns", QString::number(map.turnCount)}}, this,
        [this, p_winner, p_isSurrender](const ExchangeReply& p_reply) {
            // Asking again would be refused again: the player signs in from the menu first.
            if (p_reply.status == kUnauthorized) {
                TurnExchange::ForgetToken();
                // Steps still waiting would meet the same refusal, so they are dropped. Done is
                // not called, since it could load the menu over the message below.
                _waiting.clear();
                _isSending = false;
                _isResultKept = !p_isSurrender;
                return ShowOnlineMessage(p_isSurrender ? "error-pbem sign in again" : "error-pbem result held");
            }
            if (!p_reply.IsSuccess()) {
                ShowOnlineMessage(p_reply.HasFailed() ? QString() : QString("error-pbem error"),
                                  p_reply.HasFailed() ? p_reply.failure : p_reply.StatusName());
                // Runs when the player declines another try. For a result, _isResultKept must be
                // set before Done, which would otherwise go on waiting for the result and never
                // load the menu.
                auto keep = [this, p_isSurrender] {
                    if (!p_isSurrender) {
                        _isResultKept = true;
                        ShowOnlineMessage("info-pbem result kept");
                        // The turn was handed on with it, and the menu follows at once.
                        if (_isMenuNext)
                            MenuState::messageOnReturn = LocalizationManager::Translate("info-pbem result kept");
                    }
                    Done();
                };
                StaticClass::ShowConfirmationWindow(
                    LocalizationManager::Translate("info-try send file again"),
                    [this, p_winner, p_isSurrender] { ReportWinner(p_winner, p_isSurrender); }, keep);
                return;
            }
            _hasReportedResult = true;
            if (!p_isSurrender) {
                DropHeldResult();
                ShowOnlineMessage("info-end game pbem");
            } else {
                // Set before Concede, so that an end of game which follows from it is not reported
                // a second time by EndOfGameMultiplayer.
                _hasSurrendered = true;
                if (UIManager::instance)
                    UIManager::instance->Concede();
            }
            Done();
        });
}

QString PbemTurns::HeldTurnsFolder(const QString& p_user)
{
    // Each user has a folder of their own, so one account never sends what another left on the
    // same device. The callers here build the path inside Attempt, as making it can throw.
    return Files::Child(Files::DataPath("HeldTurns"), Files::ToPlainName(p_user));
}

QString PbemTurns::HeldResultsFolder(const QString& p_user)
{
    return Files::Child(Files::DataPath("HeldResults"), Files::ToPlainName(p_user));
}

namespace {
QString HeldTurnPath(const QString& p_user, const QString& p_id)
{
    // The name is the game's id alone, so there is one held turn for each game and a later one
    // takes the place of the earlier.
    return Files::Child(PbemTurns::HeldTurnsFolder(p_user), p_id + kGameFileExtension);
}

QString HeldResultPath(const QString& p_user, const QString& p_id)
{
    return Files::Child(PbemTurns::HeldResultsFolder(p_user), p_id + kHeldResultExtension);
}

// Taken, or refused for good: a game deleted, ended or handed on meanwhile, or a request that it will never take. A
// refused sign-in waits for the next one.
bool IsSettled(const ExchangeReply& p_reply)
{
    if (p_reply.IsSuccess())
        return true;
    // A 404 or 409 settles the matter and the held file can go. A 401, 408 or 429, any status from
    // 500 up and a request that failed altogether leave it for another time.
    return !p_reply.HasFailed() && p_reply.status >= kBadRequest && p_reply.status < kServerError &&
           p_reply.status != kUnauthorized && p_reply.status != kTimedOut && p_reply.status != kTooManyRequests;
}

// A refusal for good says nothing more: the server has the game as it should be.
void TellFailure(const ExchangeReply& p_reply)
{
    if (p_reply.IsSuccess() || IsSettled(p_reply))
        return;
    ShowOnlineMessage(p_reply.HasFailed() ? QString() : QString("error-pbem error"),
                      p_reply.HasFailed() ? p_reply.failure : p_reply.StatusName());
}
} // namespace

bool PbemTurns::HasHeldTurn(const QString& p_user, const QString& p_id)
{
    QString path;
    // The id becomes part of a path, so it is checked before the path is built; an id that is no
    // plain name counts as not held.
    return Files::IsPlainName(p_id) && Attempt([&] { path = HeldTurnPath(p_user, p_id); }) && QFile::exists(path);
}

void PbemTurns::DropHeldTurn(const QString& p_user, const QString& p_id)
{
    if (Files::IsPlainName(p_id))
        Attempt([&] { QFile::remove(HeldTurnPath(p_user, p_id)); });
}

// The game as it was to be uploaded, at the start of the next player's turn, under its id.
bool PbemTurns::KeepTurn(const QByteArray& p_game)
{
    // False means that no copy could be written. SendTurn uploads all the same, but HoldTurn and
    // LeaveWithTurnKept do not leave the battle without one.
    return Attempt([&] {
        Files::MakeFolder(HeldTurnsFolder(SignedInUser()));
        Files::Write(HeldTurnPath(SignedInUser(), CurrentMap().ID), p_game);
    });
}

bool PbemTurns::KeepResult(const QString& p_winner)
{
    const Map& map = CurrentMap();
    const QJsonObject result{{kResultGame, map.ID}, {kResultWinner, p_winner}, {kResultTurns, map.turnCount}};
    return Attempt([&] {
        Files::MakeFolder(HeldResultsFolder(SignedInUser()));
        Files::Write(HeldResultPath(SignedInUser(), map.ID), QJsonDocument(result).toJson(QJsonDocument::Compact));
    });
}

void PbemTurns::DropHeldResult()
{
    Attempt([&] { QFile::remove(HeldResultPath(SignedInUser(), CurrentMap().ID)); });
}

void PbemTurns::HoldTurn()
{
    // The game is written before the token is forgotten and the scene left, because from then on
    // the file is all that remains of the turn. If it cannot be written, the player stays and may
    // send again.
    if (!KeepTurn(StaticClass::ObjectToByteArray(GameData::GetInstance()))) {
        StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("info-try send file again"),
                                            [this] { SendTurn(); });
        return;
    }
    TurnExchange::ForgetToken();
    MenuState::messageOnReturn = LocalizationManager::Translate("error-pbem turn held");
    // The waiting steps refer to this object, which belongs to the scene about to be replaced.
    _waiting.clear();
    _isSending = false;
    MenuState::needsToLoadMultiplayerMenu = true;
    Scenes::Load(SceneNames::kMainMenu);
}

// Back in the menu the panel signs in again, which sends the turn if the server is there by then.
void PbemTurns::LeaveWithTurnKept()
{
    // SendTurn normally wrote the copy before its upload, so the game is serialised again only if
    // that file is missing. Unlike HoldTurn this keeps the token, since the sign-in was not what
    // failed.
    if (!HasHeldTurn(SignedInUser(), CurrentMap().ID) &&
        !KeepTurn(StaticClass::ObjectToByteArray(GameData::GetInstance())))
        return;
    MenuState::messageOnReturn = LocalizationManager::Translate("info-pbem turn kept");
    _waiting.clear();
    _isSending = false;
    MenuState::needsToLoadMultiplayerMenu = true;
    Scenes::Load(SceneNames::kMainMenu);
}

// Sends the first file by name and calls itself again for the next. Each round has to remove its
// file or move it aside before it goes on, or the same file would come up again. A reply that
// settles nothing ends the chain and leaves the remaining files, results included, for the next
// call.
void PbemTurns::SendHeldTurns(const QObject* p_context, std::function<void()> p_then)
{
    const QString user = SignedInUser();
    QString folder;
    if (!Attempt([&] { folder = HeldTurnsFolder(user); }))
        return;
    const QStringList names = QDir(folder).entryList({QString("*") + kGameFileExtension}, QDir::Files, QDir::Name);
    // Results follow only once no turn is left, so that the server does not hear who won before it
    // has the turn that decided it.
    if (names.isEmpty())
        return SendHeldResults(p_context, std::move(p_then));
    const QString path = folder + '/' + names.front();
    std::shared_ptr<GameData> game;
    QByteArray bytes;
    try {
        bytes = Files::Read(path, kMaxStreamSize);
        // The game is decoded only to learn its id and turn count and to see that it can be read;
        // the bytes go up just as they were kept.
        game = TurnExchange::ReadGame(bytes);
    } catch (const Error& p_error) {
        ShowOnlineMessage({}, p_error.Message());
        Attempt([&] { Files::MoveAside(path); });
        return SendHeldTurns(p_context, std::move(p_then));
    }
    const QString id = game->map->ID;
    const QString turns = QString::number(game->map->turnCount);
    // Besides giving the answer this deletes the held file, so it may be called only where the
    // turn needs no further request.
    auto isSettled = [path](const ExchangeReply& p_reply) {
        if (!IsSettled(p_reply))
            return false;
        QFile::remove(path);
        return true;
    };
    TurnExchange::Upload(
        id + kGameFileExtension, bytes, p_context,
        [p_context, id, turns, user, isSettled, then = std::move(p_then)](const ExchangeReply& p_upload) {
            TellFailure(p_upload);
            if (!p_upload.IsSuccess()) {
                // An upload refused for good, say because the game is gone, drops the file and
                // goes on to the next one without a report and without calling then.
                if (isSettled(p_upload))
                    SendHeldTurns(p_context, then);
                return;
            }
            TurnExchange::Post("/endturn", {{"username", user}, {"mapID", id}, {"totalTurns", turns}}, p_context,
                               [p_context, isSettled, then](const ExchangeReply& p_report) {
                                   TellFailure(p_report);
                                   if (!isSettled(p_report))
                                       return;
                                   if (p_report.IsSuccess())
                                       ShowOnlineMessage("info-pbem held turn sent");
                                   // Called for a report that was refused for good as well, since
                                   // the turn is off the device either way.
                                   then();
                                   SendHeldTurns(p_context, then);
                               });
        });
}

void PbemTurns::SendHeldResults(const QObject* p_context, std::function<void()> p_then)
{
    const QString user = SignedInUser();
    QString folder;
    if (!Attempt([&] { folder = HeldResultsFolder(user); }))
        return;
    const QStringList names = QDir(folder).entryList({QString("*") + kHeldResultExtension}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return;
    const QString path = folder + '/' + names.front();
    QJsonObject result;
    try {
        // Text that is not JSON gives an empty object rather than an error, and a failed read
        // leaves the object empty too. Both are caught by the check of the members below.
        result = QJsonDocument::fromJson(Files::Read(path, kLargestHeldResult)).object();
    } catch (const Error& p_error) {
        ShowOnlineMessage({}, p_error.Message());
    }
    const QString id = result.value(kResultGame).toString();
    const QString winner = result.value(kResultWinner).toString();
    // The default of -1 marks a count that is missing or not a whole number, while a count of 0
    // still passes.
    const int turns = result.value(kResultTurns).toInt(-1);
    if (!TurnExchange::IsGameId(id) || winner.isEmpty() || turns < 0) {
        Attempt([&] { Files::MoveAside(path); });
        return SendHeldResults(p_context, std::move(p_then));
    }
    TurnExchange::Post("/endgame", {{"username", winner}, {"mapID", id}, {"totalTurns", QString::number(turns)}},
                       p_context, [p_context, path, then = std::move(p_then)](const ExchangeReply& p_reply) {
                           TellFailure(p_reply);
                           // The file stays, and the results after it are not tried either.
                           if (!IsSettled(p_reply))
                               return;
                           // Removed before the next round lists the folder, which would otherwise
                           // send the same result again.
                           QFile::remove(path);
                           if (p_reply.IsSuccess())
                               ShowOnlineMessage("info-pbem held result sent");
                           then();
                           SendHeldResults(p_context, then);
                       });
}
