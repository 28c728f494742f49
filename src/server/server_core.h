#pragma once

#include "server/accounts.h"
#include "server/connections_per_address.h"
#include "server/database.h"
#include "server/http_guard.h"
#include "server/server_settings.h"

#include <QHttpServer>
#include <QHttpServerResponse>

class QTcpServer;

#include <functional>
#include <map>
#include <memory>

// What the services read of a request: its body, the two headers that matter, and where it came from.
struct ServerRequest {
    QByteArray body;
    QByteArray authorization;
    QByteArray contentType;
    QString address;
};

// What every service of the process shares: the settings, the database, who is signed in, and the log, which never
// holds a password, its digest, a token or a PIN.
class ServerCore {
public:
    explicit ServerCore(ServerSettings p_settings);

    const ServerSettings& Settings() const { return _settings; }
    Database& Db() { return *_db; }
    Accounts& Users() { return _accounts; }
    QHttpServer& Http() { return _http; }
    // Shared by the ports of the process.
    ConnectionsPerAddress& Connections() { return _connections; }

    // Listens with TLS when the settings give a certificate. Returns the port, or 0 on failure.
    quint16 Listen();

    // The answer of a request, and for the log the account that made it.
    struct Reply {
        QByteArray body;
        QHttpServerResponse::StatusCode status = QHttpServerResponse::StatusCode::Ok;
        QString user;
    };
    using Handler = std::function<Reply(const ServerRequest&)>;
    // A handler whose answer may come later, once work off the event thread is done. It hands the step that makes
    // the answer to the function that it is given, once, on the event thread; a step may throw as a handler may.
    using Step = std::function<Reply()>;
    using Respond = std::function<void(const Step&)>;
    using LaterHandler = std::function<void(const ServerRequest&, const Respond&)>;
    // Adds a POST path whose failures are answered as server errors and every request is logged.
    void Route(const QString& p_path, qint64 p_largestBody, Handler p_handler);
    void RouteLater(const QString& p_path, qint64 p_largestBody, LaterHandler p_handler);
    // Answers a request as the route of that path does, without a connection, and waits for an answer that comes
    // later.
    Reply Answer(const QString& p_path, const ServerRequest& p_request);

    static void Log(const QString& p_line);

private:
    quint16 Bind(QTcpServer* p_server);
    // Gives the request's answer to the function, at once or later.
    void Start(const QString& p_path, const ServerRequest& p_request, const std::function<void(const Reply&)>& p_give);
    qint64 LargestBodyOf(QByteArrayView p_path) const;

    ServerSettings _settings;
    std::unique_ptr<Database> _db;
    Accounts _accounts;
    ConnectionsPerAddress _connections;
    HttpGuard _guard;
    QHttpServer _http;
    std::map<QString, std::pair<qint64, LaterHandler>> _routes;
};
