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
