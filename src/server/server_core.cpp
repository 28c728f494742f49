#include "server/server_core.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <unistd.h>

#include <cstdio>

namespace {
// A client that sends a request in several writes holds back the later ones until the first is acknowledged, and the
// server's system acknowledges late when it has nothing to send: on loopback each upload waited 40 ms so. The server
// acknowledges each part of a request as it comes.
void AcknowledgeAtOnce(QTcpSocket* p_socket)
{
    QObject::connect(p_socket, &QTcpSocket::readyRead, p_socket, [p_socket] {
        const int on = 1;
        setsockopt(int(p_socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
    });
}

class PromptTcpServer : public QTcpServer {
public:
    PromptTcpServer(HttpGuard& p_guard, QObject* p_parent) : QTcpServer(p_parent), _guard(p_guard) {}

protected:
    void incomingConnection(qintptr p_descriptor) override
    {
        // Closed before a socket is made for it, which costs more than the connection itself.
        if (!_guard.MayOpen(p_descriptor)) {
            ::close(int(p_descriptor));
            return;
        }
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(p_descriptor)) {
            delete socket;
            return;
        }
        if (!_guard.Watch(socket)) {
            socket->abort();
            delete socket;
            return;
        }
        AcknowledgeAtOnce(socket);
        addPendingConnection(socket);
    }

private:
    HttpGuard& _guard;
};

// Refuses a connection beyond its address's share before its handshake costs anything.
class GuardedSslServer : public QSslServer {
public:
    GuardedSslServer(HttpGuard& p_guard, QObject* p_parent) : QSslServer(p_parent), _guard(p_guard)
    {
        connect(this, &QSslServer::startedEncryptionHandshake, this, [this](QSslSocket* p_socket) {
            _guard.Watch(p_socket);
            AcknowledgeAtOnce(p_socket);
        });
    }

protected:
    void incomingConnection(qintptr p_descriptor) override
    {
        if (!_guard.MayOpen(p_descriptor)) {
            ::close(int(p_descriptor));
            return;
        }
        QSslServer::incomingConnection(p_descriptor);
    }

private:
    HttpGuard& _guard;
};
} // namespace

ServerCore::ServerCore(ServerSettings p_settings)
    : _settings(std::move(p_settings)), _db(std::make_unique<Database>(_settings)), _accounts(*_db, _settings),
      _connections(_settings.connectionsPerAddress),
      _guard({.headMilliseconds = _settings.handshakeSeconds * 1000,
              .idleMilliseconds = _settings.httpIdleSeconds * 1000,
              .largestAnonymousBody = _settings.largestForm,
              .largestBody = [this](QByteArrayView p_path) { return LargestBodyOf(p_path); },
              .isSignedIn = [this](const QByteArray& p_authorization) -> std::optional<bool> {
                  try {
                      return _accounts.UserOfAuthorization(p_authorization).has_value();
                  } catch (const DatabaseUnavailable&) {
                      return std::nullopt;
                  } catch (const DatabaseError&) {
                      return false;
                  }
              }},
             _connections)
{}

qint64 ServerCore::LargestBodyOf(QByteArrayView p_path) const
{
    const auto route = _routes.find(QString::fromLatin1(p_path));
    return route == _routes.end() ? _settings.largestForm : route->second.first;
}

quint16 ServerCore::Listen()
{
    if (_settings.UsesTls()) {
        QFile certificateFile(_settings.certificate);
        QFile keyFile(_settings.privateKey);
        if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            Log("Cannot read the certificate or its key");
            return 0;
        }
        const QSslCertificate certificate(&certificateFile, QSsl::Pem);
        const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
        if (certificate.isNull() || key.isNull()) {
            Log("The certificate or its key is not PEM");
            return 0;
        }
        auto* server = new GuardedSslServer(_guard, &_http);
        server->setHandshakeTimeout(_settings.handshakeSeconds * 1000);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(key);
        server->setSslConfiguration(configuration);
        return Bind(server);
    }
    return Bind(new PromptTcpServer(_guard, &_http));
}

quint16 ServerCore::Bind(QTcpServer* p_server)
{
    if (!p_server->listen(QHostAddress(_settings.address), _settings.port)) {
        delete p_server;
        return 0;
    }
    _http.bind(p_server);
    return p_server->serverPort();
}

