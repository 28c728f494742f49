/*
 * Measures the relay server under many rooms, and the hand-over of one large game within a single
 * room. RelayCalls signs up the members and shares the rooms among threads; each thread connects
 * its members, fills its rooms and idles until the main thread raises the round number. Atomics
 * signal between the threads, while the pace and the latencies are plain fields whose use depends
 * on the order of those signals. Every call carries its sending time from one shared clock, so the
 * receiver can work out the delay. HandOverEurope1939 keeps its four members on one thread.
 */
#include "engine/built_in.h"
#include "model/game_data.h"
#include "model/stream/object_stream.h"
#include "online/handover.h"
#include "online/room_connection.h"
#include "online/turn_exchange.h"
#include "support/turn_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <functional>

namespace {

// Also the stride through the tokens and members: every four in a row make one room, so their
// number must be a multiple of four.
constexpr int kMembers = 4;
const QJsonObject kJoining{{"PlrPlgFrst", false}, {"PlrRdy", false}, {"PlyrCtry", "None"}, {"PlyrNme", "None"}};

QByteArray SignUp(QNetworkAccessManager& p_client, const TurnServer& p_server, const QString& p_name)
{
    QNetworkRequest request(QUrl(QString("http://%1/register").arg(p_server.Address())));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // The two-argument form of arg fills the two lowest markers, %1 and %2, and leaves %40 alone,
    // which is the encoded at sign.
    QNetworkReply* reply =
        p_client.post(request, QString("username=%1&password=%2&email=%1%40example.org&platform=Android")
                                   .arg(p_name, TurnExchange::Sha256(p_name))
                                   .toUtf8());
    WaitFor([reply] { return reply->isFinished(); }, 120);
    // The deletion waits for the event loop, so the body can still be read on the next line.
    // Callers pass that body to Connect as the member's token.
    reply->deleteLater();
    return reply->readAll();
}

// Takes the values by copy, since it sorts them. The position is the share of the count, rounded
// down: 0.5 of 10 values is index 5, the sixth smallest. A share of 1 would point past the end and
// is held to the last value; no values give 0.
double Percentile(std::vector<double> p_values, double p_share)
{
    if (p_values.empty())
        return 0;
    std::ranges::sort(p_values);
    return p_values[std::min(p_values.size() - 1, size_t(p_share * double(p_values.size())))];
}

// The processor time that a process has taken so far, as the system counts it.
double CpuSeconds(qint64 p_pid)
{
    QFile file(QString("/proc/%1/stat").arg(p_pid));
    // A process that has ended has no such file, and its time then reads as 0.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    // The fields after the program's name, which is in brackets and may hold spaces: user time is the 12th of them.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // The program's name is cut off with its bracket and the space after it, so the state is field
    // 0, user time field 11 and system time field 12; thirteen fields are needed.
    if (fields.size() < 13)
        return 0;
    // The system counts in ticks: at 100 ticks a second, 250 ticks are 2.5 seconds.
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// Runs this thread's events until the condition holds or the real seconds are over.
bool SpinUntil(const std::function<bool()>& p_condition, double p_seconds = 120)
{
    return PumpEventsUntil(p_condition, p_seconds);
}

// A share of the rooms, whose members are devices of their own: their connections live on a thread of their own, so
// that what is measured is the relay and not one client's loop over hundreds of sockets. Each round, every member
// sends action-sized calls to the others of its room every so many milliseconds (none: as fast as it can); a call
// carries the moment it was sent.
class RoomsOnAThread {
public:
    RoomsOnAThread(const TurnServer& p_server, std::vector<QByteArray> p_tokens, int p_firstRoom,
                   const QElapsedTimer& p_clock)
        : _clock(p_clock)
    {
        // The thread gets its own copies of the address and the tokens, but uses this object and
        // the caller's clock in place, so the clock must outlive the object. Starting in the
        // constructor's body means that all the fields below are already initialised.
        _thread.reset(QThread::create([this, address = QUrl(p_server.RoomsAddress()), tokens = std::move(p_tokens),
                                       p_firstRoom] { Run(address, tokens, p_firstRoom); }));
        _thread->start();
    }
    ~RoomsOnAThread()
    {
        // The flag ends the idle loop or the wait of a round; the fields may go only after the
        // thread has finished with them.
        _isOver = true;
        _thread->wait();
    }

    // Becomes true after a failed set-up too, so that nobody waits for ever; ask IsFailed
    // afterwards.
    bool IsReady() const { return _isReady; }
    bool IsFailed() const { return _isFailed; }
    // One round at this pace: done once every call has come or the time is up.
    void StartRound(int p_pauseMilliseconds, int p_rounds)
    {
        // The pace is written before the atomic round number rises, and the thread reads it after
        // seeing the new number, so these two need no lock. Start the next round only when the
        // last is done, for the thread compares numbers and would play two quick raises as one
        // round.
        _pause = p_pauseMilliseconds;
        _rounds = p_rounds;
        // Cleared before the number rises: the other way round, a short round could finish first
        // and have its mark wiped out.
        _isDone = false;
        ++_round;
    }
    bool IsDone() const { return _isDone; }
    // Refers to the vector that the thread fills, so read it after IsDone and before the next
    // StartRound.
    const std::vector<double>& Latencies() const { return _latencies; }
    size_t Expected() const { return _expected; }

private:
    void Run(const QUrl& p_address, const std::vector<QByteArray>& p_tokens, int p_firstRoom)
    {
        std::vector<std::unique_ptr<RoomConnection>> members;
        for (const QByteArray& token : p_tokens) {
            // Made here and not in the constructor, because a Qt object belongs to the thread that
            // creates it and its events run there.
            auto member = std::make_unique<RoomConnection>(nullptr, false);
            QObject::connect(member.get(), &Room::MessageReceived, [this](const QString&, const QByteArray& p_payload) {
                // The first eight bytes are the sending time on the same clock: sent at 5,000,000
                // ns and received at 8,500,000 ns is 3.5 ms.
                _latencies.push_back(double(_clock.nsecsElapsed() - qFromBigEndian<qint64>(p_payload.constData())) /
                                     1e6);
            });
            member->Connect(p_address, token);
            members.push_back(std::move(member));
        }
        const auto all = [&](const auto& p_test) { return std::ranges::all_of(members, p_test); };
        bool isSetUp = SpinUntil([&] { return all([](const auto& p_member) { return p_member->IsConnected(); }); });
        for (size_t first = 0; isSetUp && first < members.size(); first += kMembers) {
            // Numbered across all threads, so no two threads use one name: with a first room of
            // 50, the members from index 8 on get room52.
            const QString name = QString("room%1").arg(p_firstRoom + int(first / kMembers));
            members[first]->CreateRoom(name, kMembers, {}, {}, kJoining);
            // The room has to exist before the others ask to join it, so its creator must be in
            // first.
            isSetUp = SpinUntil([&] { return members[first]->IsJoined(); });
            for (size_t seat = 1; seat < kMembers; ++seat)
                members[first + seat]->JoinRoom(name, kJoining);
        }
        // Every member must see all four in its own list; from then on a call to the others has
        // three receivers.
        isSetUp = isSetUp && SpinUntil([&] {
                      return all([](const auto& p_member) { return p_member->Members().size() == size_t(kMembers); });
                  });
        // Set before _isReady, because the main thread looks at the failure once it has seen the
        // thread ready.
        _isFailed = !isSetUp;
        _isReady = true;
        for (int played = 0; !_isOver;) {
            // No new round yet: events are still handled, for up to 5 ms at a time, so the
            // connections stay served and the end is noticed soon.
            if (_round == played) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                continue;
            }
            played = _round;
            PlayRound(members);
            _isDone = true;
        }
    }

    void PlayRound(const std::vector<std::unique_ptr<RoomConnection>>& p_members)
    {
        _latencies.clear();
        const size_t total = p_members.size() * size_t(_rounds);
        // Each call reaches the three others of its room: 200 members with 10 calls each make
        // 2,000 calls and 6,000 deliveries.
        _expected = total * (kMembers - 1);
        QByteArray payload(200, 'a');
        // Paced members do not all send at one moment: each round is spread over its pause, and each millisecond
        // sends what is due by then.
        size_t next = 0;
        QTimer pace;
        pace.setInterval(1);
        QElapsedTimer since;
        since.start();
        // With 200 members and a pause of 500 ms this is 0.4 calls a millisecond.
        const double perMillisecond = _pause > 0 ? double(p_members.size()) / _pause : 0;
        auto send = [&] {
            // The one added lets the first call go at once: at 0.4 a millisecond, 5 are due after
            // 10 ms. The total is the upper limit, and without a pause everything is due
            // immediately.
            const size_t due =
                _pause > 0 ? std::min(total, size_t(double(since.nsecsElapsed()) / 1e6 * perMillisecond) + 1) : total;
            // The position is kept between ticks, so a late tick sends all that has fallen due
            // meanwhile.
            for (; next < due; ++next) {
                // Stamped anew for every call, right before it is sent; the rest of the 200 bytes
                // stays as filler.
                qToBigEndian(_clock.nsecsElapsed(), payload.data());
                // The modulo goes round the members, so each sends its first call before anyone
                // sends a second.
                p_members[next % p_members.size()]->Send("RPC_MoveUnit", payload, Room::Audience::Others);
            }
            if (next >= total)
                pace.stop();
        };
        QObject::connect(&pace, &QTimer::timeout, send);
        if (_pause > 0)
            pace.start();
        else
            send();
        // Missing calls end the wait after 600 seconds, less than the 700 that RelayCalls allows,
        // so the thread gives up first and the shortfall can be counted.
        SpinUntil([&] { return _latencies.size() >= _expected || _isOver; }, 600);
    }

    const QElapsedTimer& _clock;
    std::unique_ptr<QThread> _thread;
    // The signals between the two threads: the main thread sets _isOver and raises _round, the
    // worker sets _isReady and _isFailed, and _isDone is cleared by the one and set by the other.
    std::atomic<bool> _isReady{false}, _isFailed{false}, _isDone{false}, _isOver{false};
    std::atomic<int> _round{0};
    int _pause = 0;
    int _rounds = 0;
    size_t _expected = 0;
    std::vector<double> _latencies;
};

constexpr int kClientThreads = 4;

void RelayCalls(benchmark::State& p_state, int p_rooms, int p_pauseMilliseconds, int p_rounds)
{
    // Server and clock are declared before the threads, so they are destroyed after the threads
    // have been joined.
    TurnServer server;
    QNetworkAccessManager client;
    QElapsedTimer clock;
    clock.start();
    // Read once here, before the threads share it.
    TurnExchange::Tls();
    std::vector<std::unique_ptr<RoomsOnAThread>> threads;
    // Rounded up, so that no room is left over: 200 rooms give 50 a thread, and 10 rooms would
    // give 3, 3, 3 and 1.
    const int roomsPerThread = (p_rooms + kClientThreads - 1) / kClientThreads;
    for (int first = 0; first < p_rooms; first += roomsPerThread) {
        std::vector<QByteArray> tokens;
        for (int room = first; room < std::min(p_rooms, first + roomsPerThread); ++room)
            for (int seat = 0; seat < kMembers; ++seat)
                tokens.push_back(SignUp(client, server, QString("m%1x%2").arg(room).arg(seat)));
        threads.push_back(std::make_unique<RoomsOnAThread>(server, std::move(tokens), first, clock));
    }
    const auto allOf = [&](bool (RoomsOnAThread::*p_test)() const) {
        return std::ranges::all_of(threads, [&](const auto& p_thread) { return ((*p_thread).*p_test)(); });
    };
    WaitFor([&] { return allOf(&RoomsOnAThread::IsReady); }, 300);
    if (!allOf(&RoomsOnAThread::IsReady) || std::ranges::any_of(threads, &RoomsOnAThread::IsFailed)) {
        p_state.SkipWithError("the rooms did not fill");
        return;
    }

    for (auto _ : p_state) {
        QElapsedTimer wall;
        wall.start();
        // Processor time is a running total, so the round's share is the difference between two
        // readings.
        const double cpuBefore = CpuSeconds(server.Pid());
        for (const auto& thread : threads)
            thread->StartRound(p_pauseMilliseconds, p_rounds);
        WaitFor([&] { return allOf(&RoomsOnAThread::IsDone); }, 700);
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        p_state.counters["server_cpu_ms"] = (CpuSeconds(server.Pid()) - cpuBefore) * 1000;
        std::vector<double> latencies;
        double expected = 0;
        for (const auto& thread : threads) {
            // The vectors are copied here, after the wait for all threads, when no round is
            // filling them.
            latencies.insert(latencies.end(), thread->Latencies().begin(), thread->Latencies().end());
            expected += double(thread->Expected());
        }
        // The work happens on other threads and in the server, so the measured wall time is
        // reported by hand, as UseManualTime expects.
        p_state.SetIterationTime(seconds);
        p_state.counters["delivered"] = double(latencies.size());
        // At 200 rooms and 10 calls a member, 24,000 deliveries are expected; whatever had not
        // come when the round ended counts as lost.
        p_state.counters["lost"] = expected - double(latencies.size());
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
        // The seat is captured by value, as the loop's variable changes and ends while the handler
        // lives on.
        QObject::connect(member.get(), &Room::MessageReceived, [&, seat](const QString&, const QByteArray& p_payload) {
            // Pieces are joined in the order in which they come.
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
    // The scenario is read from its file once, outside the time.
    const auto game = GameData::Read(BuiltIn::Path("scenarios/Standalone Scenarios/Europe 1939.sav"));

    for (auto _ : p_state) {
        // Emptied for each iteration, or the new pieces would be added to the last game. Seat 0
        // stays empty, because it is the sender.
        std::ranges::fill(received, QByteArray());
        std::ranges::fill(pieces, 0);
        QElapsedTimer timer;
        timer.start();
        const std::vector<QByteArray> cut = Handover::CutIntoPieces(StaticClass::ConvertObjectToByteArray(*game));
        const double packed = double(timer.nsecsElapsed()) / 1e6;
        // The last piece alone is sent with the flag true.
        for (size_t k = 0; k < cut.size(); ++k)
            members[0]->Send("RPC_SendAll", Handover::PieceMessage(cut[k], k + 1 == cut.size()),
                             Room::Audience::Others);
        // Seats 1 and 3 stand for the receivers; the wait ends once both have every piece.
        WaitFor([&] { return pieces[kMembers - 1] == int(cut.size()) && pieces[1] == int(cut.size()); }, 120);
        // The timer runs on through all three steps, so each step is the reading less the steps
        // before it.
        const double relayed = double(timer.nsecsElapsed()) / 1e6 - packed;
        qsizetype bytes = 0;
        for (const QByteArray& piece : cut)
            bytes += piece.size();
        // One member's reading is timed, since real members would read on their own devices at the
        // same time.
        Handover::ReadGame(received[1]);
        const double read = double(timer.nsecsElapsed()) / 1e6 - packed - relayed;
        p_state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        p_state.counters["pieces"] = double(cut.size());
        p_state.counters["kib"] = double(bytes) / 1024;
        p_state.counters["pack_ms"] = packed;
        p_state.counters["relay_ms"] = relayed;
        p_state.counters["read_ms"] = read;
        // The pauses are worked out, not waited for: at two seconds a piece, 5 pieces would add 10
        // seconds to the measured time.
        p_state.counters["with_pauses_s"] =
            double(cut.size()) * Handover::kPieceInterval + double(timer.nsecsElapsed()) / 1e9;
    }
}
BENCHMARK(HandOverEurope1939)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
