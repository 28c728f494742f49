/*
 * Starts the game: prepares Qt, reads the command line, checks what the machine offers, then
 * builds the game's objects in Play and runs Qt's event loop until the player quits. PrepareQt has
 * to come before the QApplication. The arguments are read before the requirements are checked, so
 * that --help and --version answer even where OpenGL or the data folder is missing.
 */
#include "app/frame_loop.h"
#include "app/game_window.h"
#include "app/mixer.h"
#include "app/system_desktop.h"
#include "app/system_key_store.h"
#include "app/system_media_decoder.h"
#include "app/window_display.h"
#include "engine/built_in.h"
#include "engine/error.h"
#include "engine/scenes.h"
#include "model/player_settings.h"
#include "online/turn_exchange.h"
#include "ui/scenes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QOpenGLContext>

#include <cstdio>

namespace {
// _Exit skips destructors and exit handlers, which matters because this can be called from inside
// Qt's message handler while the QApplication is only half built.
[[noreturn]] void GiveUp(const QString& p_reason)
{
    std::fprintf(stderr, "Salient cannot start: %s\n", qUtf8Printable(p_reason));
    std::_Exit(EXIT_FAILURE);
}

// Without a display Qt aborts, with advice about plug-ins that would only mislead.
void ExplainMissingDisplay(QtMsgType p_type, const QMessageLogContext&, const QString&)
{
    if (p_type == QtFatalMsg)
        GiveUp("there is no display to open its window on. Start it from a graphical desktop.");
}

void CheckRequirements()
{
    if (!QOpenGLContext().create())
        GiveUp("it needs OpenGL, and this display offers none. Check the graphics driver.");
    if (!QDir(BuiltIn::Folder()).exists())
        GiveUp("its pictures and scenarios are missing from " + BuiltIn::Folder());
}

// "--server ADDRESS" points the game at a server before the menu opens, and the settings keep it, as if typed on the
// sign-in card.
QString ServerArgument(const QApplication& p_application)
{
    // On --help, --version or an unknown option, process() ends the program itself. A null result
    // therefore means that no server was given, since a server that CheckServer refuses ends the
    // program too.
    QCommandLineParser parser;
    parser.setApplicationDescription("Salient, a wargame of the Second World War.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({"server", "The game server: a host name or address, and :port if it is not 5000.", "ADDRESS"});
    parser.process(p_application);
    if (!parser.isSet("server"))
        return {};
    const QString kept = TurnExchange::CheckServer(parser.value("server"));
    if (kept.isNull()) {
        std::fprintf(stderr, "Salient: --server takes a host name or address, and :port if it is not 5000.\n");
        std::exit(EXIT_FAILURE);
    }
    return kept;
}

void KeepServer(const QString& p_server)
{
    if (p_server.isNull())
        return;
    try {
        // Loaded before the server is set, so that Save writes the player's other settings back
        // along with it.
        PlayerSettings::Load();
    } catch (const Error&) {
        // The menu tells the player of a settings file that it cannot read or write.
    }
    PlayerSettings::GetInstance().TurnServer = p_server;
    try {
        PlayerSettings::Save();
    } catch (const Error&) {
    }
}

// The locals go in reverse order: the window and all that refers to it are destroyed before the
// decoder, the key store and the mixer.
int Play(const QString& p_server)
{
    const auto mixer = Mixer::Open();
    AudioDevice::Install(mixer.get());
    SystemKeyStore keyStore;
    KeyStore::Install(&keyStore);
    SystemMediaDecoder decoder;
    MediaDecoder::Install(&decoder);

    GameWindow window;
    FrameLoop frames(window);
    WindowDisplay display(window, frames);
    const SystemDesktop desktop(window);

    KeepScreenAwake();

    KeepServer(p_server);
    RegisterScenes();
    Scenes::Load(SceneNames::kMainMenu);
    // One tick of no length runs before the window opens, so the scene has had its first turn by
    // the time it is shown.
    Scheduler::Tick(0);
    display.Open();
    const int status = QApplication::exec();

    // The scenes hear of the end while the window and the devices still exist.
    Scenes::NotifyAppQuit();
    Scheduler::Reset();
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    GameWindow::PrepareQt();
    // The handler stands only while the QApplication is being built; later messages go the usual
    // way.
    const QtMessageHandler usualHandler = qInstallMessageHandler(ExplainMissingDisplay);
    const QApplication application(argc, argv);
    qInstallMessageHandler(usualHandler);
    QApplication::setApplicationName("Salient");
    QApplication::setApplicationVersion(SALIENT_VERSION);
    QApplication::setDesktopFileName("salient");

    const QString server = ServerArgument(application);
    CheckRequirements();
    return Play(server);
}
