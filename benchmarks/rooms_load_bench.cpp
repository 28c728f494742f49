#include "engine/built_in.h"
#include "model/game_data.h"
#include "model/stream/object_stream.h"
#include "online/handover.h"
#include "online/room_connection.h"
#include "online/turn_exchange.h"
#include "support/turn_server.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMembers = 4;
const QJsonObject kJoining{{"PlrPlgFrst", false}, {"PlrRdy", false}, {"PlyrCtry", "None"}, {"PlyrNme", "None"}};

QByteArray SignUp(QNetworkAccessManager& p_client, const TurnServer& p_server, const QString& p_name)
{
    QNetworkRequest request(QUrl(QString("http://%1/register").arg(p_server.Address())));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply =
        p_client.post(request, QString("username=%1&password=%2&email=%1%40example.org&platform=Android")
                                   .arg(p_name, TurnExchange::Sha256(p_name))
                                   .toUtf8());
    WaitFor([reply] { return reply->isFinished(); }, 120);
    reply->deleteLater();
    return reply->readAll();
}

double Percentile(std::vector<double> p_values, double p_share)
{
    if (p_values.empty())
        return 0;
    std::ranges::sort(p_values);
    return p_values[std::min(p_values.size() - 1, size_t(p_share * double(p_values.size())))];
}

// Rooms of four on one server process, each member sending action-sized calls to the others every so many
// milliseconds (none: as fast as it can) for the given number of rounds. A call carries the moment it was sent.
void RelayCalls(benchmark::State& p_state, int p_rooms, int p_pauseMilliseconds, int p_rounds)
{
    TurnServer server;
    QNetworkAccessManager client;
    std::vector<std::unique_ptr<RoomConnection>> members;
    QElapsedTimer clock;
    clock.start();
    std::vector<double> latencies;
    for (int room = 0; room < p_rooms; ++room)
        for (int seat = 0; seat < kMembers; ++seat) {
            auto member = std::make_unique<RoomConnection>();
            QObject::connect(member.get(), &Room::MessageReceived, [&](const QString&, const QByteArray& p_payload) {
                const qint64 sent = qFromBigEndian<qint64>(p_payload.constData());
                latencies.push_back(double(clock.nsecsElapsed() - sent) / 1e6);
            });
            member->Connect(QUrl(server.RoomsAddress()), SignUp(client, server, QString("m%1x%2").arg(room).arg(seat)));
            members.push_back(std::move(member));
        }
    WaitFor([&] { return std::ranges::all_of(members, [](const auto& p_member) { return p_member->IsConnected(); }); },
            120);
    for (int room = 0; room < p_rooms; ++room) {
        members[size_t(room * kMembers)]->CreateRoom(QString("room%1").arg(room), kMembers, {}, {}, kJoining);
        WaitFor([&] { return members[size_t(room * kMembers)]->IsJoined(); });
        for (int seat = 1; seat < kMembers; ++seat)
            members[size_t(room * kMembers + seat)]->JoinRoom(QString("room%1").arg(room), kJoining);
    }
    WaitFor(
        [&] {
            return std::ranges::all_of(
                members, [](const auto& p_member) { return p_member->Members().size() == size_t(kMembers); });
        },
        120);

    for (auto _ : p_state) {
        latencies.clear();
        const size_t expected = members.size() * size_t(p_rounds) * (kMembers - 1);
        QElapsedTimer wall;
        wall.start();
        QByteArray payload(200, 'a');
        // Paced members do not all send at one moment: each round is spread over its pause, a slice a millisecond.
        size_t next = 0;
        QTimer pace;
        pace.setInterval(1);
        const size_t total = members.size() * size_t(p_rounds);
        const size_t perTick =
            p_pauseMilliseconds > 0 ? std::max<size_t>(1, members.size() / size_t(p_pauseMilliseconds)) : total;
        auto send = [&] {
            for (size_t i = 0; i < perTick && next < total; ++i, ++next) {
                qToBigEndian(clock.nsecsElapsed(), payload.data());
                members[next % members.size()]->Send("RPC_MoveUnit", payload, Room::Audience::Others);
            }
            if (next >= total)
                pace.stop();
        };
        QObject::connect(&pace, &QTimer::timeout, send);
        if (p_pauseMilliseconds > 0)
            pace.start();
        else
            send();
        WaitFor([&] { return latencies.size() >= expected; }, 600);
        pace.stop();
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        p_state.SetIterationTime(seconds);
        p_state.counters["delivered"] = double(latencies.size());
        p_state.counters["lost"] = double(expected) - double(latencies.size());
        p_state.counters["messages_per_s"] = double(latencies.size()) / seconds;
        p_state.counters["p50_ms"] = Percentile(latencies, 0.5);
        p_state.counters["p99_ms"] = Percentile(latencies, 0.99);
    }
}

