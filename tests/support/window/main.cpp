#include "app/game_window.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    GameWindow::PrepareQt();
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
