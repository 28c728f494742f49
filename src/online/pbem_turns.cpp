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
#include "model/turn_state.h"
#include "online/multiplayer_menu.h"
#include "online/turn_exchange.h"
#include "ui/battle/reports/end_panel.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"
#include "ui/panel.h"

#include <QDir>

namespace {
constexpr int kFirstTurnToSurrender = 5;
constexpr int kUnauthorized = 401;
constexpr int kForbidden = 403;
constexpr char kComputerWinner[] = "AI";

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
    return first == second && first.isNull() == second.isNull();
}

QString OtherUser()
{
    const Map& map = CurrentMap();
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
    return IsSharedSide() ? QString(kComputerWinner) : OtherUser();
}

void PbemTurns::EndTurnMultiplayer()
{
    if (!TurnState::currPlayer) {
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("error-no active player upload"));
        return;
    }
    Map& map = CurrentMap();
    if (!map.IsOnlineGame || !HasAccount())
        return;
    Enqueue([this] { SendTurn(); });
}

void PbemTurns::Enqueue(std::function<void()> p_step)
{
    if (_isSending)
        return _waiting.push_back(std::move(p_step));
    _isSending = true;
    p_step();
}

void PbemTurns::Done()
{
    _isSending = false;
    if (!_waiting.empty()) {
        auto next = std::move(_waiting.front());
        _waiting.pop_front();
        return Enqueue(std::move(next));
    }
    // A game that ended with the turn goes to the menu once its result is told too, which follows in the next frame.
    const bool isResultToCome = MapGO::isOver && !_hasReportedResult && !_hasSurrendered;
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
    const QByteArray game = StaticClass::ObjectToByteArray(GameData::GetInstance());
    ShowOnlineMessage("info-upload file size", StaticClass::GetSizeInMB(game));
    TurnExchange::Upload(map.ID + kGameFileExtension, game, this, [this](const ExchangeReply& p_reply) {
        if (p_reply.status == kUnauthorized)
            return HoldTurn();
        if (!p_reply.IsSuccess()) {
            QString question = LocalizationManager::Translate("info-try send file again");
            if (p_reply.HasFailed())
                ShowOnlineMessage({}, p_reply.failure);
            else
                question += LocalizationManager::Translate("txt-status code") + p_reply.StatusName() + ')';
            StaticClass::ShowConfirmationWindow(question, [this] { SendTurn(); });
            return;
        }
        ShowOnlineMessage("info-end turn pbem 1");
        MenuState::needsToLoadMultiplayerMenu = true;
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
                ShowOnlineMessage("info-end turn pbem 2");
                _isMenuNext = true;
                return Done();
            }
            ShowOnlineMessage(p_reply.HasFailed() ? QString() : QString("error-pbem error"),
                              p_reply.HasFailed() ? p_reply.failure : p_reply.Description());
            StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("info-try send file again"),
                                                [this] { ReportTurn(); });
        });
}

void PbemTurns::EndOfGameMultiplayer()
{
    if (_hasSurrendered || !CurrentMap().IsOnlineGame || !HasAccount())
        return;
    const bool isVictory = InterfaceState::matchResult == EndGameResults::VICTORY;
    QString winner = isVictory ? SignedInUser() : OtherUser();
    if (IsSharedSide())
        winner = isVictory && TurnState::humanPlayer ? TurnState::humanPlayer->Faction : QString(kComputerWinner);
    Enqueue([this, winner] { ReportWinner(winner, false); });
}

void PbemTurns::ResignMultiplayerGame()
{
    if (!CurrentMap().IsOnlineGame || !HasAccount())
        return;
    if (CurrentMap().turnCount < kFirstTurnToSurrender)
        return ShowOnlineMessage("error-cannot surrender pbem");
    Enqueue([this] { ReportWinner(OpponentWord(), true); });
}

