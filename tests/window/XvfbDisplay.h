#pragma once
// A private X display for a test: starts Xvfb on a free display number (it picks one itself) and
// points DISPLAY at it; stops it when destroyed. Not Ok() when Xvfb is missing or does not start.
#include <sys/types.h>
#include <string>

namespace globe::testing {

class XvfbDisplay {
public:
    XvfbDisplay(int width, int height);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    bool Ok() const { return !display.empty(); }
    const std::string& Display() const { return display; }
    const std::string& Why() const { return why; }

private:
    pid_t pid = -1;
    std::string display;
    std::string why;
    std::string previous;
    bool hadPrevious = false;
};

}  // namespace globe::testing
