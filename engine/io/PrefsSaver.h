#pragma once
// Keeps a settings store on disk without the frame waiting for it: a change is written on the saver's
// own thread about a second after it was made (changes within that second go into one write), and
// SaveNow writes at once when the app is paused or hidden, where it may be ended without warning.
//
// A failed write (a full disk, a read-only data folder, a folder where the file should be) leaves the
// store's old file as it was and the values in memory; it is retried every few seconds, so the file
// repairs itself once the disk allows. Each run of failures is told once: TakeFailure() turns true for
// one call, for a toast on the main thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace globe {

class PrefsStore;

class PrefsSaver {
public:
    explicit PrefsSaver(PrefsStore& store, std::chrono::milliseconds delay = std::chrono::milliseconds(1000),
                        std::chrono::milliseconds retry = std::chrono::milliseconds(5000));
    // Stops the thread, then writes what is still unsaved.
    ~PrefsSaver();
    PrefsSaver(const PrefsSaver&) = delete;
    PrefsSaver& operator=(const PrefsSaver&) = delete;

    // Writes now on the calling thread; false when the write failed (counted as a failure).
    bool SaveNow();
    // True once after a write failed that followed a good one (or the start).
    bool TakeFailure() { return failureToTell.exchange(false); }

private:
    void Run();
    bool Save();

    PrefsStore& store;
    const std::chrono::milliseconds delay;
    const std::chrono::milliseconds retry;
    std::mutex mutex;  // serialises writes and guards `stopping`
    std::condition_variable wake;
    bool stopping = false;
    bool failing = false;
    std::atomic<bool> failureToTell{false};
    std::thread worker;
};

}  // namespace globe
