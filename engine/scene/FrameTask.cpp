/*
 * Keeps a list of coroutines and resumes each when its wait is over. Start steps a task to its
 * first wait, where the awaiter records in the Routine which coroutine waits and for what.
 * ResumeReady and ResumeEndOfFrame test those records and hand the ready ones to Step. An awaited
 * child task shares its parent's Routine, with leaf pointing at the innermost coroutine. Stopping
 * sets a flag; the coroutine is destroyed only once it is suspended and no walk of the list is
 * under way.
 */
#include "engine/scene/FrameTask.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace globe {
namespace {

// Without a routine nothing is recorded and the coroutine just stays suspended. waitFrame lets
// ResumeReady hold the task back until a later frame.
void SetWait(FrameTask::Handle h, WaitKind kind) {
    Routine* r = h.promise().routine;
    if (!r) return;
    r->leaf = h;
    r->wait = kind;
    r->waitFrame = Time::FrameCount();
    r->condition = nullptr;
}

}  // namespace

void FrameTask::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    Routine* r = p.routine;
    if (p.parent && !p.failed) {
        // The parent goes on from the scheduler's loop (or from the awaiting call when no routine runs
        // this task), never from here.
        if (r) {
            r->leaf = p.parent;
            r->wait = WaitKind::Resume;
        }
        return;
    }
    // A failed child ends the whole routine: the parent is not resumed, so its code after the
    // co_await does not run.
    if (p.parent) p.parent.promise().failed = true;
    if (r) {
        r->done = true;
        r->wait = WaitKind::None;
    }
}

void FrameTask::promise_type::unhandled_exception() {
    // Set before the final suspend, where FinalAwaiter reads it to choose between resuming the
    // parent and ending the routine.
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Debug("frame task {} ended by an error: {}", routine ? routine->name : "", e.what());
    } catch (...) {
        Log::Debug("frame task {} ended by an unknown error", routine ? routine->name : "");
    }
}

bool FrameTask::await_suspend(Handle awaiting) noexcept {
    auto& p = handle.promise();
    p.parent = awaiting;
    p.routine = awaiting.promise().routine;
    if (p.routine) {
        p.routine->leaf = handle;
        p.routine->wait = WaitKind::Resume;
        return true;
    }
    // Not run by the scheduler: run the child here; the awaiting task goes on at once if it ended.
    handle.resume();
    // False lets the awaiting coroutine go on at once. If the child is still waiting or has
    // failed, the awaiting one stays suspended.
    return !handle.done() || p.failed;
}

void WaitFrameAwaiter::await_suspend(FrameTask::Handle h) const noexcept { SetWait(h, WaitKind::Frame); }

void WaitSecondsAwaiter::await_suspend(FrameTask::Handle h) const noexcept {
    SetWait(h, WaitKind::Seconds);
    if (Routine* r = h.promise().routine) r->waitUntilTime = Time::TimeSinceStart() + seconds;
}

void WaitEndOfFrameAwaiter::await_suspend(FrameTask::Handle h) const noexcept {
    SetWait(h, WaitKind::EndOfFrame);
}

void WaitUntilAwaiter::await_suspend(FrameTask::Handle h) noexcept {
    SetWait(h, WaitKind::Until);
    // Must follow SetWait, which clears condition.
    if (Routine* r = h.promise().routine) r->condition = std::move(condition);
}

FrameScheduler::~FrameScheduler() { Clear(); }

int FrameScheduler::Start(Component* owner, std::string name, FrameTask task) {
    if (!task.Valid()) return 0;
    auto routine = std::make_unique<Routine>();
    routine->id = ++lastId;
    routine->name = std::move(name);
    routine->owner = owner;
    routine->root = task.Release();
    routine->root.promise().routine = routine.get();
    routine->leaf = routine->root;
    Routine& r = *routine;
    r.slot = routines.size();
    if (owner) byOwner[owner].push_back(&r);
    routines.push_back(std::move(routine));
    Step(r);
    // The id is copied first because Collect may free r.
    int id = r.id;
    if (r.done || r.stopped) {
        Collect();
        return 0;
    }
    return id;
}

// A parent whose child returns at once takes three resumes in one call: parent, child, parent
// again, each from this loop and not nested. While running is set, Collect and StopAll leave the
// coroutine alone, because destroying one that is not suspended is undefined.
void FrameScheduler::Step(Routine& r) {
    if (r.done || r.stopped || !r.leaf) return;
    r.running = true;
    do {
        r.wait = WaitKind::None;
        r.leaf.resume();
    } while (r.wait == WaitKind::Resume && !r.done);
    r.running = false;
    if (!r.done && r.wait == WaitKind::None) r.done = true;  // suspended on something we do not know
}

