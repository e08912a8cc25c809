/*
 * Moves frames from a source or the caller to the tracker through a single waiting slot, and
 * gathers the results until they are taken. Capture reads a frame and passes it to Submit, which
 * fills the slot and wakes Work; Work runs the tracker and merges its result into the update that
 * TakeReports empties. Start opens the source, begins a new session and launches the threads; Stop
 * ends the session, and each thread checks for that whenever it has waited or worked.
 */
#include "ar/TrackerRunner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace globe::ar {
namespace {

// Named, so that a profile or /proc tells the tracker's cores (and its pool's, which inherit the name)
// from the rest. The WebAssembly C library declares the call but has none.
void NameThisThread(const char* name) {
#ifdef __EMSCRIPTEN__
    (void)name;
#else
    pthread_setname_np(pthread_self(), name);
#endif
}

}  // namespace

// State shared by the runner and its threads. Where locks nest, the order is trackerMutex,
// frameMutex, resultMutex; taking them the other way round can deadlock. sourceMutex is held on
// its own.
struct TrackerRunner::Impl {
    std::shared_ptr<ImageTracker> tracker;
    std::mutex trackerMutex;  // held while a frame is processed and while the caller changes datasets

    std::unique_ptr<CameraSource> source;
    std::mutex sourceMutex;  // focus changes come from the main thread while the capture thread reads

    mutable std::mutex frameMutex;
    std::condition_variable frameReady;
    Image pending;
    double pendingTime = -1;
    bool havePending = false;
    // Each Start begins a session; a thread whose session is over ends (without blocking stops, after
    // Stop has returned).
    std::atomic<long> session{0};
    CameraIntrinsics pendingIntrinsics;
    bool haveIntrinsics = false;
    bool paused = false;
    std::condition_variable unpaused;
    Image latestCamera;

    mutable std::mutex resultMutex;
    TrackerUpdate update;

    std::atomic<bool> running{false};
#ifdef __EMSCRIPTEN__
    bool blockingStop = false;
#else
    bool blockingStop = true;
#endif
    // steady_clock ticks of the source's last frame (or of the start, or the end of a pause).
    std::atomic<std::chrono::steady_clock::rep> lastFrame{0};
    void FrameCame() { lastFrame = std::chrono::steady_clock::now().time_since_epoch().count(); }
    std::thread worker;
    std::thread capture;

    // The running flag alone would not do: after a Stop that does not wait and a new Start it is
    // true again, and a thread of session 1 would carry on beside those of session 2.
    bool Current(long s) const { return session == s && running; }

    void Submit(const Image& frame, double time) {
        {
            std::lock_guard lock(frameMutex);
            if (!running || paused) return;
            // A frame still in the slot was never taken by the worker, so overwriting it counts as
            // one drop. If three frames come in while the worker is busy, the last is kept and
            // framesDropped grows by 2.
            if (havePending) {
                std::lock_guard results(resultMutex);
                ++update.framesDropped;
            }
            pending = frame;
            pendingTime = time;
            havePending = true;
        }
        frameReady.notify_one();
    }

    static void Work(const std::shared_ptr<Impl>& self, long mine);
    static void Capture(const std::shared_ptr<Impl>& self, long mine);
};

