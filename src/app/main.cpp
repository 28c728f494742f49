#include "app/frame_loop.h"
#include "app/game_window.h"
#include "app/mixer.h"
#include "app/system_desktop.h"
#include "app/system_key_store.h"
#include "app/system_media_decoder.h"
#include "app/window_display.h"
#include "engine/built_in.h"
#include "engine/scenes.h"
#include "ui/scenes.h"

#include <QApplication>
#include <QDir>
#include <QOpenGLContext>

#include <cstdio>

namespace {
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

int Play()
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

    RegisterScenes();
    Scenes::Load(SceneNames::kMainMenu);
    Scheduler::Tick(0);
    display.Open();
    const int status = QApplication::exec();

    Scenes::NotifyAppQuit();
    Scheduler::Reset();
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    GameWindow::PrepareQt();
    const QtMessageHandler usualHandler = qInstallMessageHandler(ExplainMissingDisplay);
    const QApplication application(argc, argv);
    qInstallMessageHandler(usualHandler);
    QApplication::setApplicationName("Salient");
    QApplication::setApplicationVersion(SALIENT_VERSION);
    QApplication::setDesktopFileName("salient");

    CheckRequirements();
    return Play();
}
