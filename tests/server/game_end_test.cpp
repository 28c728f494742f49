/*
 * Plays short two-player games against real server processes and checks how a game ends: by a
 * reported winner, by a deleted account, or not at all when a turn merely changes hands. Each test
 * runs once per database, on a fixture that starts the servers first and then registers three
 * accounts whose tokens sign the later requests. Games go through upload, join and end-of-turn
 * requests, and results are read back from the JSON of a search. With two processes, what Bob
 * writes through one is read by Alice through the other, so the state must be in the shared
 * database and not in a process.
 */
#include "model/countries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/stream/object_stream.h"
#include "model/turn_exchange_words.h"
#include "server/server_client.h"
#include "support/model_test.h"
#include "support/turn_server.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Alice hosts and Bob joins, on SQLite, and on PostgreSQL with Bob talking to a process of his own.
class GameEnd : public ModelTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        if (GetParam()) {
            cluster = std::make_unique<PostgresCluster>();
            // An empty address means that no cluster could be had, so the test is skipped with the
            // reason instead of failing.
            if (cluster->Url().isEmpty())
                GTEST_SKIP() << qPrintable(cluster->Failure());
            // Both processes get the same address and so work on one database.
            servers.push_back(std::make_unique<TurnServer>(cluster->Url()));
            servers.push_back(std::make_unique<TurnServer>(cluster->Url()));
        } else {
            servers.push_back(std::make_unique<TurnServer>());
        }
        for (const auto& server : servers)
            ASSERT_TRUE(server->IsListening());
        // With a single server front and back are the same one, so the tests need no branch for
        // the database.
        aliceClient = std::make_unique<ServerClient>(servers.front()->Port());
        bobClient = std::make_unique<ServerClient>(servers.back()->Port());
        alice = aliceClient->Register("alice");
        bob = bobClient->Register("bob");
        carol = aliceClient->Register("carol");
        ASSERT_TRUE(TurnExchange::IsToken(alice) && TurnExchange::IsToken(bob) && TurnExchange::IsToken(carol));
    }

    // Hosted by Alice, joined by Bob, who is on turn.
    QString NewGame()
    {
        // The checks here are EXPECT and not ASSERT, because ASSERT returns without a value and
        // this method returns the id.
        const QString id = aliceClient->HostDuel("alice", alice).Text();
        EXPECT_TRUE(aliceClient->Upload(id + ".sav", OnlineDuel(id, 6, 4, 1), alice).IsSuccess());
        EXPECT_TRUE(
            bobClient->Form("/join", {{"mapID", id}, {"username", "bob"}, {"nation", "nation test"}}, bob).IsSuccess());
        return id;
    }

    QJsonObject GameAs(const ServerClient& p_client, const QString& p_name, const QByteArray& p_token,
                       const QString& p_id)
    {
        // A reply that is no JSON, or that lacks the game, gives an empty object whose fields read
        // as "". A test that expects "" should therefore also check a field that can't be empty,
        // as the status is here.
        return QJsonDocument::fromJson(p_client.Form("/search", {{"username", p_name}}, p_token).body)
            .object()
            .value(p_id)
            .toObject();
    }

    ExchangeReply EndGame(const QString& p_id, const QString& p_winner)
    {
        // Bob always sends the request with his own token; the username field carries the winner,
        // who may be somebody else.
        return bobClient->Form("/endgame", {{"username", p_winner}, {"mapID", p_id}, {"totalTurns", "1"}}, bob);
    }

    // Members are destroyed in reverse order, so the servers go before the cluster whose database
    // they use.
    std::unique_ptr<PostgresCluster> cluster;
    std::vector<std::unique_ptr<TurnServer>> servers;
    std::unique_ptr<ServerClient> aliceClient, bobClient;
    QByteArray alice, bob, carol;
};

// The winner is a player of the game, the computer or a side of the game; any other word changes nothing.
TEST_P(GameEnd, OnlyTheWinnersThatTheGameCanHaveEndIt)
{
    if (IsSkipped())
        return;
    struct Case {
        const char* winner;
        int status; // 0 for any refusal
        const char* loser;
    };
    // The loser is known only when a player wins: "alice" leaves "bob", while the computer or a
    // side leaves it empty. Carol has an account but no place in the game, and "ai" shows that
    // case matters.
    const Case cases[] = {
        {"alice", 200, "bob"}, {"bob", 200, "alice"}, {"AI", 200, ""},   {"Axis", 200, ""}, {"Allies", 200, ""},
        {"carol", 0, ""},      {"Communists", 0, ""}, {"nobody", 0, ""}, {"ai", 0, ""},
    };
    for (const Case& c : cases) {
        // Each case needs a game of its own, since a win archives it.
        const QString id = NewGame();
        const ExchangeReply reply = EndGame(id, c.winner);
        const QJsonObject game = GameAs(*aliceClient, "alice", alice, id);
        if (c.status == 0) {
            // Any 4xx will do, but a 5xx would mean that the server failed instead of refusing.
            EXPECT_GE(reply.status, 400) << c.winner;
            EXPECT_LT(reply.status, 500) << c.winner << ": " << qPrintable(reply.Text());
            EXPECT_EQ(game.value("status").toString(), "awaiting") << c.winner;
            EXPECT_EQ(game.value("userWin").toString(), "") << c.winner;
            continue;
        }
        EXPECT_EQ(reply.status, c.status) << c.winner << ": " << qPrintable(reply.Text());
        EXPECT_EQ(game.value("status").toString(), "archived") << c.winner;
        EXPECT_EQ(game.value("userWin").toString(), c.winner);
        EXPECT_EQ(game.value("userLost").toString(), c.loser) << c.winner;
        EXPECT_EQ(GameAs(*bobClient, "bob", bob, id).value("status").toString(), "archived") << c.winner;
        EXPECT_TRUE(EndGame(id, c.winner).status >= 400) << "an ended game ends once";
    }
}

