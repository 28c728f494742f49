#pragma once

#include "server/server_core.h"

#include <optional>
#include <variant>

// Play by mail over HTTP: accounts, the game lists, and the exchange of turns. Every request but the sign-up, the
// sign-in and the password reset carries the token of a sign-in, and may act only for its own account, in the games
// it plays, on its turn.
class TurnService {
public:
    explicit TurnService(ServerCore& p_core);

    // The letters and digits of a game's id.
    static bool IsGameId(const QString& p_text);

private:
    using Reply = ServerCore::Reply;

    // What /endturn and /endgame both need to know: the caller's report and where the game stands.
    struct ReportedGame {
        QString caller;
        QString named; // The player that the form names.
        int turns = 0;
        bool isOnTurn = false;
        bool hasJustReported = false; // The caller handed on the turn with this count.
        bool hasUploaded = false;
        QString opponent; // The caller's.
        bool namesPlayer = false;
        QString namedOpponent; // The named player's, if it plays.
        QString id;
    };

    using Respond = ServerCore::Respond;

    // These answer once a PBKDF2 is done.
    void Register(const ServerRequest& p_request, const Respond& p_respond);
    void Login(const ServerRequest& p_request, const Respond& p_respond);
    void DeleteAccount(const ServerRequest& p_request, const Respond& p_respond);
    void ResetPassword(const ServerRequest& p_request, const Respond& p_respond);
    // Answers with what the function makes of the result of a sign-in.
    void CheckPassword(const QString& p_name, const QString& p_digest, const QString& p_address,
                       const Respond& p_respond, std::function<Reply(Accounts::SignIn)> p_then);
    Reply RequestPin(const ServerRequest& p_request);
    Reply Search(const ServerRequest& p_request);
    Reply SearchUsers(const ServerRequest& p_request);
    Reply Host(const ServerRequest& p_request);
    Reply Upload(const ServerRequest& p_request);
    Reply Join(const ServerRequest& p_request);
    Reply StartTurn(const ServerRequest& p_request);
    Reply DeleteMatch(const ServerRequest& p_request);
    Reply EndTurn(const ServerRequest& p_request);
    Reply EndGame(const ServerRequest& p_request);
    // Refused unless the caller is signed in, the form sound and the game one it plays, still going.
    std::variant<Reply, ReportedGame> ReadReport(const ServerRequest& p_request);

    // Whether the upload was the caller's to make, and so stored.
    bool StoreTurn(const QString& p_id, const QString& p_caller, bool p_isOpening, const QByteArray& p_bytes);
    // The game as the caller is to play it: only on its turn.
    Reply TurnToPlay(const QString& p_id, const QString& p_caller);
    // The last game stored of this id, if any.
    std::optional<QByteArray> LastState(const QString& p_id);
    // Hands on the caller's turn, stored but not reported, with the count of turns of its upload.
    bool HandOnUpload(const QString& p_id, const QString& p_caller, const QString& p_opponent);
    // The loser that goes with the winner word of a report, or nothing for a word that the game cannot have.
    std::optional<QString> LoserOf(const ReportedGame& p_game);
    std::optional<QString> Caller(const ServerRequest& p_request);
    // The caller's name when the report of its turn is taken at once.
    std::optional<QString> HandOnTurn(const ServerRequest& p_request);
    void SendPin(const QString& p_email, const QString& p_pin);

    ServerCore& _core;
};
