#pragma once
// A setting's environment override (see engine/io/BuildSettings.h) for the life of the object; the old
// state of the variable is put back after.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace globe::test {

class ScopedSetting {
public:
    ScopedSetting(std::string_view name, const char* value) : name(name) {
        if (const char* old = std::getenv(this->name.c_str())) previous = old;
        ::setenv(this->name.c_str(), value, 1);
    }
    ~ScopedSetting() {
        if (previous)
            ::setenv(name.c_str(), previous->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string name;
    std::optional<std::string> previous;
};

}  // namespace globe::test
