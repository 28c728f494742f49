#include "engine/built_in.h"
#include "support/turn_server.h"

#include <QElapsedTimer>
#include <QJsonArray>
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
    // Milliseconds from the start to each line's arrival.
    QList<qint64> arrivals;
    QJsonObject totals;
};

// Self-play of a standalone scenario in a room of a real server, its lines read as they come. A run that outlasts the
// limit is ended with its members, which share its process group.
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
    QElapsedTimer clock;
    clock.start();
    QByteArray pending;
    const auto take = [&] {
        pending += autoplay.readAllStandardOutput();
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            outcome.lines << pending.left(end);
            outcome.arrivals << clock.elapsed();
        }
    };
    while (autoplay.state() != QProcess::NotRunning && clock.elapsed() < p_limitMilliseconds) {
        autoplay.waitForReadyRead(100);
        take();
    }
    outcome.hasFinished = autoplay.state() == QProcess::NotRunning;
    if (!outcome.hasFinished) {
        kill(-pid_t(autoplay.processId()), SIGKILL);
        autoplay.waitForFinished();
        return outcome;
    }
    take();
    outcome.exitCode = autoplay.exitCode();
    if (!outcome.lines.empty())
        outcome.totals = QJsonDocument::fromJson(outcome.lines.back()).object();
    return outcome;
}

QJsonObject Line(const Outcome& p_outcome, qsizetype p_index)
{
    return QJsonDocument::fromJson(p_outcome.lines.value(p_index)).object();
}

// The run ended by itself, every member finished it, and all agreed after every turn.
testing::AssertionResult PlayedInStep(const Outcome& p_outcome, int p_members)
{
    if (!p_outcome.hasFinished)
        return testing::AssertionFailure() << "the room stood still";
    if (p_outcome.exitCode != 0 || p_outcome.totals.value("disagreements") != 0 ||
        p_outcome.totals.value("finished") != p_members)
        return testing::AssertionFailure() << p_outcome.lines.value(p_outcome.lines.size() - 1).constData();
    return testing::AssertionSuccess();
}

