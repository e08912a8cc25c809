#include "engine/io/PrefsSaver.h"

#include "engine/io/PrefsStore.h"


namespace globe {

using Clock = std::chrono::steady_clock;

PrefsSaver::PrefsSaver(PrefsStore& s, std::chrono::milliseconds d, std::chrono::milliseconds r)
    : store(s), delay(d), retry(r), worker([this] { Run(); }) {}

PrefsSaver::~PrefsSaver() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
    Save();
}

bool PrefsSaver::SaveNow() {
    std::lock_guard lock(mutex);
    return Save();
}

bool PrefsSaver::Save() {
    const bool ok = store.Save();
    if (!ok && !failing) failureToTell = true;
    failing = !ok;
    return ok;
}

void PrefsSaver::Run() {
    // Polling the store's flag keeps the store free of any knowledge of its saver; a tenth of a second
    // is nothing beside the one-second coalescing.
    const auto poll = std::chrono::milliseconds(100);
    std::unique_lock lock(mutex);
    // The time a write is due; the epoch while nothing is waiting (a plain time point, since GCC's
    // optimiser mistakes an optional one for uninitialised).
    Clock::time_point due{};
    while (!stopping) {
        wake.wait_for(lock, poll, [this] { return stopping; });
        if (stopping) break;
        if (!store.Dirty()) {
            due = {};
            continue;
        }
        const auto now = Clock::now();
        if (due == Clock::time_point{}) due = now + delay;
        if (now < due) continue;
        due = Save() ? Clock::time_point{} : now + retry;
    }
}

}  // namespace globe
