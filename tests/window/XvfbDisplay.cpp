/*
 * Forks an Xvfb child and learns its display number through a pipe, blocking until it arrives. A
 * failed start leaves display empty and DISPLAY untouched. DISPLAY belongs to the whole process,
 * so overlapping objects must be destroyed in reverse order of creation.
 */
#include "tests/window/XvfbDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace globe::testing {

XvfbDisplay::XvfbDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe";
        return;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(fds[1]);
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached only if exec fails; exiting closes the pipe, so the parent reads end of file.
        _exit(127);
    }
    // Otherwise the parent's own write end would hide the child's death until the poll timed out.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        why = "cannot fork";
        return;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The ten seconds apply to each byte, not the whole number.
    while (poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        why = "Xvfb did not start (is the xvfb package installed?)";
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        // Keeps the destructor from signalling a pid already reaped.
        pid = -1;
        return;
    }
    display = ":" + number;
    if (const char* d = std::getenv("DISPLAY")) {
        previous = d;
        hadPrevious = true;
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

XvfbDisplay::~XvfbDisplay() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    if (hadPrevious)
        setenv("DISPLAY", previous.c_str(), 1);
    else if (!display.empty())
        unsetenv("DISPLAY");
}

}  // namespace globe::testing
