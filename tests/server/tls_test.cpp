/*
 * Checks how TurnExchange reads a typed server name, and that a server given a certificate answers
 * over TLS alone. The two address tests run tables of inputs and expected results and need no
 * server. The last test has the openssl program make a short-lived certificate, starts a
 * TurnServer with it, and then meets that server as two silent sockets, as a plain http client and
 * as a client that trusts the certificate.
 */
#include "server/server_client.h"
#include "support/turn_server.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

TEST(TurnServerAddress, IsPlainHttpOnlyOnThisMachineOrWhenAskedFor)
{
    const struct {
        const char* setting;
        const char* address;
    } cases[] = {
        {"", "http://localhost:5000/"},
        {"localhost", "http://localhost:5000/"},
        {"127.0.0.1:6000", "http://127.0.0.1:6000/"},
        {"play.example.org", "https://play.example.org:5000/"},
        {"play.example.org:443", "https://play.example.org:443/"},
        {"http://play.example.org:8080", "http://play.example.org:8080/"},
        {"https://play.example.org/", "https://play.example.org:5000/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TurnExchange::BaseAddress(c.setting), c.address) << c.setting;
}

// What is kept is tidied first: outer spaces and a final slash go, letters become small, and a
// port loses its leading zeros, so ":05000" is kept as ":5000". A refusal must be a null string,
// since an empty one that is not null fails the check. Port 65536 is one past the highest that
// exists.
TEST(TurnServerAddress, IsKeptOnlyWhenItNamesAServer)
{
    const struct {
        const char* typed;
        const char* kept; // Null: refused.
    } cases[] = {
        {" Play.Example.org ", "play.example.org"},
        {"play.example.org:6000/", "play.example.org:6000"},
        {"HTTP://192.168.1.20:05000", "http://192.168.1.20:5000"},
        {"https://[::1]:7000", "https://[::1]:7000"},
        {"localhost", "localhost"},
        {"", nullptr},
        {"play example.org", nullptr},
        {"play.example.org:0", nullptr},
        {"play.example.org:65536", nullptr},
        {"play.example.org:", nullptr},
        {"ftp://play.example.org", nullptr},
        {"play.example.org/games", nullptr},
        {"user@play.example.org", nullptr},
        {"play.example.org?x=1", nullptr},
        {"-play.example.org", nullptr},
        {"play..example.org", nullptr},
        {"300.1.1.1", nullptr},
        {"[not:an:address]", nullptr},
        {"http://", nullptr},
    };
    for (const auto& c : cases) {
        const QString kept = TurnExchange::CheckServer(c.typed);
        if (c.kept)
            EXPECT_EQ(kept, c.kept) << c.typed;
        else
            EXPECT_TRUE(kept.isNull()) << c.typed << " was kept as " << qPrintable(kept);
    }
}

// With a certificate the server speaks TLS alone, lets go of connections that never begin their handshake, and a
// client that trusts it signs in.
TEST(TurnServerTls, SpeaksOnlyTlsWithACertificate)
{
    // Declared before the server, so the folder with the key and certificate is deleted after the
    // server is gone.
    QTemporaryDir folder;
    const QString certificate = folder.filePath("certificate.pem");
    const QString key = folder.filePath("key.pem");
    QProcess openssl;
    // The client below connects to a bare IP address and checks the certificate against it, hence
    // the subjectAltName entry for 127.0.0.1. With -nodes the key is stored without a passphrase.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate,
                              "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    // The wait also fails when the program cannot be started, so a machine without openssl skips
    // the test instead of failing it.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        GTEST_SKIP() << "openssl cannot make a certificate here";

    TurnServer server({}, {"--certificate", certificate, "--key", key, "--handshake-seconds", "1"});
    ASSERT_TRUE(server.IsListening());
    // A connection that never begins its handshake goes after the handshake's time, on either port.
    std::array<QTcpSocket, 2> silent;
    silent[0].connectToHost(QHostAddress::LocalHost, server.Port());
    silent[1].connectToHost(QHostAddress::LocalHost, quint16(QUrl(server.RoomsAddress()).port()));
    for (QTcpSocket& socket : silent)
        ASSERT_TRUE(socket.waitForConnected(2000));
    // Both sockets were seen connected just above, so the unconnected state here means that they
    // were dropped, not that they never got through.
    EXPECT_TRUE(WaitFor(
        [&] {
            return std::ranges::all_of(silent, [](const QTcpSocket& p_socket) {
                return p_socket.state() == QAbstractSocket::UnconnectedState;
            });
        },
        4));
    EXPECT_TRUE(ServerClient(server.Port()).Form("/login", {{"username", "x"}}).HasFailed())
        << "plain http gets no answer";

    QFile file(certificate);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
    // Replaces the list of authorities for this request, so the self-signed certificate is the one
    // thing it trusts.
    trust.setCaCertificates(QSslCertificate::fromDevice(&file));
    QNetworkRequest request(QUrl(QString("https://127.0.0.1:%1/login").arg(server.Port())));
    request.setSslConfiguration(trust);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkAccessManager client;
    QNetworkReply* reply =
        client.post(request, "username=nobody&password=" + TurnExchange::Sha256("x").toLatin1() + "&platform=Android");
    ASSERT_TRUE(WaitFor([reply] { return reply->isFinished(); }));
    // The refusal is the proof: a 404 with this body can come only after the handshake succeeded
    // and the login was looked up. A certificate that was not accepted would give an SSL error and
    // no body.
    EXPECT_EQ(reply->error(), QNetworkReply::ContentNotFoundError) << qPrintable(reply->errorString());
    EXPECT_EQ(reply->readAll(), "No records");
    reply->deleteLater();
}

} // namespace