void TrackerRunner::Impl::Work(const std::shared_ptr<Impl>& self, long mine) {
    NameThisThread("tracker");
    Impl& w = *self;
    for (;;) {
        Image frame;
        double time = -1;
        std::unique_lock trackerLock(w.trackerMutex, std::defer_lock);
        {
            std::unique_lock lock(w.frameMutex);
            w.frameReady.wait(lock, [&] { return w.havePending || !w.Current(mine); });
            if (!w.Current(mine)) return;
            frame = std::move(w.pending);
            time = w.pendingTime;
            w.havePending = false;
            // frameMutex is let go before waiting for trackerMutex, which a caller may hold
            // through a long dataset change; otherwise Submit, SetPaused and Stop would block with
            // it. The session is checked again afterwards because it may have ended during that
            // wait.
            lock.unlock();
            trackerLock.lock();
            lock.lock();
            if (!w.Current(mine)) return;
            if (w.haveIntrinsics) w.tracker->SetCameraIntrinsics(w.pendingIntrinsics);
            w.haveIntrinsics = false;
        }
        // trackerLock stays held to the end of this pass, so no dataset change can touch the
        // tracker while its result is copied and its intrinsics are read.
        const FrameResult& result = w.tracker->ProcessFrame(frame, time);
        std::lock_guard lock(w.resultMutex);
        if (!w.Current(mine)) return;  // stopped meanwhile: the caller no longer waits for this frame
        // Reports are appended, since several frames may be processed between two calls of
        // TakeReports and each change must survive. The targets and the values after them are
        // overwritten: only the newest state counts.
        w.update.statusReports.insert(w.update.statusReports.end(), result.statusReports.begin(),
                                      result.statusReports.end());
        w.update.infoReports.insert(w.update.infoReports.end(), result.infoReports.begin(),
                                    result.infoReports.end());
        w.update.targets = result.targets;
        w.update.milliseconds = result.milliseconds;
        w.update.intrinsics = w.tracker->Intrinsics();
        w.update.frameWidth = frame.width;
        w.update.frameHeight = frame.height;
        ++w.update.framesProcessed;
    }
}

void TrackerRunner::Impl::Capture(const std::shared_ptr<Impl>& self, long mine) {
    NameThisThread("camera");
    Impl& c = *self;
    // Frame times are measured from here and not from begin, so they keep rising across a pause.
    const auto started = std::chrono::steady_clock::now();
    auto begin = started;  // of the pacing, which starts over after a pause
    std::int64_t count = 0;
    for (;;) {
        {
            std::unique_lock lock(c.frameMutex);
            if (!c.Current(mine)) return;
            if (c.paused) {
                c.unpaused.wait(lock, [&] { return !c.paused || !c.Current(mine); });
                if (!c.Current(mine)) return;
                // A recording goes on from where it was rather than race to catch up.
                begin = std::chrono::steady_clock::now();
                count = 0;
                c.FrameCame();
            }
        }
        Image frame;
        bool ok = false;
        bool live = false;
        double rate = 30;
        {
            std::lock_guard lock(c.sourceMutex);
            if (!c.source) return;
            live = c.source->IsLive();
            rate = c.source->FrameRate();
            ok = c.source->Read(frame);
            // A failed read of a recording is taken as its end: it is opened again and its first
            // frame read in the same pass. A live source is simply tried again after the sleep
            // below, which runs without sourceMutex so that a focus change can get in.
            if (!ok && !live) ok = c.source->Open() && c.source->Read(frame);
        }
        if (!ok) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        ++count;
        c.FrameCame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        {
            std::lock_guard lock(c.frameMutex);
            if (!c.Current(mine)) return;
            c.latestCamera = frame;
        }
        c.Submit(frame, seconds);
        // A recording plays at its own frame rate, as a camera would deliver it.
        if (!live) std::this_thread::sleep_until(begin + std::chrono::duration<double>(count / rate));
    }
}

TrackerOptions AppTrackerOptions() {
    TrackerOptions options;
    options.searchEvery = 10;
    return options;
}

TrackerRunner::TrackerRunner(std::shared_ptr<ImageTracker> tracker) : impl(std::make_shared<Impl>()) {
    // A null tracker is replaced by a default one, so the rest of the code can use it unchecked.
    impl->tracker = tracker ? std::move(tracker) : std::make_shared<ImageTracker>();
}

TrackerRunner::~TrackerRunner() { Stop(); }

TrackerRunner::LockedTracker TrackerRunner::Tracker() {
    return {std::unique_lock(impl->trackerMutex), *impl->tracker};
}

void TrackerRunner::SetBlockingStop(bool blocking) { impl->blockingStop = blocking; }

void TrackerRunner::SetCameraIntrinsics(const CameraIntrinsics& intrinsics) {
    {
        std::lock_guard lock(impl->frameMutex);
        if (impl->running) {
            impl->pendingIntrinsics = intrinsics;
            impl->haveIntrinsics = true;
            return;
        }
    }
    // The temporary that Tracker returns lives to the end of the statement, so the lock covers the
    // call. frameMutex has been released by now, because Work takes it while holding trackerMutex.
    Tracker()->SetCameraIntrinsics(intrinsics);
}

