/*
 * Sends the tests' HTTP requests to the server and turns each answer into a status, a body and,
 * where no answer came, a failure text. Form encodes its fields and hands them to Post, which
 * waits for the reply; Register and Login are such forms, and the body they return serves as the
 * token for later calls. FormFrom writes its request on a socket of its own instead, as it has to
 * choose the address it comes from. Uploads share one multipart body, sent either through Post or,
 * by StartUpload, without waiting.
 */
#include "server/server_client.h"

#include "support/turn_server.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QUrl>

namespace {
// Names and values are both percent-encoded, so that a separator inside one can't split the field:
// the value "a&b" goes out as "a%26b".
QByteArray FormBody(std::initializer_list<std::pair<QString, QString>> p_fields)
{
    QByteArrayList pairs;
    for (const auto& [name, value] : p_fields)
        pairs << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return pairs.join('&');
}
} // namespace

ExchangeReply ServerClient::Post(const QString& p_path, const QByteArray& p_body, const QByteArray& p_token,
                                 const QByteArray& p_contentType) const
{
    QNetworkRequest request(QUrl(_base + p_path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, p_contentType);
    if (!p_token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + p_token);
    // Each request has a client of its own, which no dead connection of a killed server can hold up.
    QNetworkAccessManager client;
    QNetworkReply* reply = client.post(request, p_body);
    WaitFor([reply] { return reply->isFinished(); });
    // All that is wanted is copied out here, because the reply belongs to the local client and
    // goes with it on return.
    ExchangeReply answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    // A missing status attribute converts to 0, which marks that no HTTP answer came. A refusal
    // such as 413 keeps its status and body and leaves failure unset.
    if (answer.status == 0)
        answer.failure = reply->errorString();
    reply->deleteLater();
    return answer;
}

ExchangeReply ServerClient::Form(const QString& p_path, std::initializer_list<std::pair<QString, QString>> p_fields,
                                 const QByteArray& p_token) const
{
    return Post(p_path, FormBody(p_fields), p_token);
}

ExchangeReply ServerClient::FormFrom(quint16 p_port, const QString& p_from, const QString& p_path,
                                     std::initializer_list<std::pair<QString, QString>> p_fields,
                                     const QByteArray& p_token)
{
    const QByteArray body = FormBody(p_fields);
    QTcpSocket socket;
    socket.bind(QHostAddress(p_from));
    socket.connectToHost(QHostAddress::LocalHost, p_port);
    ExchangeReply answer;
    if (!socket.waitForConnected(5000)) {
        answer.failure = socket.errorString();
        return answer;
    }
    socket.write("POST " + p_path.toUtf8() +
                 " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: "
                 "application/x-www-form-urlencoded\r\n" +
                 (p_token.isEmpty() ? QByteArray() : "Authorization: Bearer " + p_token + "\r\n") +
                 "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    // Both stay at -1 until they are known: where the head ends, and the length it states.
    qsizetype headEnd = -1;
    qint64 length = -1;
    while (timer.elapsed() < 20000) {
        // The head is searched only until its end is found. Splitting at LF leaves a CR on each
        // line, which trimmed() takes off, and 15 is the length of "content-length:".
        if (headEnd < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0)
            for (const QByteArray& line : received.left(headEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
        // The blank line takes four bytes: with the head ending at 120 and a body of 64, the reply
        // is whole at 188.
        if (headEnd >= 0 && length >= 0 && received.size() >= headEnd + 4 + length)
            break;
        // A closed socket may still hold unread bytes, so the loop gives up only when those are
        // gone too.
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            break;
        socket.waitForReadyRead(50);
        received += socket.readAll();
    }
    if (headEnd < 0) {
        answer.failure = "No reply";
        return answer;
    }
    // The status follows the nine characters of "HTTP/1.1 ".
    answer.status = received.mid(9, 3).toInt();
    // Without a stated length, -1 makes mid take everything after the head.
    answer.body = received.mid(headEnd + 4, length);
    return answer;
}

namespace {
// The uploaded bytes must not contain this as a delimiter line, or the part would end there.
const QByteArray kBoundary = "salientboundary";

// The game's bytes go in unencoded. The line break before the closing boundary belongs to the
// delimiter and not to the file.
QByteArray Multipart(const QString& p_fileName, const QByteArray& p_game)
{
    return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + p_fileName.toUtf8() +
           "\"\r\n\r\n" + p_game + "\r\n--" + kBoundary + "--\r\n";
}
} // namespace

ExchangeReply ServerClient::Upload(const QString& p_fileName, const QByteArray& p_game, const QByteArray& p_token) const
{
    return Post("/upload", Multipart(p_fileName, p_game), p_token, "multipart/form-data; boundary=" + kBoundary);
}

// Returns while the upload is still under way. The request runs on the member _uploads, so this
// ServerClient must outlive the reply, and the caller has to keep events running for it to
// proceed.
QNetworkReply* ServerClient::StartUpload(const QString& p_fileName, const QByteArray& p_game,
                                         const QByteArray& p_token) const
{
    QNetworkRequest request(QUrl(_base + "/upload"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=" + kBoundary);
    request.setRawHeader("Authorization", "Bearer " + p_token);
    return _uploads.post(request, Multipart(p_fileName, p_game));
}

// The password is derived from the name, so Login can sign the same player in later with nothing
// stored. The status is dropped: after a refusal the body is whatever the server said, not a
// token.
QByteArray ServerClient::Register(const QString& p_name) const
{
    return Form("/register", {{"username", p_name},
                              {"password", Digest(p_name)},
                              {"email", p_name + "@example.org"},
                              {"platform", "Android"}})
        .body;
}

// Works only while the password is still the one Register derived; after a reset, sign in through
// Form.
QByteArray ServerClient::Login(const QString& p_name) const
{
    return Form("/login", {{"username", p_name}, {"password", Digest(p_name)}, {"platform", "Android"}}).body;
}