// A player's pace: a call every half second from each of 800 members.
BENCHMARK_CAPTURE(RelayCalls, Paced200Rooms, 200, 500, 10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Faster: every 20 ms.
BENCHMARK_CAPTURE(RelayCalls, Fast200Rooms, 200, 20, 50)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// Flat out.
BENCHMARK_CAPTURE(RelayCalls, Flood200Rooms, 200, 0, 20)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The host hands "Europe 1939" to the three others of its room: packing the game, relaying its pieces, and each
// member's reading of the whole. The room's own pause between pieces comes on top: two seconds a piece.
void HandOverEurope1939(benchmark::State& p_state)
{
    TurnServer server;
    QNetworkAccessManager client;
    std::vector<std::unique_ptr<RoomConnection>> members;
    std::vector<QByteArray> received(kMembers);
    std::vector<int> pieces(kMembers);
    for (int seat = 0; seat < kMembers; ++seat) {
        auto member = std::make_unique<RoomConnection>();
        QObject::connect(member.get(), &Room::MessageReceived, [&, seat](const QString&, const QByteArray& p_payload) {
            received[size_t(seat)] += Handover::ReadPiece(p_payload).bytes;
            ++pieces[size_t(seat)];
        });
        member->Connect(QUrl(server.RoomsAddress()), SignUp(client, server, QString("europe%1").arg(seat)));
        members.push_back(std::move(member));
    }
    WaitFor([&] { return std::ranges::all_of(members, [](const auto& p_member) { return p_member->IsConnected(); }); },
            120);
    members[0]->CreateRoom("europe", kMembers, {}, {}, kJoining);
    WaitFor([&] { return members[0]->IsJoined(); });
    for (int seat = 1; seat < kMembers; ++seat)
        members[size_t(seat)]->JoinRoom("europe", kJoining);
    WaitFor([&] { return members[0]->Members().size() == size_t(kMembers); }, 120);
    const auto game = GameData::Read(BuiltIn::Path("scenarios/Standalone Scenarios/Europe 1939.sav"));

    for (auto _ : p_state) {
        std::ranges::fill(received, QByteArray());
        std::ranges::fill(pieces, 0);
        QElapsedTimer timer;
        timer.start();
        const std::vector<QByteArray> cut = Handover::CutIntoPieces(StaticClass::ConvertObjectToByteArray(*game));
        const double packed = double(timer.nsecsElapsed()) / 1e6;
        for (size_t k = 0; k < cut.size(); ++k)
            members[0]->Send("RPC_SendAll", Handover::PieceMessage(cut[k], k + 1 == cut.size()),
                             Room::Audience::Others);
        WaitFor([&] { return pieces[kMembers - 1] == int(cut.size()) && pieces[1] == int(cut.size()); }, 120);
        const double relayed = double(timer.nsecsElapsed()) / 1e6 - packed;
        qsizetype bytes = 0;
        for (const QByteArray& piece : cut)
            bytes += piece.size();
        Handover::ReadGame(received[1]);
        const double read = double(timer.nsecsElapsed()) / 1e6 - packed - relayed;
        p_state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        p_state.counters["pieces"] = double(cut.size());
        p_state.counters["kib"] = double(bytes) / 1024;
        p_state.counters["pack_ms"] = packed;
        p_state.counters["relay_ms"] = relayed;
        p_state.counters["read_ms"] = read;
        p_state.counters["with_pauses_s"] =
            double(cut.size()) * Handover::kPieceInterval + double(timer.nsecsElapsed()) / 1e9;
    }
}
BENCHMARK(HandOverEurope1939)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