bool TrackerRunner::SetSource(std::unique_ptr<CameraSource> source) {
    if (IsRunning()) return false;
    std::lock_guard lock(impl->sourceMutex);
    impl->source = std::move(source);
    return true;
}

bool TrackerRunner::IsRunning() const { return impl->running; }

bool TrackerRunner::Start() {
    if (impl->running) return false;
    Impl& m = *impl;
    {
        std::lock_guard lock(m.sourceMutex);
        // Opened before anything else changes, so a failure leaves the runner stopped with no
        // session begun.
        if (m.source && !m.source->Open()) return false;
    }
    long session = 0;
    {
        std::lock_guard lock(m.frameMutex);
        session = ++m.session;
        m.havePending = false;
        m.running = true;
    }
    {
        std::lock_guard lock(m.resultMutex);
        m.update.framesProcessed = 0;
        m.update.framesDropped = 0;
    }
    m.FrameCame();
    m.worker = std::thread(&Impl::Work, impl, session);
    if (m.source) m.capture = std::thread(&Impl::Capture, impl, session);
    return true;
}

void TrackerRunner::Stop() {
    Impl& m = *impl;
    if (!m.running) return;
    {
        std::lock_guard lock(m.frameMutex);
        m.running = false;
        m.havePending = false;
        m.pending = {};
    }
    // A frame's results being written now are complete before Stop returns; later ones are dropped.
    { std::lock_guard results(m.resultMutex); }
    // Notified after running was cleared under frameMutex: a thread on its way into a wait either
    // sees the change or is already waiting and gets woken.
    m.frameReady.notify_all();
    m.unpaused.notify_all();
    // Joined or detached, no thread object stays joinable. Assigning a new thread to a joinable
    // one in the next Start, or destroying it, would end the program.
    for (std::thread* t : {&m.capture, &m.worker})
        if (t->joinable()) m.blockingStop ? t->join() : t->detach();
}

void TrackerRunner::SetPaused(bool paused) {
    {
        std::lock_guard lock(impl->frameMutex);
        impl->paused = paused;
        if (!paused) impl->FrameCame();
        // The waiting frame is discarded so that the worker does not start on it during the pause;
        // it is not counted as dropped.
        if (paused) {
            impl->havePending = false;
            impl->pending = {};
        }
    }
    impl->unpaused.notify_all();
}

bool TrackerRunner::IsPaused() const {
    std::lock_guard lock(impl->frameMutex);
    return impl->paused;
}

void TrackerRunner::SubmitFrame(const Image& frame, double timeSeconds) {
    if (!impl->running) return;
    impl->Submit(frame, timeSeconds);
}

TrackerUpdate TrackerRunner::TakeReports() {
    TrackerUpdate out;
    bool paused = false;
    {
        // Before the results' lock: a frame is handed in under the frame lock, then the results' one.
        std::lock_guard frames(impl->frameMutex);
        paused = impl->paused;
    }
    if (impl->running && impl->source && !paused) {
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() - impl->lastFrame;
        out.secondsWithoutFrames = std::chrono::duration<double>(std::chrono::steady_clock::duration(ticks)).count();
    }
    std::lock_guard lock(impl->resultMutex);
    // The swap leaves the shared lists empty, so no report is handed out twice; the other fields
    // are copied and stay for the next call.
    out.statusReports.swap(impl->update.statusReports);
    out.infoReports.swap(impl->update.infoReports);
    out.targets = impl->update.targets;
    out.framesProcessed = impl->update.framesProcessed;
    out.framesDropped = impl->update.framesDropped;
    out.milliseconds = impl->update.milliseconds;
    out.intrinsics = impl->update.intrinsics;
    out.frameWidth = impl->update.frameWidth;
    out.frameHeight = impl->update.frameHeight;
    return out;
}

Image TrackerRunner::LatestCameraFrame() const {
    std::lock_guard lock(impl->frameMutex);
    return impl->latestCamera;
}

bool TrackerRunner::SetFocusMode(FocusMode mode) {
    // Capture holds this lock during a read, so the call may wait until the read returns.
    std::lock_guard lock(impl->sourceMutex);
    if (!impl->source) return true;
    return impl->source->SetFocusMode(mode);
}

}  // namespace globe::ar
