#include "server/server_client.h"
#include "support/turn_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Whatever a peer wants to send, byte by byte if it likes, from an address of the loopback of its own.
class RawConnection {
public:
    explicit RawConnection(quint16 p_port, const QString& p_from = "127.0.0.1")
    {
        _socket.bind(QHostAddress(p_from));
        _socket.connectToHost(QHostAddress::LocalHost, p_port);
        _socket.waitForConnected(5000);
    }

    bool IsOpen() const { return _socket.state() == QAbstractSocket::ConnectedState; }
    void Send(const QByteArray& p_bytes)
    {
        _socket.write(p_bytes);
        _socket.waitForBytesWritten(5000);
    }
    // All that has come back so far, waiting at most this long for more.
    QByteArray Received(int p_milliseconds = 0)
    {
        if (p_milliseconds > 0 && IsOpen())
            _socket.waitForReadyRead(p_milliseconds);
        _received += _socket.readAll();
        return _received;
    }
    // Whether the server closed the connection within the time.
    bool IsClosedWithin(int p_milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (IsOpen() && timer.elapsed() < p_milliseconds) {
            _socket.waitForReadyRead(50);
            _received += _socket.readAll();
        }
        return !IsOpen();
    }
    QTcpSocket& Socket() { return _socket; }

private:
    QTcpSocket _socket;
    QByteArray _received;
};

QByteArray Head(const QByteArray& p_path, qint64 p_length, const QByteArray& p_extra = {})
{
    return "POST " + p_path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           p_extra + "Content-Length: " + QByteArray::number(p_length) + "\r\n\r\n";
}

// Sends junk as long as the server takes it, up to the bytes given, and answers the largest resident size seen.
double Flood(TurnServer& p_server, RawConnection& p_connection, qint64 p_bytes)
{
    const QByteArray chunk(1 << 20, 'a');
    double largest = p_server.ResidentMiB();
    for (qint64 sent = 0; sent < p_bytes && p_connection.IsOpen(); sent += chunk.size()) {
        p_connection.Socket().write(chunk);
        while (p_connection.Socket().bytesToWrite() > 0 && p_connection.IsOpen())
            if (!p_connection.Socket().waitForBytesWritten(3000))
                break;
        if (p_connection.Socket().bytesToWrite() > 0)
            break;
        p_connection.Received();
        if (sent % (16 << 20) == 0)
            largest = std::max(largest, p_server.ResidentMiB());
    }
    return std::max(largest, p_server.ResidentMiB());
}

constexpr double kLargestGrowthMiB = 64;

// Lowers this process's soft limit on open files to the common 1,024 while it lasts, as the programs that it starts
// inherit it.
class CommonFileLimit {
public:
    CommonFileLimit()
    {
        getrlimit(RLIMIT_NOFILE, &_kept);
        rlimit lowered = _kept;
        lowered.rlim_cur = std::min<rlim_t>(_kept.rlim_cur, 1024);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~CommonFileLimit() { setrlimit(RLIMIT_NOFILE, &_kept); }
    CommonFileLimit(const CommonFileLimit&) = delete;
    CommonFileLimit& operator=(const CommonFileLimit&) = delete;

private:
    rlimit _kept{};
};

} // namespace

// A body longer than its route takes and a head that never ends are refused as they come, and the server's memory
// stays where it was.
TEST(HttpGuard, ALongBodyOrHeadIsRefusedBeforeItIsRead)
{
    TurnServer server;
    ASSERT_TRUE(server.IsListening());
    const double before = server.ResidentMiB();
    struct Attack {
        const char* what;
        QByteArray head;
        QByteArray status;
    };
    const Attack attacks[] = {
        {"a gibibyte to sign in", Head("/login", qint64(1) << 30), "HTTP/1.1 413"},
        {"a gibibyte to upload, signed out", Head("/upload", qint64(1) << 30), "HTTP/1.1 413"},
        {"a header that never ends", "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Endless: ", "HTTP/1.1 431"},
        {"a body of no stated length", "POST /login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 411"},
        {"a line that ends in LF alone", "POST /login HTTP/1.1\nContent-Length: 1000000000\n\n", "HTTP/1.1 400"},
    };
    for (const Attack& attack : attacks) {
        RawConnection connection(server.Port());
        connection.Send(attack.head);
        const double largest = Flood(server, connection, qint64(512) << 20);
        EXPECT_TRUE(connection.Received(2000).startsWith(attack.status))
            << attack.what << ": " << connection.Received().left(40).constData();
        EXPECT_LT(largest - before, kLargestGrowthMiB) << attack.what;
        EXPECT_TRUE(connection.IsClosedWithin(5000)) << attack.what;
        EXPECT_LT(server.ResidentMiB() - before, kLargestGrowthMiB) << attack.what << ", after";
    }
    // A signed-in player's upload beyond the largest is refused by its length as well.
    const ServerClient client(server.Port());
    const QByteArray token = client.Register("alice");
    RawConnection upload(server.Port());
    upload.Send(Head("/upload", qint64(1) << 30, "Authorization: Bearer " + token + "\r\n"));
    EXPECT_TRUE(upload.Received(2000).startsWith("HTTP/1.1 413"));
    EXPECT_TRUE(client.Form("/search", {{"username", "alice"}}, token).IsSuccess()) << "the server still serves";
}