void FrameScheduler::Stop(int id) {
    for (auto& r : routines)
        if (r && r->id == id) r->stopped = true;
    Collect();
}

void FrameScheduler::StopNamed(Component* owner, const std::string& name) {
    for (auto& r : routines)
        if (r && r->owner == owner && r->name == name) r->stopped = true;
    Collect();
}

void FrameScheduler::StopAll(Component* owner) {
    auto it = byOwner.find(owner);
    if (it == byOwner.end()) return;
    for (Routine* r : it->second) r->stopped = true;
    // The walk under way goes by index, so the list must keep its places; the Collect at its end
    // frees the flagged routines.
    if (iterating) return;
    // Only this owner's routines have ended here: free them without walking the whole list.
    std::vector<FrameTask::Handle> toDestroy;
    std::vector<Routine*> kept;
    for (Routine* r : it->second)
        if (r->running)
            kept.push_back(r);
        else
            Free(routines[r->slot], toDestroy);
    // byOwner is settled before the coroutines are destroyed, since destructors in their frames
    // may call back into the scheduler.
    if (kept.empty())
        byOwner.erase(it);
    else
        it->second = std::move(kept);
    for (auto h : toDestroy) h.destroy();
}

bool FrameScheduler::IsRunning(int id) const {
    for (auto& r : routines)
        if (r && r->id == id) return !r->done && !r->stopped;
    return false;
}

void FrameScheduler::ResumeReady() {
    ++iterating;
    const long frame = Time::FrameCount();
    const double now = Time::TimeSinceStart();
    // Tasks started while we go through the list wait for the next frame.
    const size_t count = routines.size();
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        if (!routines[i]) continue;
        Routine& r = *routines[i];
        // A wait begun in frame 7 is first tested in frame 8, so even a wait of 0 seconds lasts
        // until a later frame.
        if (r.done || r.stopped || r.waitFrame >= frame) continue;
        bool ready = false;
        switch (r.wait) {
            case WaitKind::Frame: ready = true; break;
            case WaitKind::Seconds: ready = now >= r.waitUntilTime; break;
            case WaitKind::Until: ready = !r.condition || r.condition(); break;
            case WaitKind::EndOfFrame:
            case WaitKind::Resume:
            case WaitKind::None: break;
        }
        // The condition just called may have stopped this very routine.
        if (ready && !r.stopped) Step(r);
    }
    --iterating;
    Collect();
}

void FrameScheduler::ResumeEndOfFrame() {
    ++iterating;
    const long frame = Time::FrameCount();
    const size_t count = routines.size();
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        if (!routines[i]) continue;
        Routine& r = *routines[i];
        if (r.done || r.stopped || r.wait != WaitKind::EndOfFrame) continue;
        // Waits begun in this same frame count here, unlike in ResumeReady. A task that waits for
        // the end of frame again is not resumed twice, as the pass visits each index once.
        if (r.waitFrame > frame) continue;
        Step(r);
    }
    --iterating;
    Collect();
}

void FrameScheduler::Collect() {
    // A routine that is running right now is destroyed after it suspends, never from inside; while the
    // list is being walked, removal waits until the walk ends.
    if (iterating) return;
    std::vector<FrameTask::Handle> toDestroy;
    for (auto& r : routines)
        if (r && !r->running && (r->done || r->stopped)) {
            if (r->owner) {
                auto it = byOwner.find(r->owner);
                if (it != byOwner.end()) {
                    std::erase(it->second, r.get());
                    if (it->second.empty()) byOwner.erase(it);
                }
            }
            Free(r, toDestroy);
        }
    std::erase(routines, nullptr);
    holes = 0;
    // StopAll finds a routine by its slot, so the slots must follow the compaction: in a list of
    // A, null, C the last moves from 2 to 1.
    for (size_t i = 0; i < routines.size(); ++i) routines[i]->slot = i;
    // Destroying a frame can run destructors that stop other routines; the list is already consistent.
    for (auto h : toDestroy) h.destroy();
}

void FrameScheduler::Free(std::unique_ptr<Routine>& slot, std::vector<FrameTask::Handle>& toDestroy) {
    // Only the root is queued. Awaited children belong to FrameTask objects, whose destructors
    // destroy them.
    toDestroy.push_back(slot->root);
    slot.reset();
    ++holes;
}

void FrameScheduler::Clear() {
    for (auto& r : routines)
        if (r) r->stopped = true;
    // A Routine does not destroy its root, so the coroutines have to go through Collect before the
    // records are dropped.
    Collect();
    routines.clear();
    byOwner.clear();
    holes = 0;
}

}  // namespace globe
