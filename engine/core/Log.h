#pragma once
// Logging for the whole program. Lines go to standard error (info and above), to an optional log
// file (every level) and to an in-memory ring that tests read back. Safe to call from any thread.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace globe {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {

void Write(LogLevel level, std::string_view text);

template <class... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Also write every line to this file (appending). An empty path stops file logging.
void SetFile(const std::string& path);
// Lowest level written to standard error (default Info; tests raise it to keep output quiet).
void SetConsoleLevel(LogLevel level);

// The most recent lines of every level, oldest first, as "[level] text". Kept up to a few thousand.
std::vector<std::string> Recent();
// True when some recent line contains the given text.
bool Contains(std::string_view text);
void ClearRecent();

}  // namespace Log
}  // namespace globe
