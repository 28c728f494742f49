/*
 * Drives a turn server through sign-up, hosting, joining, uploads and the end of turns and games,
 * and checks both its answers and what it keeps. Each fixture test gets a server of its own; those
 * that need a game under way call MakePlayers first. The refusal tests take a snapshot of what the
 * players can see, send their requests and expect the same snapshot afterwards. Some checks look
 * past the HTTP answers into the server's SQLite file, over a named connection of their own. The
 * tests without the fixture cover the upgrade of an older database, its log and the upload limit.
 */
#include "model/countries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/stream/object_stream.h"
#include "server/database.h"
#include "server/server_client.h"
#include "server/server_core.h"
#include "server/server_settings.h"
#include "server/turn_service.h"
#include "support/model_test.h"
#include "support/turn_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <csignal>

namespace {

// Alice hosts, Bob has joined and is on turn, Carol plays no part; a second game of Alice's is still open.
class Server : public ModelTest {
protected:
    // A fatal failure in SetUp makes gtest skip the test's body, so no test sends requests to a
    // server that is not listening.
    void SetUp() override { ASSERT_TRUE(server.IsListening()); }

    // Hosting takes two requests: /host answers the new game's id as plain text, and the upload
    // then carries that id both in its file name and inside the game. The checks are EXPECT and
    // not ASSERT because gtest's ASSERT macros only work in functions that return void.
    QString HostGame(const QByteArray& p_token, const QString& p_name = "alice")
    {
        const ExchangeReply hosted = client.HostDuel(p_name, p_token);
        EXPECT_TRUE(hosted.IsSuccess()) << qPrintable(hosted.Text());
        const QString id = hosted.Text();
        EXPECT_TRUE(client.Upload(id + ".sav", OnlineDuel(id), p_token).IsSuccess());
        return id;
    }

    // The order matters: hosting needs Alice's token, and joining needs the id of a hosted game.
    // Only the first game is joined, which puts Bob on turn in it, while openGame keeps waiting
    // for a second player.
    void MakePlayers()
    {
        alice = client.Register("alice");
        bob = client.Register("bob");
        carol = client.Register("carol");
        ASSERT_TRUE(TurnExchange::IsToken(alice) && TurnExchange::IsToken(bob) && TurnExchange::IsToken(carol));
        game = HostGame(alice);
        openGame = HostGame(alice);
        ASSERT_TRUE(
            client.Form("/join", {{"mapID", game}, {"username", "bob"}, {"nation", "nation test"}}, bob).IsSuccess());
    }

    // All that a player can see of the server.
    QByteArray Everything()
    {
        // The reply bodies are joined and compared byte for byte, so one changed field in a list
        // is enough to fail a test. Bob's /startturn is part of it because it returns the stored
        // game itself; asking for it does not hand the turn on, so it can be repeated.
        QByteArray seen;
        for (const auto& [name, token] : {std::pair{"alice", alice}, {"bob", bob}, {"carol", carol}})
            seen += client.Form("/search", {{"username", name}}, token).body;
        seen += client.Post("/search_users", {}, alice).body;
        seen += client.Form("/startturn", {{"mapID", game}, {"username", "bob"}}, bob).body;
        return seen;
    }

    // The game as the server keeps it for the player on turn, read from its database: a continue of a turn uploaded
    // but not reported would hand it on.
    QByteArray LastStored(const QString& p_id)
    {
        // Stays empty if the query fails or finds no row, which a caller sees as a game that
        // matches neither of its versions.
        QByteArray bytes;
        {
            // The inner block ends the life of the connection object and its query before
            // removeDatabase runs. Qt warns that a connection is still in use, and breaks its
            // queries, if it is removed while either exists.
            QSqlDatabase stored = QSqlDatabase::addDatabase("QSQLITE", "last stored");
            stored.setDatabaseName(server.DataFolder() + "/data/salient-server.sqlite");
            EXPECT_TRUE(stored.open());
            QSqlQuery kept(stored);
            // A game can have several rows in game_states; state_slot in games tells which of them
            // is the latest, so the join yields one turn and not the one before it.
            kept.prepare("SELECT s.bytes FROM games g JOIN game_states s ON s.game_id = g.id AND s.slot = "
                         "g.state_slot WHERE g.id = ?");
            kept.addBindValue(p_id);
            if (kept.exec() && kept.next())
                bytes = kept.value(0).toByteArray();
        }
        QSqlDatabase::removeDatabase("last stored");
        return bytes;
    }

