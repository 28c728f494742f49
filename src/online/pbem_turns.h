#pragma once

#include "engine/scene_object.h"

#include <QObject>

struct ExchangeReply;

// The battle's side of a game by mail: at the end of a human turn the game goes to the server and the player back to
// the menu; the end of the game and a surrender report the winner. A request that fails leaves the game where it is
// and asks whether to try again.
class PbemTurns : public QObject, public SceneObject {
    Q_OBJECT

public:
    static inline Handle<PbemTurns> instance;

    void OnCreate() override;
    void OnBegin() override;

    void EndTurnMultiplayer();
    void EndOfGameMultiplayer();
    void ResignMultiplayerGame();

    // The other account of the game, or "AI" when the two humans are on one side.
    static QString OpponentWord();

private:
    void ReportTurn();
    void ReportWinner(const QString& p_winner, bool p_isSurrender);
    static bool HasAccount();

    bool _hasSurrendered = false;
};
