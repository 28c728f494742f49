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
    QNetworkReply* reply = TurnExchange::Client().post(request, p_body);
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

ExchangeReply ServerClient::Upload(const QString& p_fileName, const QByteArray& p_game, const QByteArray& p_token) const
{
    const QByteArray boundary = "salientboundary";
    const QByteArray body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
                            p_fileName.toUtf8() + "\"\r\n\r\n" + p_game + "\r\n--" + boundary + "--\r\n";
    return Post("/upload", body, p_token, "multipart/form-data; boundary=" + boundary);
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
