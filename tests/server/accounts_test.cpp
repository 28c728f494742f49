#include "server/server_client.h"
#include "support/turn_server.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Alice plays from her own address; a stranger tries from another.
constexpr char kStranger[] = "127.0.0.2";

ExchangeReply SignIn(quint16 p_port, const QString& p_from, const QString& p_password)
{
    return ServerClient::FormFrom(p_port, p_from, "/login",
                                  {{"username", "alice"}, {"password", p_password}, {"platform", "Android"}});
}

} // namespace

// A stranger's wrong passwords make the stranger wait, longer each time, and never Alice on her own address; so do a
// stranger's PIN requests, after which Alice still gets a PIN and sets her password with it.
TEST(SignIns, AStrangersTriesSlowTheStrangerAndNeverTheOwner)
{
    TurnServer server({}, {"--failures-per-account", "3"});
    ASSERT_TRUE(server.IsListening());
    const ServerClient alice(server.Port());
    ASSERT_TRUE(TurnExchange::IsToken(alice.Register("alice")));
    const QString wrong = ServerClient::Digest("guess");
    const QString right = ServerClient::Digest("alice");

    for (int guess = 0; guess < 3; ++guess)
        EXPECT_EQ(SignIn(server.Port(), kStranger, wrong).Text(), "Invalid input") << guess;
    for (int guess = 0; guess < 20; ++guess)
        EXPECT_EQ(SignIn(server.Port(), kStranger, wrong).status, 429) << "the stranger waits";
    EXPECT_EQ(SignIn(server.Port(), kStranger, right).status, 429) << "even with the right password, from there";
    EXPECT_TRUE(TurnExchange::IsToken(alice.Login("alice"))) << "Alice from her own address does not wait";
    // The wait passes, and grows with the next failure.
    QThread::sleep(2);
    EXPECT_EQ(SignIn(server.Port(), kStranger, wrong).Text(), "Invalid input");
    QThread::sleep(2);
    EXPECT_EQ(SignIn(server.Port(), kStranger, wrong).status, 429);

    const auto askPin = [&](const QString& p_from) {
        return ServerClient::FormFrom(server.Port(), p_from, "/password_request",
                                      {{"username", "alice"}, {"email", "alice@example.org"}});
    };
    int mailed = 0;
    while (mailed < 10 && askPin(kStranger).IsSuccess())
        ++mailed;
    EXPECT_EQ(mailed, 5);
    EXPECT_EQ(askPin(kStranger).status, 429);
    ASSERT_TRUE(askPin("127.0.0.1").IsSuccess()) << "Alice still gets a PIN";
    // Each new PIN replaces the one before: the last mailed is Alice's.
    ASSERT_TRUE(WaitFor(
        [&] {
            QFile mail(server.MailFile());
            return mail.open(QIODevice::ReadOnly) && mail.readAll().count("PIN is") == mailed + 1;
        },
        10));
    EXPECT_EQ(alice
                  .Form("/password_reset",
                        {{"username", "alice"}, {"password", ServerClient::Digest("new")}, {"pin", server.LastPin()}})
                  .Text(),
              "Password changed!");
    EXPECT_TRUE(TurnExchange::IsToken(
        alice.Form("/login", {{"username", "alice"}, {"password", ServerClient::Digest("new")}, {"platform", "PC"}})
            .body));
}

// Sign-ups from one address and right sign-ins to one account from one address are limited, and others are not.
TEST(SignIns, SignUpsAndSignInsAreLimitedForEachAddress)
{
    TurnServer server({}, {"--sign-ups-per-address", "3", "--sign-ins-per-account", "3"});
    ASSERT_TRUE(server.IsListening());
    const auto signUp = [&](const QString& p_from, const QString& p_name) {
        return ServerClient::FormFrom(server.Port(), p_from, "/register",
                                      {{"username", p_name},
                                       {"password", ServerClient::Digest("alice")},
                                       {"email", p_name + "@example.org"},
                                       {"platform", "PC"}});
    };
    for (const char* name : {"alice", "bob", "carol"})
        EXPECT_TRUE(signUp(kStranger, name).IsSuccess()) << name;
    EXPECT_EQ(signUp(kStranger, "dave").status, 429);
    EXPECT_TRUE(signUp("127.0.0.1", "dave").IsSuccess()) << "another address";

    for (int time = 0; time < 3; ++time)
        EXPECT_TRUE(TurnExchange::IsToken(SignIn(server.Port(), kStranger, ServerClient::Digest("alice")).body));
    EXPECT_EQ(SignIn(server.Port(), kStranger, ServerClient::Digest("alice")).status, 429);
    EXPECT_TRUE(TurnExchange::IsToken(SignIn(server.Port(), "127.0.0.3", ServerClient::Digest("alice")).body));
}

