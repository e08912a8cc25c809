#pragma once
// A GL ES 3 context without any window or display (Mesa's surfaceless platform, else a 1 × 1 pbuffer
// of the default display), for rendering offscreen: --headless runs, benchmarks and tests.
#include <memory>

namespace globe::gl {

class EglOffscreen {
public:
    // Null (with one log line) when no such context can be made here.
    static std::unique_ptr<EglOffscreen> Create();
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    // Waits until the frame's commands are drawn. Nothing presents an offscreen frame, so without this
    // a software GL keeps queueing frames (memory grows, and the queue is drawn only at exit).
    static void Finish();

private:
    EglOffscreen() = default;
    void* display = nullptr;
    void* context = nullptr;
    void* surface = nullptr;
};

}  // namespace globe::gl
