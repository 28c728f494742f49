/*
 * Feeds raw byte strings to an in-process server, a room relay and the readers of server replies,
 * and returns a list of failures that is empty when an input was handled. An input is text lines
 * followed by a body, with a user's name standing where a token or a connection is then looked up.
 * The entry points for single requests and room frames each keep one door in a function-local
 * static, so state builds up from input to input, while the replay builds a fresh server for each
 * call and returns its statuses.
 */
#include "engine/error.h"
#include "fuzz/doors.h"
#include "model/countries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/room_frame.h"
#include "model/stream/object_stream.h"
#include "online/online_records.h"
#include "online/turn_exchange.h"
#include "server/rooms.h"
#include "server/server_core.h"
#include "server/turn_service.h"
#include "support/model_test.h"

#include <QTemporaryDir>

#include <optional>

namespace {

// Builds a board as the tests do, without starting from nothing: the doors keep their state from input to input.
struct SmallGame : ModelTest {
    using ModelTest::OnlineDuel;
};

constexpr int kServerError = 500;

// One server for all the inputs, with Alice's game that Bob has joined, and Carol, who plays no part.
class ServerDoor {
public:
    ServerDoor() : _core(Settings(_folder.path())), _turns(_core)
    {
        for (const char* name : {"alice", "bob", "carol"}) {
            // The two-argument arg fills the two lowest markers, %1 and %2, so the %40 that
            // encodes the address's @ sign stays as it is.
            const QByteArray body = QString("username=%1&password=%2&email=%1%40example.org&platform=Android")
                                        .arg(name, TurnExchange::Sha256(name))
                                        .toUtf8();
            _tokens[name] = _core.Answer("/register", {body}).body;
        }
        // The ids are the seeds' own, so that the seeds reach the games.
        for (const char* id : {Doors::kGameOnBobsTurn, Doors::kAlicesOpenGame}) {
            const QString hosted = QString::fromLatin1(
                _core
                    .Answer("/host", {"username=alice&mapSize=6+x+4&mapName=Duel&mapYear=1939&nation=Poland",
                                      "Bearer " + _tokens["alice"]})
                    .body);
            // The row takes its fixed id before the upload, whose file name and game both carry
            // that id.
            _core.Db().Run("UPDATE games SET id = ? WHERE id = ?", {QString(id), hosted});
            const QByteArray boundary = "b";
            _core.Answer("/upload", {"--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
                                         QByteArray(id) + ".sav\"\r\n\r\n" + Doors::ServerGame(id) + "\r\n--b--\r\n",
                                     "Bearer " + _tokens["alice"], "multipart/form-data; boundary=" + boundary});
        }
        // Only the game on Bob's turn gets a second player; the other stays open. The request uses
        // Bob's token and the id set above.
        _isSetUp =
            _core
                .Answer("/join", {QByteArray("mapID=") + Doors::kGameOnBobsTurn + "&username=bob&nation=nation+test",
                                  "Bearer " + _tokens["bob"]})
                .status == QHttpServerResponse::StatusCode::Ok;
    }

    bool IsSetUp() const { return _isSetUp; }

    // The status of the reply, or none for a request that is not of the door's form.
    std::optional<int> Status(const QByteArray& p_request)
    {
        const QList<QByteArray> lines = p_request.split('\n');
        if (lines.size() < 4)
            return std::nullopt;
        // The body is cut from the raw request because it may hold newlines of its own. For
        // "/join\nbob\n\nmapID=7" the sum is 5 + 3 + 0 + 3 = 11, where mapID begins.
        const qsizetype bodyStart = lines[0].size() + lines[1].size() + lines[2].size() + 3;
        // A name that was not registered gives an empty token, and the request then goes out with
        // no bearer text at all.
        const QByteArray token = _tokens.value(QString::fromLatin1(lines[1]));
        return int(
            _core
                .Answer(QString::fromLatin1(lines[0]),
                        {p_request.mid(bodyStart), token.isEmpty() ? QByteArray() : "Bearer " + token, lines[2], "::1"})
                .status);
    }

