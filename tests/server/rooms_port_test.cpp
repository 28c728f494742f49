#include "online/room_connection.h"
#include "server/server_client.h"
#include "support/turn_server.h"

#include <QTcpSocket>

#include <array>

namespace {

TEST(RoomsPort, SilentConnectionsGoAfterTheirTimeAndAnAddressHoldsItsShareOfBothPorts)
{
    TurnServer server{{}, {"--connections-per-address", "6", "--handshake-seconds", "1"}};
    ASSERT_TRUE(server.IsListening());
    const QByteArray token = ServerClient(server.Port()).Register("alice");
    const QUrl rooms(server.RoomsAddress());

    // Six connections that never say a word take all that the address may hold.
    std::array<QTcpSocket, 6> silent;
    for (QTcpSocket& socket : silent) {
        socket.connectToHost(rooms.host(), quint16(rooms.port()));
        ASSERT_TRUE(socket.waitForConnected(5000));
    }
    WaitFor([] { return false; }, 0.2);
    QTcpSocket beyond;
    beyond.connectToHost(rooms.host(), quint16(rooms.port()));
    EXPECT_TRUE(WaitFor([&] { return beyond.state() == QAbstractSocket::UnconnectedState; }, 0.9))
        << "one more is closed at once";
    EXPECT_FALSE(ServerClient(server.Port()).Form("/search", {{"username", "alice"}}, token).IsSuccess())
        << "and so is one on the other port";

    // Their time for a handshake over, the silent ones go, and the address may come again.
    EXPECT_TRUE(WaitFor(
        [&] {
            return std::ranges::all_of(silent, [](const QTcpSocket& p_socket) {
                return p_socket.state() == QAbstractSocket::UnconnectedState;
            });
        },
        5));
    RoomConnection room(nullptr, false);
    room.Connect(rooms, token);
    EXPECT_TRUE(WaitFor([&] { return room.IsConnected(); }));
    EXPECT_TRUE(ServerClient(server.Port()).Form("/search", {{"username", "alice"}}, token).IsSuccess());
}

// A connection comes again from the port of one that was refused at once: it too has only its time to ask for the
// rooms.
TEST(RoomsPort, AConnectionFromTheSamePortAsARefusedOneIsStillTimed)
{
    TurnServer server{{}, {"--handshake-seconds", "1"}};
    ASSERT_TRUE(server.IsListening());
    const QUrl rooms(server.RoomsAddress());
    QTcpSocket refused;
    ASSERT_TRUE(refused.bind(QHostAddress::LocalHost, 0, QAbstractSocket::ReuseAddressHint));
    const quint16 port = refused.localPort();
    refused.connectToHost(rooms.host(), quint16(rooms.port()));
    ASSERT_TRUE(refused.waitForConnected(5000));
    refused.write("GET /rooms HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                  "Authorization: Bearer none\r\n\r\n");
    ASSERT_TRUE(WaitFor([&] { return refused.state() == QAbstractSocket::UnconnectedState; }, 5))
        << "a token of nobody's is let go";

    QTcpSocket silent;
    ASSERT_TRUE(silent.bind(QHostAddress::LocalHost, port, QAbstractSocket::ReuseAddressHint));
    silent.connectToHost(rooms.host(), quint16(rooms.port()));
    ASSERT_TRUE(silent.waitForConnected(5000));
    EXPECT_TRUE(WaitFor([&] { return silent.state() == QAbstractSocket::UnconnectedState; }, 4));
}

} // namespace