// A sign-in whose password takes seconds to check keeps nobody else waiting: the server checks it off its event
// thread.
TEST(SignIns, ASlowPasswordCheckHoldsUpNoOtherRequest)
{
    TurnServer server;
    ASSERT_TRUE(server.IsListening());
    const ServerClient client(server.Port());
    const QByteArray bob = client.Register("bob");
    ASSERT_TRUE(TurnExchange::IsToken(client.Register("alice")));
    {
        // As if Alice's password had been stored with rounds enough for many seconds.
        QSqlDatabase stored = QSqlDatabase::addDatabase("QSQLITE", "stored");
        stored.setDatabaseName(server.DataFolder() + "/data/salient-server.sqlite");
        ASSERT_TRUE(stored.open());
        QSqlQuery slow(stored);
        ASSERT_TRUE(slow.exec("UPDATE users SET iterations = 1500000 WHERE name = 'alice'"));
    }
    QSqlDatabase::removeDatabase("stored");

    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString("http://%1/login").arg(server.Address())));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* signIn = manager.post(
        request, "username=alice&password=" + ServerClient::Digest("alice").toLatin1() + "&platform=Android");
    WaitFor([] { return false; }, 0.3);
    EXPECT_TRUE(client.Form("/search", {{"username", "bob"}}, bob).IsSuccess());
    EXPECT_FALSE(signIn->isFinished()) << "the search was answered while the password was still being checked";
    // Alice gives up before the answer, which then goes to nobody.
    signIn->abort();
    signIn->deleteLater();
    WaitFor([] { return false; }, 4);
    EXPECT_TRUE(client.Form("/search", {{"username", "bob"}}, bob).IsSuccess());
}

// An address that the mail command would take for an option, or that the database would cut short, makes no account,
// and the command is told where its options end.
TEST(SignUps, AnEmailThatCouldBeAnOptionOrIsCutShortIsRefused)
{
    const QTemporaryDir folder;
    const QString arguments = folder.filePath("arguments");
    const QString mailer = folder.filePath("mailer");
    {
        QFile script(mailer);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\nprintf '%s\\n' \"$@\" >> %1\ncat > /dev/null\n").arg(arguments).toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    TurnServer server({}, {"--mail-command", mailer});
    ASSERT_TRUE(server.IsListening());
    const ServerClient client(server.Port());
    const auto signUp = [&](const QString& p_name, const QString& p_email) {
        return client.Form(
            "/register",
            {{"username", p_name}, {"password", ServerClient::Digest(p_name)}, {"email", p_email}, {"platform", "PC"}});
    };
    ASSERT_TRUE(signUp("alice", "alice@example.org").IsSuccess());
    for (const QString& email : {QString("-oQ/tmp/x@example.org"), QString("--help@example.org"),
                                 QString("alice@example.org") + QChar(0) + "x", QString("bo") + QChar(0) + "b@x.org"})
        EXPECT_EQ(signUp("bob", email).Text(), "Invalid email") << qPrintable(email.toHtmlEscaped());
    EXPECT_EQ(client.Form("/password_request", {{"username", "alice"}, {"email", "-alice@example.org"}}).Text(),
              "Invalid email");

    ASSERT_TRUE(client.Form("/password_request", {{"username", "alice"}, {"email", "alice@example.org"}}).IsSuccess());
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(arguments); }, 10));
    WaitFor([] { return false; }, 0.3);
    QFile told(arguments);
    ASSERT_TRUE(told.open(QIODevice::ReadOnly));
    EXPECT_EQ(told.readAll(), "--\nalice@example.org\n");
}

// Past so many sign-ins waiting for their passwords to be checked, one more is told to come back, and the queue
// drains.
TEST(SignIns, PastSoManyWaitingASignInIsToldToComeBack)
{
    // Rounds enough for a tenth of a second or more each.
    TurnServer server({}, {"--password-iterations", "100000"});
    ASSERT_TRUE(server.IsListening());
    const ServerClient client(server.Port());
    ASSERT_TRUE(TurnExchange::IsToken(client.Register("alice")));

    const QByteArray body = "username=alice&password=" + ServerClient::Digest("alice").toLatin1() + "&platform=PC";
    std::vector<std::unique_ptr<QTcpSocket>> signIns;
    for (int i = 0; i < 100; ++i) {
        auto& socket = signIns.emplace_back(std::make_unique<QTcpSocket>());
        socket->connectToHost(QHostAddress::LocalHost, server.Port());
        ASSERT_TRUE(socket->waitForConnected(5000));
        socket->write("POST /login HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                      "Content-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->waitForBytesWritten(5000);
    }
    std::map<int, int> statuses;
    for (const auto& socket : signIns) {
        QByteArray answer;
        while (!answer.contains("\r\n\r\n") && socket->waitForReadyRead(60000))
            answer += socket->readAll();
        ++statuses[answer.mid(9, 3).toInt()];
    }
    EXPECT_GT(statuses[503], 0) << "some are told to come back";
    EXPECT_GE(statuses[200], 64) << "as many as may wait are signed in";
    EXPECT_EQ(statuses[200] + statuses[503], 100);
    EXPECT_TRUE(TurnExchange::IsToken(client.Login("alice"))) << "and afterwards all is as before";
}
