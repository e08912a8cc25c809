#pragma once
// The program's backend until it has a window: the headless one on the wall clock, paced to the
// target frame rate, so the program runs in real time.
#include "engine/backend/headless/HeadlessBackend.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace globe {

class ProgramBackend : public HeadlessBackend {
public:
    // Ctrl-C and a polite kill end the run loop, so settings are saved on the way out.
    ProgramBackend() {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
    }
    bool PollInput() override { return !stopRequested; }
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void WaitForFrame(double frameStart, int targetFrameRate) override {
        if (targetFrameRate <= 0) return;
        double due = frameStart + 1.0 / targetFrameRate;
        double left = due - Now();
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }

private:
    static void OnSignal(int) { stopRequested = true; }
    static inline volatile std::sig_atomic_t stopRequested = 0;
};

}  // namespace globe
