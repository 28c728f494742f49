#include "engine/files.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/stream/object_stream.h"
#include "model/unit.h"
#include "support/large_game.h"
#include "support/model_test.h"
#include "turns/saves.h"

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kSaveName = "Long war";

class Saving : public ModelTest {
protected:
    Saving()
    {
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &_listener,
                         [this](const QString& p_text) { toasts << p_text; });
    }

    static QString SavePath() { return Files::DataPath(QString("%1/%2.sav").arg(kSavesFolder, kSaveName)); }

    // The same game a turn later, with one unit worn down.
    static void PlayOn()
    {
        GameData& game = GameData::GetInstance();
        game.map->turnCount += 1;
        game.listOfPlayers[0]->ListOfUnits.at(0)->CurrHP -= 1;
    }

    QStringList toasts;

private:
    QObject _listener;
};

// The new game is written by another process, which is killed at moments spread over the time that a save takes and a
// little beyond it. Each time, the file must be the old game or the new one, whole; both load.
TEST_F(Saving, AKilledSaveLeavesTheOldGameOrTheNewOne)
{
    constexpr int kKills = 100;
    MakeLargeGame(300, 2000);
    SaveBetweenTurns(kSaveName);
    const QByteArray old = Files::Read(SavePath());
    PlayOn();
    const QByteArray played = StaticClass::ObjectToByteArray(GameData::GetInstance());
    ASSERT_NE(old, played);

    QElapsedTimer timer;
    timer.start();
    SaveBetweenTurns(kSaveName);
    const qint64 saveNanoseconds = timer.nsecsElapsed();
    ASSERT_EQ(Files::Read(SavePath()), played);
    ASSERT_EQ(toasts, QStringList());
    EXPECT_NO_THROW(GameData::Read(SavePath()));

    int keptOld = 0;
    for (int round = 0; round < kKills; ++round) {
        Files::Write(SavePath(), old);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            SaveBetweenTurns(kSaveName);
            _exit(0);
        }
        const qint64 wait = saveNanoseconds * 5 / 4 * round / kKills;
        timespec delay{time_t(wait / 1'000'000'000), long(wait % 1'000'000'000)};
        nanosleep(&delay, nullptr);
        kill(saver, SIGKILL);
        ASSERT_EQ(waitpid(saver, nullptr, 0), saver);

        const QByteArray left = Files::Read(SavePath());
        ASSERT_TRUE(left == old || left == played) << "Killed after " << wait << " ns, the save holds neither game";
        keptOld += left == old;
    }
    // How many kills land after the save depends on how busy the machine is; the first one always lands before.
    EXPECT_GT(keptOld, 0);

    // Left alone, the same process writes the new game.
    Files::Write(SavePath(), old);
    EXPECT_NO_THROW(GameData::Read(SavePath()));
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        SaveBetweenTurns(kSaveName);
        _exit(0);
    }
    ASSERT_EQ(waitpid(saver, nullptr, 0), saver);
    EXPECT_EQ(Files::Read(SavePath()), played);
    EXPECT_NO_THROW(GameData::Read(SavePath()));
}

// A write that fails partway, as on a full disk, keeps the earlier save and tells the player.
TEST_F(Saving, AFullDiskKeepsTheEarlierSaveAndSaysSo)
{
    MakeLargeGame(40, 30);
    SaveBetweenTurns(kSaveName);
    const QByteArray old = Files::Read(SavePath());
    PlayOn();

    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit full{rlim_t(old.size() / 2), limit.rlim_max};
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    SaveBetweenTurns(kSaveName);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(Files::Read(SavePath()), old);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0], QString("Could not write \"%1.sav\": %2").arg(kSaveName, std::strerror(EFBIG)));
    EXPECT_NO_THROW(GameData::Read(SavePath()));
}

} // namespace
