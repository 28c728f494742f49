#include "engine/built_in.h"
#include "support/turn_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

struct Outcome {
    bool hasFinished = false;
    int exitCode = -1;
    QList<QByteArray> lines;
    QJsonObject totals;
};

// Self-play of a standalone scenario in a room of a real server. A run that outlasts the limit is ended with its
// members, which share its process group.
Outcome PlayInRoom(const QString& p_scenario, const QStringList& p_arguments, int p_limitMilliseconds)
{
    TurnServer server{{}, {"--seat-seconds", "30"}};
    if (!server.IsListening())
        return {};
    QProcess autoplay;
    autoplay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    autoplay.setChildProcessModifier([] { setpgid(0, 0); });
    autoplay.start(SALIENT_AUTOPLAY_PROGRAM,
                   QStringList{BuiltIn::Folder() + "/scenarios/Standalone Scenarios/" + p_scenario + ".sav", "--room",
                               server.Address()} +
                       p_arguments);
    Outcome outcome;
    outcome.hasFinished = autoplay.waitForFinished(p_limitMilliseconds);
    if (!outcome.hasFinished) {
        kill(-pid_t(autoplay.processId()), SIGKILL);
        autoplay.waitForFinished();
        return outcome;
    }
    outcome.exitCode = autoplay.exitCode();
    outcome.lines = autoplay.readAllStandardOutput().trimmed().split('\n');
    outcome.totals = QJsonDocument::fromJson(outcome.lines.back()).object();
    return outcome;
}

// Two members on a real server play the tutorial, moving, fighting and buying: after every turn their games are alike.
TEST(RoomPlay, MembersAgreeAfterEveryTurn)
{
    const Outcome outcome = PlayInRoom("_Tutorial", {"--seed", "3", "--rounds", "4", "--members", "2"}, 600'000);
    ASSERT_TRUE(outcome.hasFinished);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.lines.back().constData();
    EXPECT_EQ(outcome.totals.value("disagreements"), 0);
    EXPECT_EQ(outcome.totals.value("finished"), 2);
    EXPECT_GE(outcome.totals.value("turns").toInt(), 6);
    EXPECT_GT(outcome.totals.value("attacks").toInt(), 0);
    EXPECT_GT(outcome.totals.value("purchases").toInt(), 0);
    EXPECT_GE(outcome.lines.size(), 3) << "a line a round";
}

// The last member's connection is cut now and then, also in its own turns: it keeps its seat, comes back to the host's
// game and plays on, the host plays no turn for it meanwhile, and all agree past its return.
TEST(RoomPlay, ACutMemberComesBackToItsSeatAndPlaysOn)
{
    const Outcome outcome = PlayInRoom(
        "Operation Overlord 1944", {"--seed", "1", "--rounds", "3", "--members", "3", "--cut-member", "2"}, 180'000);
    ASSERT_TRUE(outcome.hasFinished) << "the room stood still";
    EXPECT_EQ(outcome.exitCode, 0) << outcome.lines.back().constData();
    EXPECT_EQ(outcome.totals.value("disagreements"), 0);
    EXPECT_EQ(outcome.totals.value("finished"), 3);
    EXPECT_EQ(outcome.totals.value("rounds"), 3);
    EXPECT_GE(outcome.totals.value("drops").toInt(), 1);
}

// The last member's connection is cut again and again; each time it comes back it takes the host's game and what that
// game lacks, and plays nothing of its own meanwhile: nobody waits for a turn that it lost or ended twice.
TEST(RoomPlay, AMemberCutAgainAndAgainComesBackInStep)
{
    for (const char* seed : {"2", "5", "7"}) {
        const Outcome outcome =
            PlayInRoom("Operation Overlord 1944",
                       {"--seed", seed, "--rounds", "12", "--members", "3", "--cut-member", "2"}, 120'000);
        ASSERT_TRUE(outcome.hasFinished) << "the room stood still, seed " << seed;
        EXPECT_EQ(outcome.exitCode, 0) << outcome.lines.back().constData();
        EXPECT_EQ(outcome.totals.value("disagreements"), 0) << seed;
        EXPECT_EQ(outcome.totals.value("finished"), 3) << seed;
        // Played to the limit, or to a victory near it.
        EXPECT_GE(outcome.totals.value("rounds").toInt(), 10) << seed;
        EXPECT_GE(outcome.totals.value("drops").toInt(), 2) << seed;
    }
}

// From the second round the host leaves for good the moment the cut member is back on its seat, before it has handed
// that member its game: the member gets the game from the new host, and the two play on in step to the end.
TEST(RoomPlay, AMemberBackJustAsTheHostLeavesGetsTheGameFromTheNewHost)
{
    const Outcome outcome = PlayInRoom(
        "Operation Overlord 1944",
        {"--seed", "1", "--rounds", "6", "--members", "3", "--cut-member", "2", "--host-leaves", "2"}, 180'000);
    ASSERT_TRUE(outcome.hasFinished) << "the room stood still";
    EXPECT_EQ(outcome.exitCode, 0) << outcome.lines.back().constData();
    EXPECT_EQ(outcome.totals.value("disagreements"), 0);
    EXPECT_EQ(outcome.totals.value("finished"), 3);
    EXPECT_EQ(outcome.totals.value("rounds"), 6);
    ASSERT_GE(outcome.lines.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(outcome.lines[outcome.lines.size() - 2]).object().value("members"), 2)
        << "the host has left";
}

} // namespace
