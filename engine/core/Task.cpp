#include "engine/core/Task.h"

#include "engine/core/Log.h"

namespace globe {

void FailTask(const std::string& why) { throw TaskFailed(why); }

namespace detail {

void LogTaskFailure(const std::exception_ptr& error) {
    // The same failure travels up through every awaiting task; it is logged once, where it began.
    static std::exception_ptr lastLogged;
    if (error == lastLogged) return;
    lastLogged = error;
    try {
        std::rethrow_exception(error);
    } catch (const TaskFailed& e) {
        Log::Debug("task failed: {}", e.what());
    } catch (const std::exception& e) {
        Log::Debug("task failed by an error: {}", e.what());
    } catch (...) {
        Log::Debug("task failed by an unknown error");
    }
}

}  // namespace detail
}  // namespace globe

