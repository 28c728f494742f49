#include "server/server_core.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHttpServerRequest>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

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
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr p_descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(p_descriptor)) {
            delete socket;
            return;
        }
        AcknowledgeAtOnce(socket);
        addPendingConnection(socket);
    }
};
} // namespace

ServerCore::ServerCore(ServerSettings p_settings)
    : _settings(std::move(p_settings)), _db(std::make_unique<Database>(_settings)), _accounts(*_db, _settings)
{}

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
        auto* server = new QSslServer(&_http);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(key);
        server->setSslConfiguration(configuration);
        QObject::connect(server, &QSslServer::startedEncryptionHandshake, server, &AcknowledgeAtOnce);
        return Bind(server);
    }
    return Bind(new PromptTcpServer(&_http));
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
    _routes[p_path] = {p_largestBody, std::move(p_handler)};
    _http.route(p_path, QHttpServerRequest::Method::Post, [this, p_path](const QHttpServerRequest& p_request) {
        QElapsedTimer timer;
        timer.start();
        const Reply reply = Answer(p_path, {p_request.body(), HeaderOf(p_request, "Authorization"),
                                            HeaderOf(p_request, "Content-Type"), p_request.remoteAddress().toString()});
        Log(QString("%1 %2 %3 %4 ms")
                .arg(p_path)
                .arg(int(reply.status))
                .arg(reply.user.isEmpty() ? "-" : reply.user)
                .arg(timer.elapsed()));
        return QHttpServerResponse("text/plain; charset=utf-8", reply.body, reply.status);
    });
}

ServerCore::Reply ServerCore::Answer(const QString& p_path, const ServerRequest& p_request)
{
    const auto route = _routes.find(p_path);
    if (route == _routes.end())
        return {"Not found", QHttpServerResponse::StatusCode::NotFound};
    const auto& [largestBody, handler] = route->second;
    if (p_request.body.size() > largestBody)
        return {"Too large", QHttpServerResponse::StatusCode::PayloadTooLarge};
    try {
        return handler(p_request);
    } catch (const std::exception& p_failure) {
        Log(QString("%1 failed: %2").arg(p_path, QString::fromUtf8(p_failure.what())));
        return {"Server error", QHttpServerResponse::StatusCode::InternalServerError};
    }
}

void ServerCore::Log(const QString& p_line)
{
    static const bool isQuiet = qEnvironmentVariableIsSet("SALIENT_SERVER_QUIET");
    if (isQuiet)
        return;
    std::fprintf(stderr, "%s %s\n", qPrintable(Database::Now()), qPrintable(p_line));
}
