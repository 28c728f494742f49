#pragma once

#include "engine/scene_object.h"

#include <QObject>

#include <deque>
#include <functional>

struct ExchangeReply;

// The battle's side of a game by mail: at the end of a human turn the game goes to the server and the player back to
// the menu; the end of the game and a surrender report the winner. A request that fails leaves the game where it is
// and asks whether to try again. The requests of the game go one after the other, each once the one before is taken, so
// that the server hears of a turn before of the result that it brought.
class PbemTurns : public QObject, public SceneObject {
    Q_OBJECT

public:
    static inline Handle<PbemTurns> instance;

    void OnCreate() override;
    void OnBegin() override;

    void EndTurnMultiplayer();
    void EndOfGameMultiplayer();
    void ResignMultiplayerGame();

    // A game by mail can be given up from its fifth turn on.
    static bool IsSurrenderAllowed();

    // The other account of the game, or "AI" when the two humans are on one side.
    static QString OpponentWord();

    // A turn is kept on the device from before its upload until the server has handed it on, and a result until the
    // server has taken it: whatever is still kept when the player signs in again goes then, turns first, and after
    // each one that went comes p_then.
    static void SendHeldTurns(const QObject* p_context, std::function<void()> p_then);
    static QString HeldTurnsFolder(const QString& p_user);
    static QString HeldResultsFolder(const QString& p_user);
    static bool HasHeldTurn(const QString& p_user, const QString& p_id);
    static void DropHeldTurn(const QString& p_user, const QString& p_id);

private:
    // Runs the step now, or once those before it are done; a step calls Done when the server has taken it.
    void Enqueue(std::function<void()> p_step);
    void Done();
    void SendTurn();
    void ReportTurn();
    void ReportWinner(const QString& p_winner, bool p_isSurrender);
    static bool HasAccount();
    // For a request refused for its sign-in: the turn stays on the device, and the player goes to sign in again.
    void HoldTurn();
    // The player would not try again: the turn stays on the device, and the player goes back to the menu.
    void LeaveWithTurnKept();
    static bool KeepTurn(const QByteArray& p_game);
    static bool KeepResult(const QString& p_winner);
    static void DropHeldResult();
    static void SendHeldResults(const QObject* p_context, std::function<void()> p_then);

    bool _hasSurrendered = false;
    bool _hasReportedResult = false;
    bool _isResultKept = false; // The result waits on the device for the next sign-in.
    std::deque<std::function<void()>> _waiting;
    bool _isSending = false;
    bool _isMenuNext = false; // The turn is handed on, and the menu follows the last request.
};
