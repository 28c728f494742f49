/*
 * Checks that a failed write leaves the previous file intact, that names from outside stay inside
 * their folder, and that a table's errors point at the right line of its text.
 */
#include "engine/error.h"
#include "engine/files.h"
#include "engine/table.h"
#include "support/engine_test.h"

#include <QDir>
#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>

namespace {

using FilesTest = EngineTest;

TEST_F(FilesTest, AWriteThatRunsOutOfRoomLeavesTheOldFileWhole)
{
    const QString path = Files::DataPath("game.sav");
    Files::Write(path, "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered. The hard one keeps its value, so the process may raise the
    // limit again afterwards.
    const rlimit tight{100, usual.rlim_max};
    // By default this signal ends the process; when it is ignored, the write returns an error that
    // can be thrown.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    // The smaller one fits in the buffer, and fails only when that is flushed.
    for (const int size : {200, 200'000})
        EXPECT_THROW(Files::Write(path, QByteArray(size, 'x')), Error);
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(Files::Read(path), "old");
    // No half-written temporary file may stay behind either.
    EXPECT_EQ(QDir(Files::DataFolder()).entryList(QDir::Files), QStringList("game.sav"));
    EXPECT_THROW(Files::Read(path, 2), Error);
    EXPECT_THROW(Files::Read(Files::DataFolder()), Error);
}

TEST_F(FilesTest, AnOutsideNameCannotLeaveItsFolder)
{
    EXPECT_EQ(Files::Child("Saves", "Europe : 1939...sav"), "Saves/Europe : 1939...sav");
    for (const QString& name : QStringList{"", ".", "..", "../x", "/etc", "a\\b", QString("a") + QChar(0), "./."}) {
        EXPECT_THROW(Files::Child("Saves", name), Error) << qPrintable(name);
        EXPECT_TRUE(Files::IsPlainName(Files::ToPlainName(name))) << qPrintable(name);
    }
}

TEST(TableTest, ReadsCellsAndNamesTheLineOfAMistake)
{
    const Table table = Table::Parse("# guns\nname | range | tags\n\nlight | 2 | a, b\nheavy | far\n", "guns.txt");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.begin()->Int("range"), 2);
    EXPECT_EQ(table.begin()->List("tags"), QStringList({"a", "b"}));
    EXPECT_FALSE(table.begin()[1].Has("tags"));
    EXPECT_THAT([&] { table.begin()[1].Int("range"); },
                testing::ThrowsMessage<Error>(testing::StartsWith("guns.txt:5:")));
}

} // namespace
