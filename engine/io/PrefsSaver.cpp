#include "engine/io/PrefsSaver.h"

#include "engine/io/PrefsStore.h"

#include <optional>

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
    std::optional<Clock::time_point> due;
    while (!stopping) {
        wake.wait_for(lock, poll, [this] { return stopping; });
        if (stopping) break;
        if (!store.Dirty()) {
            due.reset();
            continue;
        }
        const auto now = Clock::now();
        if (!due) due = now + delay;
        if (now < *due) continue;
        due = Save() ? std::nullopt : std::optional(now + retry);
    }
}

}  // namespace globe
