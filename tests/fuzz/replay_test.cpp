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
    {Doors::kGameFiles, Doors::OpenGameFile},
    {Doors::kModFiles, Doors::LoadModFile},
    {Doors::kMessages, Doors::ReceiveMessage},
};

class FuzzedInputs : public testing::TestWithParam<Door> {};

} // namespace

// The seeds of the fuzzers, which are real files and messages, and every input with which one has found a fault.
TEST_P(FuzzedInputs, AreRefusedOrPlayedWithoutAFault)
{
    const QDir folder(FixturePath(QString("doors/") + GetParam().folder));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << qPrintable(folder.path());
    for (const QString& name : names)
        EXPECT_EQ(GetParam().open(Files::Read(folder.filePath(name))), QStringList()) << qPrintable(name);
}

INSTANTIATE_TEST_SUITE_P(, FuzzedInputs, testing::ValuesIn(kDoors),
                         [](const testing::TestParamInfo<Door>& p_door) { return std::string(p_door.param.folder); });
