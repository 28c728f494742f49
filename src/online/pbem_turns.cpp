#include "online/pbem_turns.h"

#include "battlefield/battle_state.h"
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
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

namespace {
constexpr int kFirstTurnToSurrender = 5;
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
    map.timePlayed += float(MapGO::timeElapsedSinceGameStarted.ElapsedMilliseconds());
    MapGO::timeElapsedSinceGameStarted.Restart();
    const QByteArray game = StaticClass::ObjectToByteArray(GameData::GetInstance());
    ShowOnlineMessage("info-upload file size", StaticClass::GetSizeInMB(game));
    TurnExchange::Upload(map.ID + kGameFileExtension, game, this, [this](const ExchangeReply& p_reply) {
        if (!p_reply.IsSuccess()) {
            QString question = LocalizationManager::Translate("info-try send file again");
            if (p_reply.HasFailed())
                ShowOnlineMessage({}, p_reply.failure);
            else
                question += LocalizationManager::Translate("txt-status code") + p_reply.StatusName() + ')';
            StaticClass::ShowConfirmationWindow(question, [this] { EndTurnMultiplayer(); });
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
            if (p_reply.IsSuccess()) {
                ShowOnlineMessage("info-end turn pbem 2");
                Scenes::Load(SceneNames::kMainMenu);
                return;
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
    ReportWinner(winner, false);
}

void PbemTurns::ResignMultiplayerGame()
{
    if (!CurrentMap().IsOnlineGame || !HasAccount())
        return;
    if (CurrentMap().turnCount < kFirstTurnToSurrender)
        return ShowOnlineMessage("error-cannot surrender pbem");
    ReportWinner(OpponentWord(), true);
}

void PbemTurns::ReportWinner(const QString& p_winner, bool p_isSurrender)
{
    const Map& map = CurrentMap();
    TurnExchange::Post("/endgame",
                       {{"username", p_winner}, {"mapID", map.ID}, {"totalTurns", QString::number(map.turnCount)}},
                       this, [this, p_winner, p_isSurrender](const ExchangeReply& p_reply) {
                           if (!p_reply.IsSuccess()) {
                               ShowOnlineMessage(p_reply.HasFailed() ? QString() : QString("error-pbem error"),
                                                 p_reply.HasFailed() ? p_reply.failure : p_reply.StatusName());
                               StaticClass::ShowConfirmationWindow(
                                   LocalizationManager::Translate("info-try send file again"),
                                   [this, p_winner, p_isSurrender] { ReportWinner(p_winner, p_isSurrender); });
                               return;
                           }
                           if (!p_isSurrender)
                               return ShowOnlineMessage("info-end game pbem");
                           _hasSurrendered = true;
                           if (UIManager::instance)
                               UIManager::instance->Concede();
                       });
}
