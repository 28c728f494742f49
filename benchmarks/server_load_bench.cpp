#include "engine/built_in.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/stream/object_stream.h"
#include "online/turn_exchange.h"
#include "support/turn_server.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPairs = 32;
const QByteArray kBoundary = "loadboundary";

// Two players of one game, who take turns as fast as the server lets them: the upload, then the end of the turn.
struct Pair {
    QString server;
    QString id;
    QByteArray tokens[2];
    QByteArray upload;
    int onTurn = 0;
    int turn = 1;
    std::unique_ptr<QNetworkAccessManager> client = std::make_unique<QNetworkAccessManager>();
};

QNetworkReply* Post(Pair& p_pair, const QString& p_path, const QByteArray& p_body, const QByteArray& p_token,
                    const QByteArray& p_type = "application/x-www-form-urlencoded")
{
    QNetworkRequest request(QUrl(p_pair.server + p_path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, p_type);
    if (!p_token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + p_token);
    return p_pair.client->post(request, p_body);
}

QByteArray Await(QNetworkReply* p_reply)
{
    WaitFor([p_reply] { return p_reply->isFinished(); }, 120);
    p_reply->deleteLater();
    return p_reply->readAll();
}

QByteArray SignUp(Pair& p_pair, const QString& p_name)
{
    return Await(Post(p_pair, "/register",
                      QString("username=%1&password=%2&email=%1%40example.org&platform=Android")
                          .arg(p_name, TurnExchange::Sha256(p_name))
                          .toUtf8(),
                      {}));
}

// Hosts the game and has the second player join it.
void SetUp(Pair& p_pair, int p_index, GameData& p_game)
{
    p_pair.tokens[0] = SignUp(p_pair, QString("host%1").arg(p_index));
    p_pair.tokens[1] = SignUp(p_pair, QString("visitor%1").arg(p_index));
    p_pair.id = QString::fromLatin1(Await(
        Post(p_pair, "/host",
             QString("username=host%1&mapSize=1+x+1&mapName=Load&mapYear=1939&nation=Poland").arg(p_index).toUtf8(),
             p_pair.tokens[0])));
    p_game.map->ID = p_pair.id;
    p_game.map->IsOnlineGame = true;
    p_pair.upload = "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
                    p_pair.id.toLatin1() + ".sav\"\r\n\r\n" + StaticClass::ObjectToByteArray(p_game) + "\r\n--" +
                    kBoundary + "--\r\n";
    Await(Post(p_pair, "/upload", p_pair.upload, p_pair.tokens[0], "multipart/form-data; boundary=" + kBoundary));
    Await(Post(p_pair, "/join", QString("mapID=%1&username=visitor%2&nation=x").arg(p_pair.id).arg(p_index).toUtf8(),
               p_pair.tokens[1]));
    p_pair.onTurn = 1;
}

double Percentile(std::vector<double> p_values, double p_share)
{
    if (p_values.empty())
        return 0;
    std::ranges::sort(p_values);
    return p_values[std::min(p_values.size() - 1, size_t(p_share * double(p_values.size())))];
}

// A turn by mail is an upload of the whole game and the report of the turn; each pair plays its turns one after the
// other, and all the pairs at once.
void PlayTurnsByMail(benchmark::State& p_state, const char* p_scenario, bool p_isPostgres, int p_turns)
{
    std::unique_ptr<PostgresCluster> cluster;
    std::vector<std::unique_ptr<TurnServer>> servers;
    if (p_isPostgres) {
        cluster = std::make_unique<PostgresCluster>();
        if (cluster->Url().isEmpty()) {
            p_state.SkipWithError(qPrintable(cluster->Failure()));
            return;
        }
        servers.push_back(std::make_unique<TurnServer>(cluster->Url()));
        servers.push_back(std::make_unique<TurnServer>(cluster->Url()));
    } else {
        servers.push_back(std::make_unique<TurnServer>());
    }
    const auto game = GameData::Read(BuiltIn::Path(QString("scenarios/Standalone Scenarios/") + p_scenario));
    std::vector<Pair> pairs(kPairs);
    for (int i = 0; i < kPairs; ++i) {
        pairs[size_t(i)].server = QString("http://%1").arg(servers[size_t(i) % servers.size()]->Address());
        SetUp(pairs[size_t(i)], i, *game);
    }

    for (auto _ : p_state) {
        std::vector<double> latencies;
        // The clients sleep between replies, so that they leave the cores to the servers.
        QEventLoop allPlayed;
        QTimer::singleShot(std::chrono::minutes(10), &allPlayed, &QEventLoop::quit);
        int started = 0;
        int failures = 0;
        QElapsedTimer wall;
        wall.start();
        std::function<void(Pair&)> playTurn = [&](Pair& p_pair) {
            if (started >= p_turns)
                return;
            ++started;
            auto clock = std::make_shared<QElapsedTimer>();
            clock->start();
            QNetworkReply* upload = Post(p_pair, "/upload", p_pair.upload, p_pair.tokens[p_pair.onTurn],
                                         "multipart/form-data; boundary=" + kBoundary);
            QObject::connect(upload, &QNetworkReply::finished, upload, [&, upload, clock, pair = &p_pair] {
                upload->deleteLater();
                const QString name = QString(pair->onTurn == 0 ? "host%1" : "visitor%1").arg(pair - pairs.data());
                QNetworkReply* report =
                    Post(*pair, "/endturn",
                         QString("username=%1&mapID=%2&totalTurns=%3").arg(name, pair->id).arg(++pair->turn).toUtf8(),
                         pair->tokens[pair->onTurn]);
                QObject::connect(report, &QNetworkReply::finished, report, [&, report, clock, pair] {
                    report->deleteLater();
                    if (report->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
                        ++failures;
                    latencies.push_back(double(clock->nsecsElapsed()) / 1e6);
                    if (int(latencies.size()) >= p_turns)
                        allPlayed.quit();
                    pair->onTurn = 1 - pair->onTurn;
                    playTurn(*pair);
                });
            });
        };
        for (Pair& pair : pairs)
            playTurn(pair);
        allPlayed.exec();
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        p_state.SetIterationTime(seconds);
        p_state.counters["turns_per_s"] = double(latencies.size()) / seconds;
        p_state.counters["p50_ms"] = Percentile(latencies, 0.5);
        p_state.counters["p99_ms"] = Percentile(latencies, 0.99);
        p_state.counters["refused"] = failures;
        p_state.counters["game_kB"] = double(pairs.front().upload.size()) / 1024;
    }
}

BENCHMARK_CAPTURE(PlayTurnsByMail, SmallSQLite, "_Tutorial.sav", false, 12000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayTurnsByMail, SmallPostgresTwoProcesses, "_Tutorial.sav", true, 12000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayTurnsByMail, Europe1939SQLite, "Europe 1939.sav", false, 300)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayTurnsByMail, Europe1939PostgresTwoProcesses, "Europe 1939.sav", true, 300)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