    QStringList Answer(const QByteArray& p_request)
    {
        if (!_isSetUp)
            return {"The server's games were not set up"};
        // Refusals count as handled. An empty optional never equals 500, so an input of fewer than
        // four lines passes too.
        if (Status(p_request) == kServerError)
            return {"The server failed on " + QString::fromLatin1(p_request.left(p_request.indexOf('\n')))};
        return {};
    }

    static ServerSettings Settings(const QString& p_folder)
    {
        ServerSettings settings;
        settings.dataFolder = p_folder;
        settings.passwordIterations = 1;
        return settings;
    }

private:
    // Members are built in this order and destroyed in reverse: the core needs the folder's path,
    // and the service holds on to the core.
    QTemporaryDir _folder;
    ServerCore _core;
    TurnService _turns;
    QHash<QString, QByteArray> _tokens;
    bool _isSetUp = false;
};

// One relay for all the inputs: Alice hosts a room that Bob has joined, and Carol waits in the lobby.
class RoomDoor {
public:
    RoomDoor() : _core(ServerDoor::Settings(_folder.path())), _rooms(_core)
    {
        for (const char* name : {"alice", "bob", "carol"})
            _clients[name] = &_rooms.DetachedClient(name);
        for (RoomService::Client* client : _clients)
            _rooms.Receive(*client, RoomFrame{{{"t", "lobby"}}, {}}.Encode());
        const QJsonObject joining{{"PlrPlgFrst", false}, {"PlrRdy", false}};
        _rooms.Receive(
            *_clients["alice"],
            RoomFrame{{{"t", "create"}, {"room", "alice1"}, {"size", 3}, {"memberProps", joining}}, {}}.Encode());
        _rooms.Receive(*_clients["bob"],
                       RoomFrame{{{"t", "join"}, {"room", "alice1"}, {"memberProps", joining}}, {}}.Encode());
    }

    void Receive(const QByteArray& p_input)
    {
        const qsizetype end = p_input.indexOf('\n');
        RoomService::Client* client = _clients.value(QString::fromLatin1(p_input.left(end)));
        // The first line names the sending client and the rest is the frame, newlines included.
        // With no newline, an empty name or an unknown one, nothing is sent.
        if (end > 0 && client)
            _rooms.Receive(*client, p_input.mid(end + 1));
    }

private:
    QTemporaryDir _folder;
    ServerCore _core;
    RoomService _rooms;
    QHash<QString, RoomService::Client*> _clients;
};

} // namespace

QStringList Doors::ReceiveRoomFrame(const QByteArray& p_input)
{
    static RoomDoor door;
    door.Receive(p_input);
    return {};
}

QByteArray Doors::ServerGame(const QString& p_id)
{
    return SmallGame::OnlineDuel(p_id);
}

QStringList Doors::AnswerServerRequest(const QByteArray& p_request)
{
    static ServerDoor door;
    return door.Answer(p_request);
}

std::vector<int> Doors::ReplayServerRequests(const std::vector<QByteArray>& p_requests)
{
    ServerDoor door;
    // An empty result for a list that is not empty tells the caller that the setup failed.
    // Otherwise malformed requests count as 0, so statuses and requests keep the same index.
    if (!door.IsSetUp())
        return {};
    std::vector<int> statuses;
    for (const QByteArray& request : p_requests)
        statuses.push_back(door.Status(request).value_or(0));
    return statuses;
}

QStringList Doors::ReadServerReply(const QByteArray& p_reply)
{
    const qsizetype end = p_reply.indexOf('\n');
    const QByteArray path = p_reply.left(end);
    const QByteArray body = end < 0 ? QByteArray() : p_reply.mid(end + 1);
    // An Error is how a reader refuses a malformed reply, so it counts as handled; an exception of
    // another type passes through to the caller.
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