    // Must stay above client: members are initialised in the order of their declaration, and
    // client asks the server for its port.
    TurnServer server;
    ServerClient client{server.Port()};
    QByteArray alice, bob, carol;
    QString game, openGame;
};

TEST_F(Server, StrangersAreRefusedOnEveryDoorAndChangeNothing)
{
    MakePlayers();
    // Has the form of a digest but comes from no sign-up or login, so the requests that carry it
    // test an unknown token rather than an absent one.
    const QByteArray stale = TurnExchange::Sha256("never issued").toLatin1();
    const QByteArray before = Everything();
    const QString turns = "1";

    // Holds each request as a function, so that nothing is sent while the table is built; the loop
    // below sends them one at a time, in the order of the table.
    struct Attempt {
        const char* what;
        std::function<ExchangeReply()> request;
    };
    const std::vector<Attempt> attempts = {
        {"search, no token",
         [&] {
             return client.Form("/search", {{"username", "bob"}});
         }},
        {"search, stale",
         [&] {
             return client.Form("/search", {{"username", "bob"}}, stale);
         }},
        {"search, another's",
         [&] {
             // Carol's token is valid, but the form names Bob. The "another's" cases all pair a
             // good token with someone else's name, so a server that only checked that the token
             // exists would fail them.
             return client.Form("/search", {{"username", "bob"}}, carol);
         }},
        {"users, no token", [&] { return client.Post("/search_users", {}); }},
        {"users, stale", [&] { return client.Post("/search_users", {}, stale); }},
        {"host, no token",
         [&] {
             return client.Form("/host", {{"username", "bob"},
                                          {"mapSize", "6 x 4"},
                                          {"mapName", "X"},
                                          {"mapYear", "1939"},
                                          {"nation", "Poland"}});
         }},
        {"host, another's",
         [&] {
             return client.Form("/host",
                                {{"username", "bob"},
                                 {"mapSize", "6 x 4"},
                                 {"mapName", "X"},
                                 {"mapYear", "1939"},
                                 {"nation", "Poland"}},
                                carol);
         }},
        {"upload, no token", [&] { return client.Upload(game + ".sav", OnlineDuel(game), {}); }},
        {"upload, stale", [&] { return client.Upload(game + ".sav", OnlineDuel(game), stale); }},
        {"upload, not a player", [&] { return client.Upload(game + ".sav", OnlineDuel(game), carol); }},
        {"upload, out of turn", [&] { return client.Upload(game + ".sav", OnlineDuel(game), alice); }},
        {"upload, another's open game", [&] { return client.Upload(openGame + ".sav", OnlineDuel(openGame), bob); }},
        {"join, no token",
         [&] {
             return client.Form("/join", {{"mapID", openGame}, {"username", "carol"}, {"nation", "n"}});
         }},
        {"join, another's",
         [&] {
             return client.Form("/join", {{"mapID", openGame}, {"username", "carol"}, {"nation", "n"}}, bob);
         }},
        {"join, one's own game",
         [&] {
             // Name and token agree here and the game is open; the one thing wrong is that the
             // host would play against herself.
             return client.Form("/join", {{"mapID", openGame}, {"username", "alice"}, {"nation", "n"}}, alice);
         }},
        {"join, a game under way",
         [&] {
             return client.Form("/join", {{"mapID", game}, {"username", "carol"}, {"nation", "n"}}, carol);
         }},
        {"start turn, no token",
         [&] {
             return client.Form("/startturn", {{"mapID", game}, {"username", "bob"}});
         }},
        {"start turn, stale",
         [&] {
             return client.Form("/startturn", {{"mapID", game}, {"username", "bob"}}, stale);
         }},
        {"start turn, another's",
         [&] {
             return client.Form("/startturn", {{"mapID", game}, {"username", "bob"}}, carol);
         }},
        {"start turn, not a player",
         [&] {
             // Unlike the case before, Carol asks under her own name with her own token, so only
             // her absence from the game can refuse her.
             return client.Form("/startturn", {{"mapID", game}, {"username", "carol"}}, carol);
         }},
        {"start turn, out of turn",
         [&] {
             return client.Form("/startturn", {{"mapID", game}, {"username", "alice"}}, alice);
         }},
        {"delete game, no token",
         [&] {
             return client.Form("/delete_match", {{"mapID", game}, {"username", "alice"}});
         }},
        {"delete game, not a player",
         [&] {
             return client.Form("/delete_match", {{"mapID", game}, {"username", "alice"}}, carol);
         }},
        {"delete game, wrong host",
         [&] {
             // Bob plays in this game and proves who he is, yet only the host may delete it.
             return client.Form("/delete_match", {{"mapID", game}, {"username", "bob"}}, bob);
         }},
        {"end turn, no token",
         [&] {
             return client.Form("/endturn", {{"username", "bob"}, {"mapID", game}, {"totalTurns", turns}});
         }},
        {"end turn, another's",
         [&] {
             return client.Form("/endturn", {{"username", "bob"}, {"mapID", game}, {"totalTurns", turns}}, carol);
         }},
        {"end turn, not a player",
         [&] {
             return client.Form("/endturn", {{"username", "carol"}, {"mapID", game}, {"totalTurns", turns}}, carol);
         }},
        {"end turn, out of turn",
         [&] {
             return client.Form("/endturn", {{"username", "alice"}, {"mapID", game}, {"totalTurns", turns}}, alice);
         }},
        {"end turn, before the upload",
         [&] {
             // Bob is the right player with the right token, and it is his turn. What is missing
             // is the upload, without which the opponent would be handed a turn that was never
             // sent.
             return client.Form("/endturn", {{"username", "bob"}, {"mapID", game}, {"totalTurns", turns}}, bob);
         }},
        {"end game, no token",
         [&] {
             return client.Form("/endgame", {{"username", "alice"}, {"mapID", game}, {"totalTurns", turns}});
         }},
        {"end game, not a player",
         [&] {
             return client.Form("/endgame", {{"username", "carol"}, {"mapID", game}, {"totalTurns", turns}}, carol);
         }},
        {"end game, out of turn",
         [&] {
             return client.Form("/endgame", {{"username", "alice"}, {"mapID", game}, {"totalTurns", turns}}, alice);
         }},
        {"delete account, no token",
         [&] {
             return client.Form("/delete",
                                {{"username", "bob"}, {"password", ServerClient::Digest("bob")}, {"platform", "PC"}});
         }},
        {"delete account, another's",
         [&] {
             // The password is the right one and the token is not; the next case turns this round.
             // Deleting an account needs both.
             return client.Form("/delete",
                                {{"username", "bob"}, {"password", ServerClient::Digest("bob")}, {"platform", "PC"}},
                                carol);
         }},
        {"delete account, wrong password",
         [&] {
             return client.Form(
                 "/delete", {{"username", "bob"}, {"password", ServerClient::Digest("eve")}, {"platform", "PC"}}, bob);
         }},
    };
    for (const Attempt& attempt : attempts) {
        const ExchangeReply reply = attempt.request();
        // HasFailed and IsSuccess are not opposites: a refusal must be neither, so a request that
        // got no proper answer does not pass for one that the server turned down.
        EXPECT_FALSE(reply.HasFailed()) << attempt.what;
        EXPECT_FALSE(reply.IsSuccess()) << attempt.what << ": " << reply.status << ' ' << qPrintable(reply.Text());
    }
    // One comparison after the whole table is enough, since a change made by any of the attempts
    // would still show here.
    EXPECT_EQ(Everything(), before);
}

TEST_F(Server, ATurnIsHandedOnOnceAndTheResultArchivesTheGame)
{
    MakePlayers();
    const QByteArray turn = OnlineDuel(game);
    ASSERT_TRUE(client.Upload(game + ".sav", turn, bob).IsSuccess());
    // Sends the same report each time, with only the player changing, so that the second call for
    // Bob is an exact repeat of the first.
    const auto endTurn = [&](const QByteArray& p_token, const char* p_name) {
        return client.Form("/endturn", {{"username", p_name}, {"mapID", game}, {"totalTurns", "2"}}, p_token);
    };
    EXPECT_TRUE(endTurn(bob, "bob").IsSuccess());
    EXPECT_TRUE(endTurn(bob, "bob").IsSuccess()) << "a repeated report is answered, and hands nothing on";
    // Proves that the repeated report did nothing: had it handed the turn on a second time, Bob
    // would be on turn again and Alice refused. The body must equal the upload byte for byte, so
    // the server may not rewrite a game.
    EXPECT_EQ(client.Form("/startturn", {{"mapID", game}, {"username", "alice"}}, alice).body, turn);
    EXPECT_FALSE(client.Form("/startturn", {{"mapID", game}, {"username", "bob"}}, bob).IsSuccess());
    // Alice sends her turn twice: the second stands, and Bob's turn stays beside it until she reports hers.
    const QByteArray first = OnlineDuel(game, 7, 4);
    // Differs from the first only in the second argument, 8 instead of 7, which is enough to tell
    // the two uploads apart below.
    const QByteArray second = OnlineDuel(game, 8, 4);
    ASSERT_TRUE(client.Upload(game + ".sav", first, alice).IsSuccess());
    ASSERT_TRUE(client.Upload(game + ".sav", second, alice).IsSuccess());
    EXPECT_TRUE(
        client.Form("/endturn", {{"username", "alice"}, {"mapID", game}, {"totalTurns", "3"}}, alice).IsSuccess());
    // Getting the second upload shows that the later one replaced the earlier, although both were
    // accepted.
    EXPECT_EQ(client.Form("/startturn", {{"mapID", game}, {"username", "bob"}}, bob).body, second);
    {
        QSqlDatabase stored = QSqlDatabase::addDatabase("QSQLITE", "stored");
        stored.setDatabaseName(server.DataFolder() + "/data/salient-server.sqlite");
        ASSERT_TRUE(stored.open());
        QSqlQuery kept(stored);
        kept.exec("SELECT bytes FROM game_states WHERE game_id = '" + game + "'");
        QList<QByteArray> states;
        while (kept.next())
            states << kept.value(0).toByteArray();
        // Three turns were uploaded since Bob joined, but two rows remain: Bob's turn and Alice's
        // second. Her first was overwritten in its slot, and Bob's was left alone because she had
        // not reported yet when she sent the second.
        EXPECT_EQ(states.size(), 2);
        EXPECT_TRUE(states.contains(turn) && states.contains(second)) << "the turn before, and the last";
    }
    QSqlDatabase::removeDatabase("stored");

    // The username in /endgame names the winner and not the caller. Bob is on turn, so his token
    // reports that Alice has won; the result below has her as userWin and him as userLost.
    EXPECT_TRUE(
        client.Form("/endgame", {{"username", "alice"}, {"mapID", game}, {"totalTurns", "3"}}, bob).IsSuccess());
    // The answer to /search is one JSON object whose keys are game ids.
    const auto games = QJsonDocument::fromJson(client.Form("/search", {{"username", "bob"}}, bob).body).object();
    const QJsonObject result = games.value(game).toObject();
    EXPECT_EQ(result.value("status").toString(), "archived");
    EXPECT_EQ(result.value("userWin").toString(), "alice");
    EXPECT_EQ(result.value("userLost").toString(), "bob");
    // Carol's list counts what her own list of games cannot show her.
    const auto users = QJsonDocument::fromJson(client.Post("/search_users", {}, carol).body).object();
    EXPECT_EQ(users.value("alice").toObject().value("matchWon").toInt(), 1);
    EXPECT_EQ(users.value("alice").toObject().value("matchLost").toInt(), 0);
    // Bob's own loss reads 0 because the archived game is in his own list, where the search above
    // found it; the counts here are only for what the asking player's list leaves out.
    const auto ownUsers = QJsonDocument::fromJson(client.Post("/search_users", {}, bob).body).object();
    EXPECT_EQ(ownUsers.value("bob").toObject().value("matchLost").toInt(), 0);
}

TEST_F(Server, AccountsAreCheckedAndPasswordsResetByMail)
{
    alice = client.Register("alice");
    // The password is derived from the name, while the address is passed in, so each check below
    // can repeat a name or an address on its own.
    const auto signUp = [&](const QString& p_name, const QString& p_email) {
        return client.Form("/register", {{"username", p_name},
                                         {"password", ServerClient::Digest(p_name)},
                                         {"email", p_email},
                                         {"platform", "Android"}});
    };
    EXPECT_EQ(signUp("alice", "other@example.org").Text(), "Already registered.");
    // Names and addresses are compared without regard to case: this line repeats only the name in
    // capitals, the next only the address.
    EXPECT_EQ(signUp("ALICE", "other@example.org").Text(), "Already registered.");
    EXPECT_EQ(signUp("someone", "ALICE@example.org").Text(), "Already registered.");
    // Each name gets an address made from its hash, so that a refusal comes from the name and not
    // from an address already taken. The status must be 400, which tells a name that is not
    // allowed from one that is in use.
    for (const char* name : {"AI", "ai", "Guest", "Guest42", "", " padded", "tab\tname", "a/b"})
        EXPECT_EQ(signUp(name, QString("x%1@example.org").arg(qHash(QString(name)))).status, 400) << name;

    const auto login = [&](const QString& p_password) {
        return client.Form("/login", {{"username", "alice"}, {"password", p_password}, {"platform", "Android"}});
    };
    EXPECT_EQ(
        client
            .Form("/login", {{"username", "nobody"}, {"password", ServerClient::Digest("x")}, {"platform", "Android"}})
            .Text(),
        "No records");
    // A wrong password for a known name gets another answer than an unknown name, which was "No
    // records" just above.
    EXPECT_EQ(login(ServerClient::Digest("wrong")).Text(), "Invalid input");
    EXPECT_TRUE(TurnExchange::IsToken(login(ServerClient::Digest("alice")).body));

    // A PIN by mail sets a new password, signs the old tokens out, and is good only once.
    EXPECT_EQ(client.Form("/password_request", {{"username", "alice"}, {"email", "nobody@example.org"}}).Text(),
              "Invalid email");
    EXPECT_TRUE(client.Form("/password_request", {{"username", "alice"}, {"email", "alice@example.org"}}).IsSuccess());
    // The mail may arrive after the request has been answered, so the test waits for the PIN
    // instead of reading it at once.
    ASSERT_TRUE(WaitFor([&] { return !server.LastPin().isEmpty(); }, 10));
    const QString pin = server.LastPin();
    // Must differ from the real PIN whatever that is: if the PIN happens to be 000000, the wrong
    // one becomes 111111.
    const QString wrongPin = pin == "000000" ? "111111" : "000000";
    const auto reset = [&](const QString& p_pin) {
        return client.Form("/password_reset",
                           {{"username", "alice"}, {"password", ServerClient::Digest("new")}, {"pin", p_pin}});
    };
    // The order of the three tries carries the test. The wrong PIN comes first and must not use up
    // the right one, the right one then works, and the same one fails when it is sent again.
    EXPECT_NE(reset(wrongPin).Text(), "Password changed!");
    EXPECT_EQ(reset(pin).Text(), "Password changed!");
    EXPECT_NE(reset(pin).Text(), "Password changed!");
    // The token from the sign-up at the top was good until the reset, which must have ended it.
    EXPECT_FALSE(client.Form("/search", {{"username", "alice"}}, alice).IsSuccess());

    // A few PINs, and then the account waits: a fresh PIN with fresh tries every time would let anyone guess on.
    int mailed = 1;
    ExchangeReply request;
    // The count starts at 1 for the PIN already mailed above, so four more requests succeed and
    // the next is answered 429, leaving mailed at 5. The PIN that was used still counts. The bound
    // of 10 ends the loop if the server never refuses, and request keeps the last answer for the
    // check of its status.
    while (mailed < 10 &&
           (request = client.Form("/password_request", {{"username", "alice"}, {"email", "alice@example.org"}}))
               .IsSuccess())
        ++mailed;
    EXPECT_EQ(mailed, 5);
    EXPECT_EQ(request.status, 429);
}

// A name that is given up can be taken again, and whoever takes it finds none of the games still going of the one who
// had it.
TEST_F(Server, ADeletedAccountLeavesNoGameToTheNextOwnerOfItsName)
{
    MakePlayers();
    const auto idsOf = [&](const QString& p_name, const QByteArray& p_token) {
        return QJsonDocument::fromJson(client.Form("/search", {{"username", p_name}}, p_token).body).object().keys();
    };
    // Makes sure that the game is in Bob's list to begin with, so that finding it there at the end
    // means that it was kept.
    ASSERT_TRUE(idsOf("bob", bob).contains(game));
    ASSERT_TRUE(client
                    .Form("/delete",
                          {{"username", "alice"}, {"password", ServerClient::Digest("alice")}, {"platform", "Android"}},
                          alice)
                    .IsSuccess());
    // The same name with a new token: everything that the server linked to the name alone would
    // now fall to this account.
    const QByteArray impostor = client.Register("alice");
    ASSERT_TRUE(TurnExchange::IsToken(impostor));
    EXPECT_FALSE(client.Upload(openGame + ".sav", OnlineDuel(openGame), impostor).IsSuccess());
    EXPECT_FALSE(client.Form("/delete_match", {{"mapID", game}, {"username", "alice"}}, impostor).IsSuccess());
    // Bob is still himself and was on turn, but with no opponent left the game takes no more
    // turns.
    EXPECT_FALSE(client.Upload(game + ".sav", OnlineDuel(game), bob).IsSuccess()) << "the game has lost a player";
    EXPECT_TRUE(idsOf("alice", impostor).isEmpty());
    EXPECT_TRUE(idsOf("bob", bob).contains(game)) << "in the archive of the one left in it";
    // The open game is gone for everyone: it is no longer offered to Carol, who could have joined
    // it before.
    EXPECT_FALSE(idsOf("carol", carol).contains(openGame));
}

TEST_F(Server, BadInputIsRefusedAndChangesNothing)
{
    MakePlayers();
    const QByteArray before = Everything();
    // The call is needed for the game that it leaves in GameData, which the block below alters and
    // writes out again; the bytes assigned here are replaced.
    QByteArray grid = OnlineDuel(game, 6, 4);
    {
        // The same game, claiming another size than its grid has.
        Map& map = CurrentMap();
        // The grid still has the 6 columns it was made with, so the stream can be read but
        // contradicts itself.
        map.SizeX = 7;
        grid = StaticClass::ObjectToByteArray(GameData::GetInstance());
    }
    // A valid stream of a single player: it decodes without trouble, so the server has to look at
    // the kind of record it finds.
    const QByteArray notAGame = StaticClass::ObjectToByteArray(*GameData::GetInstance().listOfPlayers.front());
    const QByteArray otherGame = OnlineDuel("SomeOtherId");
    // Here the requests are sent while the array is initialised, from top to bottom, and the loop
    // after it only judges the stored replies. Bob is on turn in this game, so his uploads are
    // refused for their content or name and not for who sends them.
    const struct {
        const char* what;
        ExchangeReply reply;
    } cases[] = {
        {"a huge form", client.Post("/login", QByteArray(64 << 10, 'a'))},
        {"no equals sign", client.Post("/login", "username")},
        {"a field twice", client.Post("/search", "username=bob&username=bob", bob)},
        {"a field missing", client.Form("/search", {}, bob)},
        {"a field too many", client.Form("/search", {{"username", "bob"}, {"x", "y"}}, bob)},
        {"text that is not UTF-8", client.Post("/search", "username=%FF%FE", bob)},
        {"a password that is no digest",
         client.Form("/login", {{"username", "bob"}, {"password", "plain"}, {"platform", "PC"}})},
        {"a huge map", client.Form("/host",
                                   {{"username", "bob"},
                                    {"mapSize", "99999 x 1"},
                                    {"mapName", "X"},
                                    {"mapYear", "1939"},
                                    {"nation", "Poland"}},
                                   bob)},
        {"a year of letters",
         client.Form(
             "/host",
             {{"username", "bob"}, {"mapSize", "6 x 4"}, {"mapName", "X"}, {"mapYear", "soon"}, {"nation", "Poland"}},
             bob)},
        {"negative turns", client.Form("/endturn", {{"username", "bob"}, {"mapID", game}, {"totalTurns", "-1"}}, bob)},
        {"turns beyond counting",
         client.Form("/endturn", {{"username", "bob"}, {"mapID", game}, {"totalTurns", "99999999999"}}, bob)},
        {"an id with a path", client.Form("/startturn", {{"mapID", "../x"}, {"username", "bob"}}, bob)},
        {"bytes that are no game", client.Upload(game + ".sav", "not a game at all", bob)},
        {"a grid that is not its size", client.Upload(game + ".sav", grid, bob)},
        {"a record of another kind", client.Upload(game + ".sav", notAGame, bob)},
        {"another game's file", client.Upload(game + ".sav", otherGame, bob)},
        {"a file name of no game", client.Upload("../" + game + ".sav", OnlineDuel(game), bob)},
        {"no multipart", client.Post("/upload", OnlineDuel(game), bob, "application/octet-stream")},
    };
    for (const auto& attempt : cases) {
        EXPECT_FALSE(attempt.reply.HasFailed()) << attempt.what;
        // The range 400 to 499 is the point: a status of 500 or more would mean that the input had
        // upset the server instead of being turned down by it.
        EXPECT_GE(attempt.reply.status, 400) << attempt.what;
        EXPECT_LT(attempt.reply.status, 500) << attempt.what;
    }
    EXPECT_EQ(Everything(), before);
}

// An upload is the game's stream and nothing after it: junk that followed would be stored and handed to the opponent.
TEST_F(Server, AnUploadWithBytesAfterTheGameIsRefused)
{
    MakePlayers();
    const QByteArray before = Everything();
    const QByteArray turn = OnlineDuel(game);
    // The tails run from a single zero byte, which could pass for padding, to a second complete
    // game, which would decode if the server went on reading.
    for (const QByteArray& after : {QByteArray(1, '\0'), QByteArray("junk"), turn})
        EXPECT_EQ(client.Upload(game + ".sav", turn + after, bob).status, 422) << after.size() << " bytes after";
    EXPECT_EQ(Everything(), before);
    // The same bytes without a tail are accepted, so the tail was the only reason for the
    // refusals.
    EXPECT_TRUE(client.Upload(game + ".sav", turn, bob).IsSuccess());
}

// One account hosts only so many games that wait for a player, and every player's list shows only the newest of the
// others' open games, with all of its own.
TEST_F(Server, OpenGamesAreBoundedForEachHostAndInEveryList)
{
    // A server of its own beside the fixture's, because the limit is given on its command line.
    TurnServer bounded({}, {"--open-games-per-account", "3"});
    ASSERT_TRUE(bounded.IsListening());
    const ServerClient limited(bounded.Port());
    const auto host = [&](const QByteArray& p_token, const QString& p_name) {
        return limited.HostDuel(p_name, p_token);
    };
    const auto hostAndUpload = [&](const QByteArray& p_token, const QString& p_name) {
        const QString id = host(p_token, p_name).Text();
        EXPECT_TRUE(limited.Upload(id + ".sav", OnlineDuel(id), p_token).IsSuccess());
        return id;
    };
    std::vector<QByteArray> hosts;
    // 40 hosts with 3 games each make 120 open games, more than the 100 that a list shows of the
    // others' games, while every host stays within its limit.
    for (int i = 0; i < 40; ++i) {
        const QString name = QString("host%1").arg(i);
        hosts.push_back(limited.Register(name));
        for (int game = 0; game < 3; ++game)
            hostAndUpload(hosts.back(), name);
    }
    // The fourth game of an account that already has three waiting; it is refused at /host, before
    // there is an id to upload to.
    const ExchangeReply refused = host(hosts[0], "host0");
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.Text(), "Too many open games");

