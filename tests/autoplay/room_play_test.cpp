#include "engine/built_in.h"
#include "support/turn_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Two members on a real server play the tutorial, moving, fighting and buying: after every turn their games are alike.
TEST(RoomPlay, MembersAgreeAfterEveryTurn)
{
    TurnServer server{{}, {"--seat-seconds", "30"}};
    ASSERT_TRUE(server.IsListening());
    QProcess autoplay;
    autoplay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    autoplay.start(SALIENT_AUTOPLAY_PROGRAM,
                   {BuiltIn::Folder() + "/scenarios/Standalone Scenarios/_Tutorial.sav", "--seed", "3", "--rounds", "4",
                    "--room", server.Address(), "--members", "2"});
    ASSERT_TRUE(autoplay.waitForFinished(600'000));
    const QList<QByteArray> lines = autoplay.readAllStandardOutput().trimmed().split('\n');
    const QJsonObject totals = QJsonDocument::fromJson(lines.back()).object();
    EXPECT_EQ(autoplay.exitCode(), 0) << lines.back().constData();
    EXPECT_EQ(totals.value("disagreements"), 0);
    EXPECT_EQ(totals.value("finished"), 2);
    EXPECT_GE(totals.value("turns").toInt(), 6);
    EXPECT_GT(totals.value("attacks").toInt(), 0);
    EXPECT_GT(totals.value("purchases").toInt(), 0);
    EXPECT_GE(lines.size(), 3) << "a line a round";
}

} // namespace
