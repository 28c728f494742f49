#pragma once

#include "online/turn_exchange.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>

class QNetworkReply;

#include <initializer_list>
#include <utility>

// Requests to a server as any caller may make them, with whatever token, waiting for the reply.
class ServerClient {
public:
    explicit ServerClient(quint16 p_port) : _base(QString("http://127.0.0.1:%1").arg(p_port)) {}

    ExchangeReply Post(const QString& p_path, const QByteArray& p_body, const QByteArray& p_token = {},
                       const QByteArray& p_contentType = "application/x-www-form-urlencoded") const;
    ExchangeReply Form(const QString& p_path, std::initializer_list<std::pair<QString, QString>> p_fields,
                       const QByteArray& p_token = {}) const;
    ExchangeReply Upload(const QString& p_fileName, const QByteArray& p_game, const QByteArray& p_token) const;
    // Sends it and returns at once.
    QNetworkReply* StartUpload(const QString& p_fileName, const QByteArray& p_game, const QByteArray& p_token) const;

    // Signs up and answers the token.
    QByteArray Register(const QString& p_name) const;
    QByteArray Login(const QString& p_name) const;

    // Asks to host the small duel that the tests upload (6 x 4, 1939, the host as Poland): the server's answer.
    ExchangeReply HostDuel(const QString& p_name, const QByteArray& p_token) const
    {
        return Form("/host",
                    {{"username", p_name},
                     {"mapSize", "6 x 4"},
                     {"mapName", "Duel"},
                     {"mapYear", "1939"},
                     {"nation", "Poland"}},
                    p_token);
    }

    static QString Digest(const QString& p_name) { return TurnExchange::Sha256("password of " + p_name); }

    // A form sent from another address of the loopback, on a connection of its own.
    static ExchangeReply FormFrom(quint16 p_port, const QString& p_from, const QString& p_path,
                                  std::initializer_list<std::pair<QString, QString>> p_fields,
                                  const QByteArray& p_token = {});

private:
    QString _base;
    mutable QNetworkAccessManager _uploads;
};
