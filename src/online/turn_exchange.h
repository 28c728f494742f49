#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class GameData;
class QNetworkAccessManager;
class QObject;
class QSslConfiguration;

// One answer of the turn-exchange server. A request that could not be made or completed has no status and says why.
struct ExchangeReply {
    int status = 0;
    QString reason;
    QByteArray body;
    QString failure; // Empty when a reply came.
    QList<QPair<QByteArray, QByteArray>> headers;

    bool HasFailed() const { return !failure.isEmpty(); }
    bool IsSuccess() const { return !HasFailed() && status >= 200 && status <= 299; }
    QString Text() const { return QString::fromUtf8(body); }
    // The status in one word: 404 NotFound, 503 ServiceUnavailable, or the number when it has no name.
    QString StatusName() const;
    // The status's number in brackets, as the player's language writes them: "(Code: 503)".
    QString StatusNote() const;
    // The status, its reason, the protocol and the headers, for a report that a player can pass on.
    QString Description() const;
};

// The client of the turn-exchange server. Requests are posted at once, and their continuation runs on the main thread
// when the reply has come, unless the context object is gone by then.
namespace TurnExchange {

using Fields = QList<QPair<QString, QString>>;
using Continuation = std::function<void(const ExchangeReply&)>;

inline constexpr int kTimeoutMilliseconds = 100'000;
inline constexpr char kPlatform[] = "Android";

// From the setting: "host", "host:port" or a whole address. A host alone is reached over https, unless it is this
// machine, where plain http is enough; "http://" asks for plain http anywhere.
QString BaseAddress(const QString& p_setting);
// What the player typed for the server, as it is kept: a host name or address, an optional port, and "http://" or
// "https://" before them if the player wrote one. Null when it is not a server's address.
QString CheckServer(const QString& p_typed);
// The TLS of every connection to the server: the system's authorities, and those of the file that SSL_CERT_FILE
// names, as OpenSSL's own tools read it, for a server whose certificate the player trusts by hand.
QSslConfiguration Tls();

void Post(const QString& p_path, const Fields& p_fields, const QObject* p_context, Continuation p_then);
void Upload(const QString& p_fileName, const QByteArray& p_game, const QObject* p_context, Continuation p_then);

// The sign-in's token, which every request carries from then on. Kept only in memory.
void SetToken(const QByteArray& p_token);
void ForgetToken();
bool HasToken();
QByteArray Token();
// A token is 64 lower-case hexadecimal digits, and nothing else is taken for one.
bool IsToken(const QByteArray& p_body);

// Lower-case hexadecimal SHA-256 of the UTF-8 text, exactly as typed.
QString Sha256(const QString& p_password);
bool IsGameId(const QString& p_text);

// A game from the server, through the same door as a file: throws Error for whatever is not a playable game.
std::shared_ptr<GameData> ReadGame(const QByteArray& p_bytes);

// For the tests and the load benchmark: every client in this process talks to this one.
QNetworkAccessManager& Client();
// For the tests: how long a request waits for its reply from now on, instead of kTimeoutMilliseconds.
void SetTimeLimit(int p_milliseconds);

} // namespace TurnExchange