    const QByteArray dave = limited.Register("dave");
    const QString own = hostAndUpload(dave, "dave");
    const auto listed = QJsonDocument::fromJson(limited.Form("/search", {{"username", "dave"}}, dave).body).object();
    // 100 of the 120 games of the others, and Dave's own, which does not take one of their places.
    EXPECT_EQ(listed.size(), 101);
    EXPECT_TRUE(listed.contains(own));
    // Picks a listed game that is not Dave's. The keys are sorted by id, so his own may come
    // first; then the last one is taken, which is another since there are 101.
    const auto joined =
        limited.Form("/join",
                     {{"mapID", listed.keys().first() == own ? listed.keys().last() : listed.keys().first()},
                      {"username", "dave"},
                      {"nation", "nation test"}},
                     dave);
    EXPECT_TRUE(joined.IsSuccess());
    // 102 is Dave's own open game, the one he has joined and 100 of the 119 that the others still
    // have open. The joined game left the bounded part, and another moved up into its place.
    EXPECT_EQ(QJsonDocument::fromJson(limited.Form("/search", {{"username", "dave"}}, dave).body).object().size(), 102)
        << "a game that it plays is listed beside the others' newest";
}

// The server dies at any moment of an upload, a hundred times: every game still loads, with the turn before or the one
// that was on its way, never a mixture.
TEST_F(Server, AKilledServerKeepsEveryGameWhole)
{
    MakePlayers();
    // Two games, so that a kill can catch one upload finished and the other under way.
    const QString games[] = {game, HostGame(alice)};
    ASSERT_TRUE(client.Form("/join", {{"mapID", games[1]}, {"username", "bob"}, {"nation", "n"}}, bob).IsSuccess());
    std::map<QString, QByteArray> kept;
    // The turn stored before the first kill, the only other content that is allowed if the first
    // upload does not get through.
    for (const QString& id : games)
        kept[id] = client.Form("/startturn", {{"mapID", id}, {"username", "bob"}}, bob).body;

    // A fixed seed gives the same row of delays on every run.
    QRandomGenerator random(7);
    for (int kill = 0; kill < 100; ++kill) {
        std::map<QString, QByteArray> sent;
        std::vector<QNetworkReply*> uploads;
        for (const QString& id : games) {
            // Large enough to take a while: a map of 60 by 60 hexes.
            Map& map = NewMap(60, 60);
            // Gives every round different bytes; otherwise the turn before and the one on its way
            // could not be told apart.
            map.ScenarioName = QString("Version %1").arg(kill);
            map.IsOnlineGame = true;
            map.ID = id;
            // Must be written out before the next pass of the loop, which builds a new map in its
            // place. Bob never reports these turns, so he stays on turn and may upload again in
            // every round.
            sent[id] = StaticClass::ObjectToByteArray(GameData::GetInstance());
            uploads.push_back(client.StartUpload(id + ".sav", sent[id], bob));
        }
        // The condition never holds, so this only lets time pass: 0 to 39 thousandths, to let the
        // kill fall at different points of the uploads.
        WaitFor([] { return false; }, random.bounded(40) / 1000.0);
        server.Kill();
        // Otherwise the client sends them again to the new process.
        for (QNetworkReply* upload : uploads) {
            upload->abort();
            upload->deleteLater();
        }
        ASSERT_TRUE(server.Restart()) << "after " << kill << " kills";
        for (const QString& id : games) {
            const QByteArray now = LastStored(id);
            ASSERT_TRUE(now == kept[id] || now == sent[id]) << "after " << kill << " kills: " << now.size() << " bytes";
            EXPECT_NO_THROW(TurnExchange::ReadGame(now));
            // Whichever of the two turns survived is the one to fall back on in the next round. If
            // the upload of round 3 was lost, the turn kept from before it must still be there
            // after round 4, or that of round 4.
            kept[id] = now;
        }
    }
}

