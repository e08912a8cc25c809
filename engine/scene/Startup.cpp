/*
 * Keeps three process-wide lists of named functions (start-up routines, resets and stops) and runs
 * each in order of registration. Running a list does not empty it, so a later engine runs the same
 * functions again.
 */
#include "engine/scene/Startup.h"

#include "engine/core/Log.h"

namespace globe {
namespace {

struct Entry {
    std::string name;
    std::function<void()> fn;
};

// Built on first use, so an Add from another file's static initialiser finds the list ready
// whatever the order of initialisation.
std::vector<Entry>& List() {
    static std::vector<Entry> list;
    return list;
}

std::vector<Entry>& Resets() {
    static std::vector<Entry> list;
    return list;
}

std::vector<Entry>& Stops() {
    static std::vector<Entry> list;
    return list;
}

}  // namespace

// The result is constantly true: it gives GLOBE_STARTUP a value to initialise its static with.
bool StartupRoutines::Add(std::string name, std::function<void()> routine) {
    List().push_back({std::move(name), std::move(routine)});
    return true;
}

void StartupRoutines::RunAll() {
    for (auto& e : List()) {
        Log::Debug("start-up routine {}", e.name);
        e.fn();
    }
}

bool StartupRoutines::AddReset(std::string name, std::function<void()> reset) {
    Resets().push_back({std::move(name), std::move(reset)});
    return true;
}

void StartupRoutines::RunResets() {
    for (auto& e : Resets()) e.fn();
}

bool StartupRoutines::AddStop(std::string name, std::function<void()> stop) {
    Stops().push_back({std::move(name), std::move(stop)});
    return true;
}

void StartupRoutines::RunStops() {
    for (auto& e : Stops()) e.fn();
}

std::vector<std::string> StartupRoutines::Names() {
    std::vector<std::string> names;
    for (auto& e : List()) names.push_back(e.name);
    return names;
}

}  // namespace globe
