/*
 * Forks an Xvfb server, waits on a pipe for the display number it picks, and puts that number into
 * DISPLAY; the destructor ends the child and reaps it. The object must exist before Qt connects to
 * a display.
 */
#include "support/window/own_display.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr const char* kScreen = "1920x1200x24";

// The server writes its display's number once it accepts connections.
std::string ReadLine(int p_fd)
{
    std::string line;
    char c = 0;
    while (read(p_fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}
} // namespace

OwnDisplay::OwnDisplay()
{
    if (!std::getenv("SALIENT_OWN_DISPLAY"))
        return;
    int ready[2];
    if (pipe(ready) != 0)
        throw std::runtime_error("No pipe for the virtual display");
    _server = fork();
    if (_server < 0)
        throw std::runtime_error("The virtual display could not be started");
    if (_server == 0) {
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", kScreen, "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // Reached only when execlp fails; _exit skips the exit handlers and buffered output
        // inherited from the parent.
        _exit(127);
    }
    // With the parent's write end left open, a child that died early would give no end of file,
    // and ReadLine would block for good.
    close(ready[1]);
    const std::string number = ReadLine(ready[0]);
    close(ready[0]);
    if (number.empty())
        throw std::runtime_error("The virtual display did not start: is Xvfb installed?");
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

OwnDisplay::~OwnDisplay()
{
    if (_server <= 0)
        return;
    kill(_server, SIGTERM);
    waitpid(_server, nullptr, 0);
}
