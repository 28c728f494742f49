#include "engine/built_in.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/room_frame.h"
#include "model/stream/object_stream.h"
#include "online/room_connection.h"
#include "online/turn_exchange.h"
#include "support/raw_room_client.h"
#include "support/turn_server.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

namespace {

const QByteArray kBoundary = "attackboundary";
constexpr int kAttackerNiceness = 10;
const QJsonObject kJoining{{"PlrPlgFrst", false}, {"PlrRdy", false}, {"PlyrCtry", "None"}, {"PlyrNme", "None"}};

QNetworkReply* Post(QNetworkAccessManager& p_client, const TurnServer& p_server, const QString& p_path,
                    const QByteArray& p_body, const QByteArray& p_token = {},
                    const QByteArray& p_type = "application/x-www-form-urlencoded")
{
    QNetworkRequest request(QUrl(QString("http://%1%2").arg(p_server.Address(), p_path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, p_type);
    if (!p_token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + p_token);
    return p_client.post(request, p_body);
}

QByteArray Await(QNetworkReply* p_reply)
{
    WaitFor([p_reply] { return p_reply->isFinished(); }, 120);
    p_reply->deleteLater();
    return p_reply->readAll();
}

QByteArray SignUpForm(const QString& p_name)
{
    return QString("username=%1&password=%2&email=%1%40example.org&platform=Android")
        .arg(p_name, TurnExchange::Sha256(p_name))
        .toUtf8();
}

double Percentile(std::vector<double> p_values, double p_share)
{
    if (p_values.empty())
        return 0;
    std::ranges::sort(p_values);
    return p_values[std::min(p_values.size() - 1, size_t(p_share * double(p_values.size())))];
}

// An attacker on an address of its own, in a thread of its own, as fast as the server lets it.
class Attacker {
public:
    Attacker(quint16 p_port, QString p_from) : _port(p_port), _from(std::move(p_from)) {}

    // Each kind of attack runs until the stop.
    void Start(std::function<void(Attacker&)> p_attack)
    {
        _thread = std::thread([this, attack = std::move(p_attack)] {
            // On a machine of its own an attacker takes nothing from the players' clients, as it does here.
            setpriority(PRIO_PROCESS, pid_t(gettid()), kAttackerNiceness);
            while (!_stop)
                attack(*this);
        });
    }
    void Stop()
    {
        _stop = true;
        if (_thread.joinable())
            _thread.join();
    }
    bool IsStopped() const { return _stop; }

    std::unique_ptr<QTcpSocket> Open(quint16 p_port = 0) const
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->bind(QHostAddress(_from));
        socket->connectToHost(QHostAddress::LocalHost, p_port ? p_port : _port);
        socket->waitForConnected(1000);
        return socket;
    }
    // A whole request on a connection of its own; the status of its answer, or 0.
    int Request(const QByteArray& p_path, const QByteArray& p_body) const
    {
        const auto socket = Open();
        socket->write("POST " + p_path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: " +
                      "application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(p_body.size()) +
                      "\r\n\r\n" + p_body);
        QByteArray answer;
        while (answer.size() < 12 && socket->waitForReadyRead(5000))
            answer += socket->readAll();
        return answer.mid(9, 3).toInt();
    }
    // Sends bytes until the server closes or the stop, at most so many.
    void Flood(QTcpSocket& p_socket, qint64 p_bytes) const
    {
        static const QByteArray chunk(1 << 20, 'a');
        for (qint64 sent = 0; sent < p_bytes && !_stop && p_socket.state() == QAbstractSocket::ConnectedState;
             sent += chunk.size()) {
            p_socket.write(chunk);
            if (!p_socket.waitForBytesWritten(1000))
                break;
        }
    }

    std::atomic<qint64> count{0};
    std::atomic<qint64> refused{0};

private:
    quint16 _port;
    QString _from;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// The accounts of the room's attack, signed up before it from the players' address.
struct RoomAttackers {
    QByteArray flooder;
    QByteArray stalled;
};

// The attacks on the server: long bodies and a head that never ends, sign-ups and right sign-ins as fast as can be,
// a stranger's guesses of the honest host's password, silent connections by the thousand on both ports, guests who
// open channels and fill them with the longest lines, and a member of a room who never reads while another sends it
// the largest calls.
std::vector<std::unique_ptr<Attacker>> StartAttacks(const TurnServer& p_server, std::optional<quint16> p_roomsPort,
                                                    const RoomAttackers& p_accounts)
{
    std::vector<std::unique_ptr<Attacker>> attackers;
    const auto add = [&](const char* p_from, std::function<void(Attacker&)> p_attack) {
        attackers.push_back(std::make_unique<Attacker>(p_server.Port(), p_from));
        attackers.back()->Start(std::move(p_attack));
    };
    add("127.0.0.2", [](Attacker& p_attacker) {
        const auto socket = p_attacker.Open();
        socket->write("POST /login HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n");
        p_attacker.Flood(*socket, qint64(1) << 30);
        ++p_attacker.count;
    });
    add("127.0.0.3", [](Attacker& p_attacker) {
        const auto socket = p_attacker.Open();
        socket->write("POST /login HTTP/1.1\r\nHost: x\r\nX-Endless: ");
        p_attacker.Flood(*socket, qint64(1) << 30);
        ++p_attacker.count;
    });
    for (const char* from : {"127.0.0.4", "127.0.0.5", "127.0.0.6", "127.0.0.7"})
        add(from, [from, next = 0](Attacker& p_attacker) mutable {
            const int status = p_attacker.Request("/register", SignUpForm(QString("x%1y%2").arg(from).arg(++next)));
            p_attacker.refused += status == 200 ? 0 : 1;
            ++p_attacker.count;
        });
    add("127.0.0.11", [](Attacker& p_attacker) {
        const QString name = "x127.0.0.4y1";
        const int status = p_attacker.Request("/login", "username=" + name.toLatin1() + "&password=" +
                                                            TurnExchange::Sha256(name).toLatin1() + "&platform=PC");
        p_attacker.refused += status == 200 ? 0 : 1;
        ++p_attacker.count;
    });
    add("127.0.0.8", [](Attacker& p_attacker) {
        const int status = p_attacker.Request(
            "/login", "username=host&password=" + TurnExchange::Sha256("guess").toLatin1() + "&platform=Android");
        p_attacker.refused += status == 429 ? 1 : 0;
        ++p_attacker.count;
    });
    const QUrl rooms(p_server.RoomsAddress());
    add("127.0.0.12", [rooms, next = 0](Attacker& p_attacker) mutable {
        RawRoomClient guest(rooms, {}, "127.0.0.12");
        const QByteArray line =
            QJsonDocument(QJsonObject{{"message", QString(4000, 'g')}}).toJson(QJsonDocument::Compact);
        for (int channel = 0; channel < 100 && !p_attacker.IsStopped() && guest.IsUp(); ++channel) {
            const QString name = QString("flood%1").arg(++next);
            guest.Say({{"t", "subscribe"}, {"channel", name}});
            for (int lines = 0; lines < 30; ++lines)
                guest.Say({{"t", "publish"}, {"channel", name}}, line);
            guest.Skip();
            p_attacker.count += 30;
        }
    });
    add("127.0.0.13", [rooms, p_accounts, next = 0](Attacker& p_attacker) mutable {
        RawRoomClient sender(rooms, p_accounts.flooder, "127.0.0.13");
        RawRoomClient stalled(rooms, p_accounts.stalled, "127.0.0.13");
        const QString room = QString("stall%1").arg(++next);
        sender.Say({{"t", "create"},
                    {"room", room},
                    {"size", 2},
                    {"props", QJsonObject{}},
                    {"lobbyKeys", QJsonArray{}},
                    {"memberProps", kJoining}});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stalled.Say({{"t", "join"}, {"room", room}, {"memberProps", kJoining}});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        static const QByteArray call(RoomFrame::kLargestPayload - 1024, 'x');
        // Until the server lets the one who never reads go; then both come again, to another room.
        for (int sent = 1; !p_attacker.IsStopped() && sender.IsUp(); ++sent) {
            sender.Say({{"t", "call"}, {"name", "RPC_Big"}}, call);
            sender.Skip();
            ++p_attacker.count;
            if (sent % 8 == 0 && !stalled.IsUp())
                break;
        }
        ++p_attacker.refused;
    });
    std::vector<std::pair<const char*, quint16>> silentPorts = {{"127.0.0.9", p_server.Port()}};
    if (p_roomsPort)
        silentPorts.emplace_back("127.0.0.10", *p_roomsPort);
    for (const auto& [from, port] : silentPorts)
        add(from, [port](Attacker& p_attacker) {
            std::vector<std::unique_ptr<QTcpSocket>> silent;
            for (int i = 0; i < 1000 && !p_attacker.IsStopped(); ++i)
                silent.push_back(p_attacker.Open(port));
            p_attacker.count += qint64(silent.size());
            for (int i = 0; i < 20 && !p_attacker.IsStopped(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
    return attackers;
}

// One pair of players takes mail turns one after the other with a small game, and a realtime room of two relays a
// call every 50 ms each way; first alone, then under all the attacks at once, each from an address of its own.
void PlayUnderAttack(benchmark::State& p_state, bool p_isAttacked, bool p_isRoomsPortAttacked)
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    // The limits as they ship, and passwords as costly as they are.
    TurnServer server({}, {"--connections-per-address", "32", "--sign-ups-per-address", "10", "--sign-ins-per-account",
                           "60", "--open-games-per-account", "20", "--password-iterations", "100000"});
    if (!server.IsListening()) {
        p_state.SkipWithError("no server");
        return;
    }
    QNetworkAccessManager client;
    const QByteArray host = Await(Post(client, server, "/register", SignUpForm("host")));
    const QByteArray visitor = Await(Post(client, server, "/register", SignUpForm("visitor")));
    const QString id = QString::fromLatin1(Await(
        Post(client, server, "/host", "username=host&mapSize=1+x+1&mapName=Load&mapYear=1939&nation=Poland", host)));
    const auto game = GameData::Read(BuiltIn::Path("scenarios/Standalone Scenarios/_Tutorial.sav"));
    game->map->ID = id;
    game->map->IsOnlineGame = true;
    const QByteArray upload = "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
                              id.toLatin1() + ".sav\"\r\n\r\n" + StaticClass::ObjectToByteArray(*game) + "\r\n--" +
                              kBoundary + "--\r\n";
    const QByteArray type = "multipart/form-data; boundary=" + kBoundary;
    Await(Post(client, server, "/upload", upload, host, type));
    Await(Post(client, server, "/join", QString("mapID=%1&username=visitor&nation=x").arg(id).toUtf8(), visitor));

    std::vector<std::unique_ptr<RoomConnection>> members;
    QElapsedTimer clock;
    clock.start();
    std::vector<double> relayed;
    for (const char* name : {"roomhost", "roomguest"}) {
        auto member = std::make_unique<RoomConnection>();
        QObject::connect(member.get(), &Room::MessageReceived, [&](const QString&, const QByteArray& p_payload) {
            relayed.push_back(double(clock.nsecsElapsed() - qFromBigEndian<qint64>(p_payload.constData())) / 1e6);
        });
        member->Connect(QUrl(server.RoomsAddress()), Await(Post(client, server, "/register", SignUpForm(name))));
        members.push_back(std::move(member));
    }
    WaitFor([&] { return members[0]->IsConnected() && members[1]->IsConnected(); }, 60);
    members[0]->CreateRoom("duel", 2, {}, {}, kJoining);
    WaitFor([&] { return members[0]->IsJoined(); });
    members[1]->JoinRoom("duel", kJoining);
    WaitFor([&] { return members[0]->Members().size() == 2; }, 60);

    std::vector<std::unique_ptr<Attacker>> attackers;
    if (p_isAttacked) {
        const RoomAttackers accounts{Await(Post(client, server, "/register", SignUpForm("flooder"))),
                                     Await(Post(client, server, "/register", SignUpForm("stalled")))};
        attackers = StartAttacks(
            server, p_isRoomsPortAttacked ? std::optional(quint16(QUrl(server.RoomsAddress()).port())) : std::nullopt,
            accounts);
        // Let the attacks take hold first.
        WaitFor([] { return false; }, 3);
    }
    const double residentBefore = server.ResidentMiB();
    double residentLargest = residentBefore;

    for (auto _ : p_state) {
        std::vector<double> turns;
        relayed.clear();
        int failures = 0;
        QByteArray payload(200, 'a');
        QTimer calls;
        int sent = 0;
        QObject::connect(&calls, &QTimer::timeout, [&] {
            for (const auto& member : members) {
                qToBigEndian(clock.nsecsElapsed(), payload.data());
                member->Send("RPC_MoveUnit", payload, Room::Audience::Others);
                ++sent;
            }
            residentLargest = std::max(residentLargest, server.ResidentMiB());
        });
        calls.start(50);
        const QByteArray tokens[] = {visitor, host};
        const char* names[] = {"visitor", "host"};
        for (int turn = 0; turn < 300; ++turn) {
            QElapsedTimer timer;
            timer.start();
            const int side = turn % 2;
            QNetworkReply* stored = Post(client, server, "/upload", upload, tokens[side], type);
            Await(stored);
            QNetworkReply* reported =
                Post(client, server, "/endturn",
                     QString("username=%1&mapID=%2&totalTurns=%3").arg(names[side], id).arg(turn + 2).toUtf8(),
                     tokens[side]);
            Await(reported);
            if (stored->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200 ||
                reported->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
                ++failures;
            turns.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        calls.stop();
        WaitFor([&] { return int(relayed.size()) >= sent; }, 5);
        p_state.counters["turn_p50_ms"] = Percentile(turns, 0.5);
        p_state.counters["turn_p99_ms"] = Percentile(turns, 0.99);
        p_state.counters["turns_refused"] = failures;
        p_state.counters["calls_lost"] = sent - int(relayed.size());
        p_state.counters["call_p99_ms"] = Percentile(relayed, 0.99);
    }
    p_state.counters["server_MiB_before"] = residentBefore;
    p_state.counters["server_MiB_largest"] = residentLargest;
    for (const auto& attacker : attackers)
        attacker->Stop();
    if (!attackers.empty()) {
        p_state.counters["huge_bodies"] = double(attackers[0]->count);
        p_state.counters["endless_heads"] = double(attackers[1]->count);
        p_state.counters["sign_ups_refused"] =
            double(attackers[2]->refused + attackers[3]->refused + attackers[4]->refused + attackers[5]->refused);
        p_state.counters["sign_ups_tried"] =
            double(attackers[2]->count + attackers[3]->count + attackers[4]->count + attackers[5]->count);
        p_state.counters["sign_ins_refused"] = double(attackers[6]->refused);
        p_state.counters["sign_ins_tried"] = double(attackers[6]->count);
        p_state.counters["guesses_waited"] = double(attackers[7]->refused);
        p_state.counters["guesses"] = double(attackers[7]->count);
        p_state.counters["guest_lines"] = double(attackers[8]->count);
        p_state.counters["stalled_calls"] = double(attackers[9]->count);
        p_state.counters["stalled_let_go"] = double(attackers[9]->refused);
        p_state.counters["silent_opened"] =
            double(attackers[10]->count + (p_isRoomsPortAttacked ? attackers[11]->count.load() : 0));
    }
    p_state.counters["server_MiB_after"] = server.ResidentMiB();
}

BENCHMARK_CAPTURE(PlayUnderAttack, Alone, false, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayUnderAttack, UnderAttack, true, true)->Iterations(1)->Unit(benchmark::kMillisecond);
// Without the silent connections to the rooms' port, which it does not yet close early.
BENCHMARK_CAPTURE(PlayUnderAttack, UnderAttackOnHttp, true, false)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
