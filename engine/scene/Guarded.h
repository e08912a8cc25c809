#pragma once
// Runs one component callback so that an error inside ends only that call: it is logged with the
// component's object and the callback's name, and the frame goes on.
#include "engine/core/Log.h"

#include <exception>
#include <string_view>

namespace globe {

template <class F>
void Guarded(std::string_view what, std::string_view objectName, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("{} of {} failed: {}", what, objectName, e.what());
    } catch (...) {
        Log::Error("{} of {} failed", what, objectName);
    }
}

}  // namespace globe
