#include "server/server_client.h"

#include "support/turn_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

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
    ExchangeReply answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    if (answer.status == 0)
        answer.failure = reply->errorString();
    reply->deleteLater();
    return answer;
}

ExchangeReply ServerClient::Form(const QString& p_path, std::initializer_list<std::pair<QString, QString>> p_fields,
                                 const QByteArray& p_token) const
{
    QByteArrayList pairs;
    for (const auto& [name, value] : p_fields)
        pairs << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return Post(p_path, pairs.join('&'), p_token);
}

namespace {
const QByteArray kBoundary = "salientboundary";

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

QNetworkReply* ServerClient::StartUpload(const QString& p_fileName, const QByteArray& p_game,
                                         const QByteArray& p_token) const
{
    QNetworkRequest request(QUrl(_base + "/upload"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=" + kBoundary);
    request.setRawHeader("Authorization", "Bearer " + p_token);
    return _uploads.post(request, Multipart(p_fileName, p_game));
}

QByteArray ServerClient::Register(const QString& p_name) const
{
    return Form("/register", {{"username", p_name},
                              {"password", Digest(p_name)},
                              {"email", p_name + "@example.org"},
                              {"platform", "Android"}})
        .body;
}

QByteArray ServerClient::Login(const QString& p_name) const
{
    return Form("/login", {{"username", p_name}, {"password", Digest(p_name)}, {"platform", "Android"}}).body;
}