// What the guard lets through reaches the routes whole, however it is cut into pieces: byte by byte, or two requests
// in one write.
TEST(HttpGuard, RequestsInPiecesOrInOneWriteAreAnsweredInTurn)
{
    TurnServer server;
    ASSERT_TRUE(server.IsListening());
    const ServerClient client(server.Port());
    const QByteArray token = client.Register("alice");
    const QByteArray body = "username=alice";
    const QByteArray request = Head("/search", body.size(), "Authorization: Bearer " + token + "\r\n") + body;

    RawConnection trickled(server.Port());
    for (const char byte : request)
        trickled.Send(QByteArray(1, byte));
    EXPECT_TRUE(trickled.Received(3000).startsWith("HTTP/1.1 200")) << trickled.Received().constData();

    RawConnection both(server.Port());
    both.Send(request + request);
    QElapsedTimer timer;
    timer.start();
    while (both.Received(100).count("HTTP/1.1 200") < 2 && timer.elapsed() < 5000) {
    }
    EXPECT_EQ(both.Received().count("HTTP/1.1 200"), 2) << both.Received().constData();
}

// A connection that says nothing, or sends its head too slowly, is closed; one address holds only its share of
// connections, and the others are served meanwhile; the process may open as many files as the system lets it.
TEST(HttpGuard, SilentSlowAndCrowdingConnectionsGive)
{
    // The server starts under the common soft limit on open files, whatever this machine's is.
    auto commonLimit = std::make_unique<CommonFileLimit>();
    TurnServer server({}, {"--http-idle-seconds", "1", "--handshake-seconds", "2", "--connections-per-address", "8"});
    commonLimit.reset();
    ASSERT_TRUE(server.IsListening());
    const ServerClient client(server.Port());
    ASSERT_TRUE(TurnExchange::IsToken(client.Register("alice")));

    RawConnection silent(server.Port(), "127.0.0.2");
    EXPECT_TRUE(silent.IsClosedWithin(4000)) << "a silent connection";
    RawConnection slow(server.Port(), "127.0.0.2");
    QElapsedTimer timer;
    timer.start();
    for (const char byte : Head("/login", 10)) {
        if (!slow.IsOpen())
            break;
        slow.Send(QByteArray(1, byte));
        QThread::msleep(200);
    }
    EXPECT_FALSE(slow.IsOpen()) << "a head of a byte each 200 ms";
    EXPECT_LT(timer.elapsed(), 4000);

    std::vector<std::unique_ptr<RawConnection>> crowd;
    const int openBefore = server.OpenFiles();
    for (int i = 0; i < 200; ++i)
        crowd.push_back(std::make_unique<RawConnection>(server.Port(), "127.0.0.3"));
    // The server closes those beyond the share at once.
    WaitFor([] { return false; }, 0.3);
    int open = 0;
    for (const auto& connection : crowd)
        open += connection->IsClosedWithin(10) ? 0 : 1;
    EXPECT_EQ(open, 8);
    EXPECT_LT(server.OpenFiles() - openBefore, 20);
    EXPECT_TRUE(TurnExchange::IsToken(client.Login("alice"))) << "another address is served";
    crowd.clear();
    EXPECT_TRUE(WaitFor(
        [&] {
            RawConnection again(server.Port(), "127.0.0.3");
            return !again.IsClosedWithin(100);
        },
        5))
        << "connections closed give their places back";

    QFile limits(QString("/proc/%1/limits").arg(server.Pid()));
    ASSERT_TRUE(limits.open(QIODevice::ReadOnly));
    for (const QByteArray& line : limits.readAll().split('\n'))
        if (line.startsWith("Max open files")) {
            const QList<QByteArray> words = line.simplified().split(' ');
            EXPECT_EQ(words.at(3), words.at(4)) << line.constData();
        }
}
