#include "engine/error.h"
#include "fuzz/doors.h"
#include "online/online_records.h"
#include "online/turn_exchange.h"
#include "server/server_core.h"
#include "server/turn_service.h"

#include <QTemporaryDir>

namespace {

constexpr int kServerError = 500;

// One server for all the inputs, with Alice's game that Bob has joined, and Carol, who plays no part.
class ServerDoor {
public:
    ServerDoor() : _core(Settings(_folder.path())), _turns(_core)
    {
        for (const char* name : {"alice", "bob", "carol"}) {
            const QByteArray body = QString("username=%1&password=%2&email=%1%40example.org&platform=Android")
                                        .arg(name, TurnExchange::Sha256(name))
                                        .toUtf8();
            _tokens[name] = _core.Answer("/register", {body}).body;
        }
        const QString id = QString::fromLatin1(
            _core
                .Answer("/host", {"username=alice&mapSize=6+x+4&mapName=Duel&mapYear=1939&nation=Poland",
                                  "Bearer " + _tokens["alice"]})
                .body);
        _core.Answer("/join",
                     {"mapID=" + id.toLatin1() + "&username=bob&nation=nation+test", "Bearer " + _tokens["bob"]});
    }

    QStringList Answer(const QByteArray& p_request)
    {
        const QList<QByteArray> lines = p_request.split('\n');
        if (lines.size() < 4)
            return {};
        const qsizetype bodyStart = lines[0].size() + lines[1].size() + lines[2].size() + 3;
        const QByteArray token = _tokens.value(QString::fromLatin1(lines[1]));
        const ServerCore::Reply reply = _core.Answer(
            QString::fromLatin1(lines[0]),
            {p_request.mid(bodyStart), token.isEmpty() ? QByteArray() : "Bearer " + token, lines[2], "::1"});
        if (int(reply.status) == kServerError)
            return {"The server failed on " + QString::fromLatin1(lines[0])};
        return {};
    }

private:
    static ServerSettings Settings(const QString& p_folder)
    {
        ServerSettings settings;
        settings.dataFolder = p_folder;
        settings.passwordIterations = 1;
        return settings;
    }

    QTemporaryDir _folder;
    ServerCore _core;
    TurnService _turns;
    QHash<QString, QByteArray> _tokens;
};

} // namespace

QStringList Doors::AnswerServerRequest(const QByteArray& p_request)
{
    static ServerDoor door;
    return door.Answer(p_request);
}

QStringList Doors::ReadServerReply(const QByteArray& p_reply)
{
    const qsizetype end = p_reply.indexOf('\n');
    const QByteArray path = p_reply.left(end);
    const QByteArray body = end < 0 ? QByteArray() : p_reply.mid(end + 1);
    try {
        if (path == "/search")
            ReadOnlineGames(body);
        else if (path == "/search_users")
            ReadOnlineUsers(body);
        else
            TurnExchange::ReadGame(body);
    } catch (const Error&) {
    }
    return {};
}