// Bob's upload is stored and its report is lost: until it is reported the turn is his, and his next continue hands it
// on instead of giving him Alice's side to play.
TEST_P(GameEnd, AnUnreportedTurnIsHandedOnByItsPlayersNextContinue)
{
    if (IsSkipped())
        return;
    const QString id = NewGame();
    // The last argument, 2, comes back below as totalTurns "2", although no report has named it
    // yet.
    const QByteArray turn = OnlineDuel(id, 6, 4, 2);
    ASSERT_TRUE(bobClient->Upload(id + ".sav", turn, bob).IsSuccess());
    EXPECT_FALSE(aliceClient->Form("/startturn", {{"mapID", id}, {"username", "alice"}}, alice).IsSuccess());

    const ExchangeReply continued = bobClient->Form("/startturn", {{"mapID", id}, {"username", "bob"}}, bob);
    EXPECT_EQ(continued.status, 409);
    EXPECT_EQ(continued.Text(), TurnExchangeWords::kTurnHandedOn);
    EXPECT_NE(continued.body, turn);
    const QJsonObject game = GameAs(*bobClient, "bob", bob, id);
    EXPECT_EQ(game.value("userTurn").toString(), "alice");
    EXPECT_EQ(game.value("totalTurns").toString(), "2") << "the count of the turn uploaded";

    // The turn is Alice's by now, so a second continue gets Bob nothing.
    EXPECT_FALSE(bobClient->Form("/startturn", {{"mapID", id}, {"username", "bob"}}, bob).IsSuccess());
    EXPECT_TRUE(bobClient->Form("/endturn", {{"username", "bob"}, {"mapID", id}, {"totalTurns", "2"}}, bob).IsSuccess())
        << "the report that comes late is answered, and hands nothing on";
    EXPECT_EQ(aliceClient->Form("/startturn", {{"mapID", id}, {"username", "alice"}}, alice).body, turn);
    EXPECT_EQ(GameAs(*aliceClient, "alice", alice, id).value("userTurn").toString(), "alice");
}

// Bob gives up his account: the games he still played are Alice's wins, in her archive, and nobody who takes his name
// afterwards finds them.
TEST_P(GameEnd, ADeletedAccountLosesItsRunningGames)
{
    if (IsSkipped())
        return;
    const QString running = NewGame();
    // This game is passed on to Alice before the deletion, so that both cases are covered: the
    // leaver on turn and the leaver waiting.
    const QString onAlicesTurn = NewGame();
    ASSERT_TRUE(bobClient->Upload(onAlicesTurn + ".sav", OnlineDuel(onAlicesTurn, 6, 4, 2), bob).IsSuccess());
    ASSERT_TRUE(bobClient->Form("/endturn", {{"username", "bob"}, {"mapID", onAlicesTurn}, {"totalTurns", "2"}}, bob)
                    .IsSuccess());
    ASSERT_TRUE(bobClient
                    ->Form("/delete",
                           {{"username", "bob"}, {"password", ServerClient::Digest("bob")}, {"platform", "Android"}},
                           bob)
                    .IsSuccess());
    for (const QString& id : {running, onAlicesTurn}) {
        const QJsonObject game = GameAs(*aliceClient, "alice", alice, id);
        EXPECT_EQ(game.value("status").toString(), "archived");
        EXPECT_EQ(game.value("userWin").toString(), "alice");
        // Nobody is on turn in an archived game.
        EXPECT_EQ(game.value("userTurn").toString(), "");
        EXPECT_EQ(game.value("userHost").toString(), "alice");
    }
    const auto users = QJsonDocument::fromJson(aliceClient->Post("/search_users", {}, carol).body).object();
    // One win for each of the two games; toInt() gives 0 if the count is missing or is no number.
    EXPECT_EQ(users.value("alice").toObject().value("matchWon").toInt(), 2);

    const QByteArray newBob = bobClient->Register("bob");
    ASSERT_TRUE(TurnExchange::IsToken(newBob));
    EXPECT_EQ(bobClient->Form("/search", {{"username", "bob"}}, newBob).Text(), TurnExchangeWords::kNoOpenLobbies);
}

INSTANTIATE_TEST_SUITE_P(Databases, GameEnd, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p_info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores.
                             return p_info.param ? "PostgresWithTwoProcesses" : "SQLite";
                         });

} // namespace