namespace {
QByteArray HeaderOf(const QHttpServerRequest& p_request, const QByteArray& p_name)
{
    for (const auto& [name, value] : p_request.headers())
        if (name.compare(p_name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}
} // namespace

void ServerCore::Route(const QString& p_path, qint64 p_largestBody, Handler p_handler)
{
    RouteLater(p_path, p_largestBody,
               [handler = std::move(p_handler)](const ServerRequest& p_request, const Respond& p_respond) {
                   p_respond([&] { return handler(p_request); });
               });
}

void ServerCore::RouteLater(const QString& p_path, qint64 p_largestBody, LaterHandler p_handler)
{
    _routes[p_path] = {p_largestBody, std::move(p_handler)};
    _http.route(p_path, QHttpServerRequest::Method::Post,
                [this, p_path](const QHttpServerRequest& p_request, QHttpServerResponder&& p_responder) {
                    auto responder = std::make_shared<QHttpServerResponder>(std::move(p_responder));
                    const QPointer<QTcpSocket> socket = responder->socket();
                    QElapsedTimer timer;
                    timer.start();
                    Start(p_path,
                          {p_request.body(), HeaderOf(p_request, "Authorization"), HeaderOf(p_request, "Content-Type"),
                           p_request.remoteAddress().toString()},
                          [p_path, responder, socket, timer](const Reply& p_reply) {
                              Log(QString("%1 %2 %3 %4 ms")
                                      .arg(p_path)
                                      .arg(int(p_reply.status))
                                      .arg(p_reply.user.isEmpty() ? "-" : p_reply.user)
                                      .arg(timer.elapsed()));
                              // A caller who has gone meanwhile is told nothing.
                              if (socket && socket->state() == QAbstractSocket::ConnectedState)
                                  responder->write(p_reply.body, "text/plain; charset=utf-8", p_reply.status);
                          });
                });
}

void ServerCore::Start(const QString& p_path, const ServerRequest& p_request,
                       const std::function<void(const Reply&)>& p_give)
{
    const auto route = _routes.find(p_path);
    if (route == _routes.end())
        return p_give({"Not found", QHttpServerResponse::StatusCode::NotFound});
    const auto& [largestBody, handler] = route->second;
    if (p_request.body.size() > largestBody)
        return p_give({"Too large", QHttpServerResponse::StatusCode::PayloadTooLarge});
    const auto isGiven = std::make_shared<bool>(false);
    const auto fail = [this, p_path](const std::exception& p_failure) {
        _db->Settle();
        Log(QString("%1 failed: %2").arg(p_path, QString::fromUtf8(p_failure.what())));
        // The process opens the database again by itself: the caller may simply ask again.
        if (dynamic_cast<const DatabaseUnavailable*>(&p_failure))
            return Reply{"Try again later", QHttpServerResponse::StatusCode::ServiceUnavailable};
        return Reply{"Server error", QHttpServerResponse::StatusCode::InternalServerError};
    };
    const Respond respond = [this, isGiven, p_give, fail](const Step& p_step) {
        if (*isGiven)
            return;
        *isGiven = true;
        Reply reply;
        try {
            reply = p_step();
            _db->Settle();
        } catch (const std::exception& p_failure) {
            reply = fail(p_failure);
        }
        p_give(reply);
    };
    try {
        handler(p_request, respond);
    } catch (const std::exception& p_failure) {
        const Reply reply = fail(p_failure);
        if (!*isGiven) {
            *isGiven = true;
            p_give(reply);
        }
    }
}

ServerCore::Reply ServerCore::Answer(const QString& p_path, const ServerRequest& p_request)
{
    std::optional<Reply> answer;
    Start(p_path, p_request, [&answer](const Reply& p_reply) { answer = p_reply; });
    while (!answer)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return *answer;
}

void ServerCore::Log(const QString& p_line)
{
    static const bool isQuiet = qEnvironmentVariableIsSet("SALIENT_SERVER_QUIET");
    if (isQuiet)
        return;
    // The time is written out once a second, not for each of a flood's lines.
    thread_local qint64 second = -1;
    thread_local QByteArray stamp;
    if (const qint64 now = QDateTime::currentSecsSinceEpoch(); now != second) {
        second = now;
        stamp = Database::Now().toLatin1();
    }
    std::fprintf(stderr, "%s %s\n", stamp.constData(), qPrintable(p_line));
}