void PbemTurns::ReportWinner(const QString& p_winner, bool p_isSurrender)
{
    const Map& map = CurrentMap();
    TurnExchange::Post("/endgame",
                       {{"username", p_winner}, {"mapID", map.ID}, {"totalTurns", QString::number(map.turnCount)}},
                       this, [this, p_winner, p_isSurrender](const ExchangeReply& p_reply) {
                           // Asking again would be refused again: the player signs in from the menu first.
                           if (p_reply.status == kUnauthorized) {
                               TurnExchange::ForgetToken();
                               _waiting.clear();
                               _isSending = false;
                               return ShowOnlineMessage("error-pbem sign in again");
                           }
                           if (!p_reply.IsSuccess()) {
                               ShowOnlineMessage(p_reply.HasFailed() ? QString() : QString("error-pbem error"),
                                                 p_reply.HasFailed() ? p_reply.failure : p_reply.StatusName());
                               StaticClass::ShowConfirmationWindow(
                                   LocalizationManager::Translate("info-try send file again"),
                                   [this, p_winner, p_isSurrender] { ReportWinner(p_winner, p_isSurrender); });
                               return;
                           }
                           _hasReportedResult = true;
                           if (!p_isSurrender) {
                               ShowOnlineMessage("info-end game pbem");
                           } else {
                               _hasSurrendered = true;
                               if (UIManager::instance)
                                   UIManager::instance->Concede();
                           }
                           Done();
                       });
}

QString PbemTurns::HeldTurnsFolder(const QString& p_user)
{
    return Files::Child(Files::DataPath("HeldTurns"), Files::ToPlainName(p_user));
}

// The game as it was to be uploaded, at the start of the next player's turn, under its id.
void PbemTurns::HoldTurn()
{
    const Map& map = CurrentMap();
    const bool isHeld = Attempt([&] {
        const QString folder = HeldTurnsFolder(SignedInUser());
        Files::MakeFolder(folder);
        Files::Write(Files::Child(folder, map.ID + kGameFileExtension),
                     StaticClass::ObjectToByteArray(GameData::GetInstance()));
    });
    if (!isHeld) {
        StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("info-try send file again"),
                                            [this] { SendTurn(); });
        return;
    }
    TurnExchange::ForgetToken();
    ShowOnlineMessage("error-pbem turn held");
    _waiting.clear();
    _isSending = false;
    MenuState::needsToLoadMultiplayerMenu = true;
    Scenes::Load(SceneNames::kMainMenu);
}

void PbemTurns::SendHeldTurns(const QObject* p_context, std::function<void()> p_then)
{
    const QString user = SignedInUser();
    QString folder;
    if (!Attempt([&] { folder = HeldTurnsFolder(user); }))
        return;
    const QStringList names = QDir(folder).entryList({QString("*") + kGameFileExtension}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return;
    const QString path = folder + '/' + names.front();
    std::shared_ptr<GameData> game;
    QByteArray bytes;
    try {
        bytes = Files::Read(path, kMaxStreamSize);
        game = TurnExchange::ReadGame(bytes);
    } catch (const Error& p_error) {
        ShowOnlineMessage({}, p_error.Message());
        Attempt([&] { Files::MoveAside(path); });
        return SendHeldTurns(p_context, std::move(p_then));
    }
    const QString id = game->map->ID;
    const QString turns = QString::number(game->map->turnCount);
    // Taken, or refused for good: a game deleted, ended or handed on meanwhile.
    auto isSettled = [path](const ExchangeReply& p_reply) {
        if (p_reply.IsSuccess() || p_reply.status == kForbidden) {
            QFile::remove(path);
            return true;
        }
        return false;
    };
    auto fail = [](const ExchangeReply& p_reply) {
        ShowOnlineMessage(p_reply.HasFailed() ? QString() : QString("error-pbem error"),
                          p_reply.HasFailed() ? p_reply.failure : p_reply.StatusName());
    };
    TurnExchange::Upload(
        id + kGameFileExtension, bytes, p_context,
        [p_context, id, turns, user, isSettled, fail, then = std::move(p_then)](const ExchangeReply& p_upload) {
            if (!p_upload.IsSuccess()) {
                fail(p_upload);
                isSettled(p_upload);
                return;
            }
            TurnExchange::Post("/endturn", {{"username", user}, {"mapID", id}, {"totalTurns", turns}}, p_context,
                               [p_context, isSettled, fail, then](const ExchangeReply& p_report) {
                                   if (!p_report.IsSuccess())
                                       fail(p_report);
                                   if (!isSettled(p_report))
                                       return;
                                   if (p_report.IsSuccess())
                                       ShowOnlineMessage("info-pbem held turn sent");
                                   then();
                                   SendHeldTurns(p_context, then);
                               });
        });
}