// A database that the first version of the server made, as far as its games go.
TEST(ServerSchema, TheGamesOfAnOlderDatabaseKeepBothTheirTurns)
{
    const QTemporaryDir folder;
    {
        // The old database is made by hand in a block of its own, and its connection is closed and
        // removed before Database opens the same file.
        QSqlDatabase old = QSqlDatabase::addDatabase("QSQLITE", "old");
        old.setDatabaseName(folder.filePath("salient-server.sqlite"));
        ASSERT_TRUE(old.open());
        QSqlQuery query(old);
        ASSERT_TRUE(query.exec("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
        ASSERT_TRUE(query.exec("INSERT INTO schema_version (version) VALUES (1)"));
        ASSERT_TRUE(
            query.exec("CREATE TABLE games (id TEXT PRIMARY KEY, user_turn TEXT NOT NULL, status TEXT NOT NULL, "
                       "state BLOB, previous_state BLOB)"));
        // In this layout both turns sit in the game's own row: state is the last one and
        // previous_state the one before it.
        ASSERT_TRUE(query.exec("INSERT INTO games VALUES ('Ab1', 'bob', 'awaiting', x'4e4557', x'4f4c44')"));
        // A game that was hosted but never uploaded has no turn to carry over, which the last
        // check of this test looks at.
        ASSERT_TRUE(query.exec("INSERT INTO games VALUES ('Cd2', '', 'new', NULL, NULL)"));
    }
    QSqlDatabase::removeDatabase("old");

    ServerSettings settings;
    settings.dataFolder = folder.path();
    // Opening the folder is all it takes to bring the file from version 1 to 5.
    Database db(settings);
    EXPECT_EQ(db.SchemaVersion(), 5);
    // The comparison in ORDER BY yields 1 for the row in the current slot and 0 for the other, so
    // the descending order puts the last turn first.
    QSqlQuery& states = db.Run("SELECT s.bytes FROM games g JOIN game_states s ON s.game_id = g.id WHERE g.id = ? "
                               "ORDER BY s.slot = g.state_slot DESC",
                               {"Ab1"});
    QList<QByteArray> turns;
    while (states.next())
        turns << states.value(0).toByteArray();
    EXPECT_EQ(turns, QList<QByteArray>({"NEW", "OLD"})) << "the last turn is the one to play";
    EXPECT_FALSE(db.Run("SELECT 1 FROM game_states WHERE game_id = ?", {"Cd2"}).next());
}

// A statement left half read keeps SQLite from folding its log into the database, which then grows without end.
TEST(ServerDatabase, SQLiteFoldsItsLogInBetweenRequests)
{
    const QTemporaryDir folder;
    ServerSettings settings;
    settings.dataFolder = folder.path();
    // A single iteration keeps the hashing of the password in the sign-up short, as its strength
    // plays no part here.
    settings.passwordIterations = 1;
    ServerCore core(settings);
    const TurnService turns(core);
    // The requests go straight to the core, without a network, so their bodies are written in the
    // encoding of a form: %40 stands for the @ of the address, and the plus signs in the map size
    // for spaces.
    const QByteArray token =
        core.Answer("/register", {"username=alice&password=" + ServerClient::Digest("alice").toLatin1() +
                                  "&email=alice%40example.org&platform=Android"})
            .body;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(int(core.Answer("/host", {"username=alice&mapSize=6+x+4&mapName=Duel&mapYear=1939&nation=Poland",
                                            "Bearer " + token})
                          .status),
                  200);
    {
        // A second connection looks at the log while the core still has the database open. It has
        // to be so: SQLite folds in the log by itself when the last connection closes, and there
        // would be nothing left to measure.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(folder.filePath("salient-server.sqlite"));
        ASSERT_TRUE(other.open());
        QSqlQuery checkpoint(other);
        ASSERT_TRUE(checkpoint.exec("PRAGMA wal_checkpoint(PASSIVE)") && checkpoint.next());
        // Without this, an empty log would pass the next check as 0 equal to 0.
        EXPECT_GT(checkpoint.value(1).toInt(), 0) << "the log holds the requests' changes";
        EXPECT_EQ(checkpoint.value(2).toInt(), checkpoint.value(1).toInt())
            << "all of the log can go into the database";
    }
    QSqlDatabase::removeDatabase("other");
}

TEST(ServerLimits, AnUploadBeyondTheLimitIsRefused)
{
    TurnServer server({}, {"--largest-upload", "1"});
    ASSERT_TRUE(server.IsListening());
    const ServerClient client(server.Port());
    const QByteArray token = client.Register("alice");
    // 2 << 20 is 2097152 bytes, beyond the limit of 1 set above. No game AbC was hosted and the
    // bytes are no game either, so the 413 shows that the size alone decides the answer.
    const ExchangeReply reply = client.Upload("AbC.sav", QByteArray(2 << 20, 'x'), token);
    EXPECT_EQ(reply.status, 413);
}

} // namespace
