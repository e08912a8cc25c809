#pragma once
// Platform plug-ins: objects of classes the platform provides (on a phone, classes of the app package
// reached through the engine's bridge to them), made by class name and called by method name.
// On the desktop the engine supplies its own implementations of the plug-in classes the app uses.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace globe {

using PluginArg = std::variant<std::vector<std::uint8_t>, std::string, int, bool>;

class PlatformObject {
public:
    virtual ~PlatformObject() = default;
    // Null (with a log line) when no such class is known.
    static std::unique_ptr<PlatformObject> Create(const std::string& className);
    static void Register(const std::string& className, std::function<std::unique_ptr<PlatformObject>()> factory);

    // Unknown methods and arguments of the wrong kind are logged and ignored (or answer false, 0, "").
    virtual void Call(const std::string& method, const std::vector<PluginArg>& args) = 0;
    virtual bool CallBool(const std::string& method) = 0;
    virtual int CallInt(const std::string& method) = 0;
    virtual std::string CallString(const std::string& method) = 0;
};

}  // namespace globe
