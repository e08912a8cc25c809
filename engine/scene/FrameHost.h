#pragma once
// What the frame loop needs from the machine: the input that arrived before a frame, showing the frame
// after it, and the wall clock. The backend provides it (the headless one for tests and tools).
namespace globe {

class FrameHost {
public:
    virtual ~FrameHost() = default;
    // Feeds the input that arrived since the last frame into Input; false when the user closed the app.
    virtual bool PollInput() = 0;
    // Draws the frame after LateUpdate and shows it.
    virtual void Present() {}
    // Seconds of wall-clock time, for frame timing.
    virtual double Now() = 0;
    // Sleeps until the next frame is due for the target frame rate (the headless one does not wait).
    virtual void WaitForFrame(double /*frameStart*/, int /*targetFrameRate*/) {}
};

}  // namespace globe
