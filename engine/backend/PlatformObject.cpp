/*
 * Maps class names to factories: Register fills the table and Create calls the matching factory.
 */
#include "engine/backend/PlatformObject.h"

#include "engine/core/Log.h"

#include <map>

namespace globe {
namespace {
// A function-local static is built on first use, so plug-ins can register from static initialisers
// in other files, whatever order those run in.
std::map<std::string, std::function<std::unique_ptr<PlatformObject>()>>& Classes() {
    static std::map<std::string, std::function<std::unique_ptr<PlatformObject>()>> classes;
    return classes;
}
}  // namespace

void PlatformObject::Register(const std::string& className, std::function<std::unique_ptr<PlatformObject>()> factory) {
    // Registering a name again replaces its factory.
    Classes()[className] = std::move(factory);
}

std::unique_ptr<PlatformObject> PlatformObject::Create(const std::string& className) {
    auto it = Classes().find(className);
    if (it == Classes().end()) {
        Log::Error("no platform class {}", className);
        return nullptr;
    }
    return it->second();
}

}  // namespace globe
