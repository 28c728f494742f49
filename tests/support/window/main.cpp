#include "app/game_window.h"
#include "support/window/own_display.h"

#include <QApplication>
#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>

// The sanitizer now and then misjudges the thread-local storage of a plug-in, and crashes when it searches there.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Two libraries that never free what they set up once, and the renderer that Qt makes to grab a picture.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:QSGBatchRenderer::Renderer\n";
}
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const OwnDisplay display;
    GameWindow::PrepareQt();
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    const QApplication application(argc, argv);
    const int status = RUN_ALL_TESTS();
#ifdef __SANITIZE_ADDRESS__
    // Now, not at exit: closing the display unloads the OpenGL driver, and all that its globals held looks lost.
    __lsan_do_leak_check();
#endif
    return status;
}
