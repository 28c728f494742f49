/*
 * Checks the game at its edges: a start without a display, sound and pictures that must be
 * refused, and a server named on the command line. Two tests run the built program as a child
 * process and judge it by its exit, its standard error and the settings file. The other two call
 * the mixer, the decoder and the picture loader directly, on samples written under the data
 * folder.
 */
#include "app/mixer.h"
#include "app/system_media_decoder.h"
#include "engine/built_in.h"
#include "engine/files.h"
#include "support/model_test.h"
#include "ui/widgets/pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

using Program = ModelTest;

TEST_F(Program, ExplainsAMissingDisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(QCoreApplication::applicationDirPath() + "/salient", {});
    ASSERT_TRUE(game.waitForFinished());
    // An exit code means something only after a normal exit, so a crash cannot pass for a refusal.
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(game.exitCode(), 0);
    EXPECT_THAT(game.readAllStandardError().toStdString(), testing::HasSubstr("no display"));
}

TEST_F(Program, PlaysMusicAndPassesOverWhatItCannotDecode)
{
    // Set before Mixer::Open, as SDL chooses its driver when audio starts; the dummy one needs no
    // sound card.
    qputenv("SDL_AUDIODRIVER", "dummy");
    const auto mixer = Mixer::Open();
    ASSERT_TRUE(mixer);
    const QString music = BuiltIn::ListSounds("Music").first();
    mixer->Start(AudioChannel::Music, music, false);
    EXPECT_FALSE(mixer->HasEnded(AudioChannel::Music));

    const QString broken = Files::DataPath("broken.ogg");
    // The text begins with the mark of an Ogg page, so a look at the first bytes alone would take
    // it for sound.
    Files::Write(broken, "OggS, but nothing more");
    // The same channel was playing a moment ago: that it has ended shows that the broken file
    // neither sounds nor leaves the earlier track running.
    mixer->Start(AudioChannel::Music, broken, false);
    EXPECT_TRUE(mixer->HasEnded(AudioChannel::Music));
    EXPECT_FALSE(SystemMediaDecoder().CanDecodeSound(broken));
    EXPECT_TRUE(SystemMediaDecoder().CanDecodeSound(BuiltIn::FindSound(music)));

    mixer->Start(AudioChannel::Weather, "Sounds/UI/Click", false);
    EXPECT_FALSE(mixer->HasEnded(AudioChannel::Weather));
    EXPECT_TRUE(QTest::qWaitFor([&] { return mixer->HasEnded(AudioChannel::Weather); }));
}

TEST_F(Program, LoadsOnlySoundPicturesFromMods)
{
    // Saves PNG data whatever ending the name carries, and returns the full path.
    const auto saved = [](const QString& p_name, QSize p_size) {
        QImage image(p_size, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(Files::DataPath(p_name), "PNG");
        return Files::DataPath(p_name);
    };
    // The name holds characters that a URL treats specially, and its ending does not match the
    // data. Fitted into 50 by 50, 200 by 100 keeps its ratio: 50 wide and 100 * 50 / 200 = 25
    // high.
    EXPECT_EQ(Pictures::Load(saved("50% #1.jpg", {200, 100}), {50, 50}).size(), QSize(50, 25));
    EXPECT_FALSE(Pictures::IsReadable(saved("wide.png", {9000, 1})));

    const QString disguised = Files::DataPath("vector.png");
    // A built-in icon's bytes go under a png ending, so the refusal has to come from the content.
    Files::Write(disguised, Files::Read(BuiltIn::FindPicture("UI/Icons/close")));
    EXPECT_FALSE(Pictures::IsReadable(disguised));
}

// "--server" keeps the server in the settings before the menu opens; one that is not a server's address stops the
// game with a line that says why, and keeps nothing.
TEST_F(Program, IsPointedAtAServerFromTheCommandLine)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both runs get this temporary folder as their data home, so a settings file found there can
    // only be theirs.
    environment.insert("XDG_DATA_HOME", home.path());
    environment.insert("SDL_AUDIODRIVER", "dummy");
    const QString settingsFile = home.filePath("Salient/playerSettings.sav");

    QProcess refused;
    refused.setProcessEnvironment(environment);
    refused.start(QCoreApplication::applicationDirPath() + "/salient", {"--server", "play.example.org/games"});
    ASSERT_TRUE(refused.waitForFinished());
    EXPECT_NE(refused.exitCode(), 0);
    EXPECT_THAT(refused.readAllStandardError().toStdString(), testing::HasSubstr("--server"));
    EXPECT_FALSE(QFile::exists(settingsFile));

    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(QCoreApplication::applicationDirPath() + "/salient", {"--server", "Play.Example.org:6000"});
    ASSERT_TRUE(game.waitForStarted());
    // The accepted game stays open, so its file is polled for up to 60 seconds. The host was given
    // with capitals and is looked for in lower case, with its port.
    const bool isKept = QTest::qWaitFor(
        [&] {
            QFile file(settingsFile);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("play.example.org:6000");
        },
        60000);
    // Ended before the check, so that a failure leaves no process behind and the whole of standard
    // error can be printed.
    game.kill();
    game.waitForFinished();
    EXPECT_TRUE(isKept) << qPrintable(QString::fromUtf8(game.readAllStandardError()));
}
