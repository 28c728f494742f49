#include "engine/files.h"
#include "fuzz/doors.h"
#include "support/engine_test.h"

#include <QDir>

namespace {

struct Door {
    const char* folder;
    QStringList (*open)(const QByteArray&);
};

constexpr Door kDoors[] = {
    {Doors::kServerRequests, Doors::AnswerServerRequest},
    {Doors::kServerReplies, Doors::ReadServerReply},
    {Doors::kRoomFrames, Doors::ReceiveRoomFrame},
};

class OnlineInputs : public testing::TestWithParam<Door> {};

} // namespace

// The fuzzers' first inputs for the server and for the game's reading of its replies, and whatever they have found.
TEST_P(OnlineInputs, AreRefusedOrAnsweredWithoutAFault)
{
    const QDir folder(FixturePath(QString("doors/") + GetParam().folder));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << qPrintable(folder.path());
    for (const QString& name : names)
        EXPECT_EQ(GetParam().open(Files::Read(folder.filePath(name))), QStringList()) << qPrintable(name);
}

INSTANTIATE_TEST_SUITE_P(, OnlineInputs, testing::ValuesIn(kDoors),
                         [](const testing::TestParamInfo<Door>& p_door) { return std::string(p_door.param.folder); });

// The seeds of the server's door are a game's life in order: replayed so on a fresh server, each is taken, so that the
// fuzzer's mutations start from requests that reach a game's or an account's update, not its refusal. Only the reset of
// a password cannot be: its PIN is made afresh and mailed.
TEST(ServerRequestSeeds, ReachTheGamesAndAccountsThatTheServerHolds)
{
    const QDir folder(FixturePath(QString("doors/") + Doors::kServerRequests));
    // The seeds are numbered in their order; what the fuzzer found since is not.
    const QStringList names = folder.entryList({"[0-9][0-9]_*"}, QDir::Files, QDir::Name);
    std::vector<QByteArray> requests;
    for (const QString& name : names)
        requests.push_back(Files::Read(folder.filePath(name)));
    const std::vector<int> statuses = Doors::ReplayServerRequests(requests);
    ASSERT_EQ(statuses.size(), requests.size()) << "the server's games were not set up";
    QStringList paths;
    for (size_t i = 0; i < requests.size(); ++i) {
        const QString path = QString::fromLatin1(requests[i].left(requests[i].indexOf('\n')));
        paths << path;
        if (path != "/password_reset") {
            EXPECT_TRUE(statuses[i] >= 200 && statuses[i] < 300) << qPrintable(names[i]) << " answered " << statuses[i];
        }
    }
    for (const char* update :
         {"/host", "/join", "/startturn", "/upload", "/endturn", "/endgame", "/delete_match", "/register", "/delete"})
        EXPECT_TRUE(paths.contains(update)) << update;
}