// Two members on a real server play the tutorial, moving, fighting and buying: after every turn their games are alike.
TEST(RoomPlay, MembersAgreeAfterEveryTurn)
{
    const Outcome outcome = PlayInRoom("_Tutorial", {"--seed", "3", "--rounds", "4", "--members", "2"}, 600'000);
    ASSERT_TRUE(PlayedInStep(outcome, 2));
    EXPECT_GE(outcome.totals.value("turns").toInt(), 6);
    EXPECT_GT(outcome.totals.value("attacks").toInt(), 0);
    EXPECT_GT(outcome.totals.value("purchases").toInt(), 0);
    EXPECT_GE(outcome.lines.size(), 3) << "a line a round";
}

// A check of the checker: one member's game differs by one of a side's money after its first turn, and only there. The
// run fails, counts that one turn, and names the field in the dump by its path.
TEST(RoomPlay, AForcedDisagreementIsCountedAndItsFieldNamed)
{
    const Outcome outcome =
        PlayInRoom("_Tutorial", {"--seed", "3", "--rounds", "3", "--members", "2", "--skew-member", "1"}, 300'000);
    ASSERT_TRUE(outcome.hasFinished);
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_EQ(outcome.totals.value("disagreements"), 1);
    EXPECT_EQ(outcome.totals.value("finished"), 2);
    EXPECT_EQ(outcome.totals.value("first_difference").toString(),
              "r1s0: members 0 and 1 differ at listOfPlayers[0].MoneyAmount");
    ASSERT_EQ(outcome.lines.size(), 4) << "three rounds, then the totals";
    for (int round = 1; round <= 3; ++round)
        EXPECT_EQ(Line(outcome, round - 1),
                  (QJsonObject{{"round", round}, {"turns", 2}, {"members", 2}, {"disagreements", round == 1 ? 1 : 0}}));
}

// A member stops playing in the last round and the room stands still: the run stops, fails, and says at which turn and
// for whom it waited. The first round's line came as that round was passed, long before the end.
TEST(RoomPlay, AStalledRoomStopsAndSaysWhereItStood)
{
    // Far above the longest silence of a sound run, the set-up before the first turn (about a second in a release
    // build), so that slower builds too stall only where they are made to.
    constexpr int kStallSeconds = 15;
    const Outcome outcome = PlayInRoom("_Tutorial",
                                       {"--seed", "3", "--rounds", "3", "--members", "2", "--stall-member", "1",
                                        "--stall-seconds", QString::number(kStallSeconds)},
                                       300'000);
    ASSERT_TRUE(outcome.hasFinished) << "the stall was not seen";
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_EQ(outcome.totals.value("stalled"), (QJsonObject{{"turn", "r3s0"}, {"not_told_by", QJsonArray{1}}}))
        << outcome.lines.back().constData();
    EXPECT_EQ(outcome.totals.value("disagreements"), 0);
    EXPECT_EQ(outcome.totals.value("finished"), 0);
    ASSERT_EQ(outcome.lines.size(), 4) << "three rounds, then the totals";
    EXPECT_EQ(Line(outcome, 0).value("round"), 1);
    EXPECT_GE(outcome.arrivals.back() - outcome.arrivals.front(), (kStallSeconds - 1) * 1000);
}

// The last member's connection is cut now and then, also in its own turns: it keeps its seat, comes back to the host's
// game and plays on, the host plays no turn for it meanwhile, and all agree past its return.
TEST(RoomPlay, ACutMemberComesBackToItsSeatAndPlaysOn)
{
    const Outcome outcome = PlayInRoom(
        "Operation Overlord 1944", {"--seed", "1", "--rounds", "3", "--members", "3", "--cut-member", "2"}, 180'000);
    ASSERT_TRUE(PlayedInStep(outcome, 3));
    EXPECT_EQ(outcome.totals.value("rounds"), 3);
    EXPECT_GE(outcome.totals.value("drops").toInt(), 1);
}

// A member's connection drops in its own turn and it never comes back: once the seat is given up, the host's computer
// plays that side's turns through, and the room plays on to the end.
TEST(RoomPlay, TheHostPlaysTheSideOfAMemberWhoseSeatWasGivenUp)
{
    const Outcome outcome =
        PlayInRoom("_Tutorial", {"--seed", "3", "--rounds", "3", "--members", "2", "--drop-member", "1"}, 300'000);
    ASSERT_TRUE(PlayedInStep(outcome, 2));
    EXPECT_EQ(outcome.totals.value("rounds"), 3);
    EXPECT_EQ(outcome.totals.value("drops"), 1);
}

// The last member's connection is cut again and again; each time it comes back it takes the host's game and what that
// game lacks, and plays nothing of its own meanwhile: nobody waits for a turn that it lost or ended twice.
TEST(RoomPlay, AMemberCutAgainAndAgainComesBackInStep)
{
    for (const char* seed : {"2", "5", "7"}) {
        const Outcome outcome =
            PlayInRoom("Operation Overlord 1944",
                       {"--seed", seed, "--rounds", "12", "--members", "3", "--cut-member", "2"}, 120'000);
        ASSERT_TRUE(PlayedInStep(outcome, 3)) << "seed " << seed;
        // Played to the limit, or to a victory near it.
        EXPECT_GE(outcome.totals.value("rounds").toInt(), 10) << seed;
        EXPECT_GE(outcome.totals.value("drops").toInt(), 2) << seed;
    }
}

// The host's game of a large scenario is handed in pieces to the cut member back on its seat, which plays on with it;
// one sent back to the menu would not count as finished.
TEST(RoomPlay, AMemberCutInALargeScenarioGetsTheHostsGameAndPlaysOn)
{
    for (const char* scenario : {"Europe 1939", "Pacific 1941"}) {
        const Outcome outcome =
            PlayInRoom(scenario, {"--seed", "6", "--rounds", "2", "--members", "3", "--cut-member", "2"}, 300'000);
        ASSERT_TRUE(PlayedInStep(outcome, 3)) << scenario;
        EXPECT_EQ(outcome.totals.value("rounds"), 2) << scenario;
        EXPECT_GE(outcome.totals.value("drops").toInt(), 1) << scenario;
    }
}

// With this seed the last member's connection is cut just as its own last turn has ended, before that end has
// reached the room: it comes back for the host's game and ends the turn there, and tells the turn as the room has it.
TEST(RoomPlay, AMemberCutAsItsLastTurnEndsEndsItOnTheRoomsGame)
{
    const Outcome outcome = PlayInRoom(
        "Operation Overlord 1944", {"--seed", "5", "--rounds", "6", "--members", "3", "--cut-member", "2"}, 180'000);
    ASSERT_TRUE(PlayedInStep(outcome, 3));
    EXPECT_EQ(outcome.totals.value("rounds"), 6);
}

// From the second round the host leaves for good the moment the cut member is back on its seat, before it has handed
// that member its game: the member gets the game from the new host, and the two play on in step to the end.
TEST(RoomPlay, AMemberBackJustAsTheHostLeavesGetsTheGameFromTheNewHost)
{
    const Outcome outcome = PlayInRoom(
        "Operation Overlord 1944",
        {"--seed", "1", "--rounds", "6", "--members", "3", "--cut-member", "2", "--host-leaves", "2"}, 180'000);
    ASSERT_TRUE(PlayedInStep(outcome, 3));
    EXPECT_EQ(outcome.totals.value("rounds"), 6);
    ASSERT_GE(outcome.lines.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(outcome.lines[outcome.lines.size() - 2]).object().value("members"), 2)
        << "the host has left";
}

} // namespace
