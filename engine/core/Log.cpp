/*
 * Sends log lines through one spdlog logger that fans them out to a memory ring, standard error
 * and, once set, a file. The functions share one state, built by Get on first use, so logging
 * needs no setup call. SetFile and ClearRecent change the logger's list of sinks, while Recent and
 * Contains read only the ring.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace globe::Log {
namespace {

constexpr size_t kRecentLines = 4096;

struct Sinks {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> ring;
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;

    Sinks() {
        ring = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kRecentLines);
        ring->set_pattern("[%l] %v");
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_level(spdlog::level::info);
        console->set_pattern("%^[%l]%$ %v");
        logger = std::make_shared<spdlog::logger>("globe", spdlog::sinks_init_list{ring, console});
        // The logger lets every level through and the sinks filter for themselves, so debug lines
        // reach the ring though the console starts at info.
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::warn);
    }
};

Sinks& Get() {
    static Sinks sinks;
    return sinks;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    // The text goes in as an argument, so braces in it are not taken for format fields.
    Get().logger->log(ToSpd(level), "{}", text);
}

void SetFile(const std::string& path) {
    auto& s = Get();
    std::lock_guard lock(s.mutex);
    auto& sinks = s.logger->sinks();
    if (s.file) {
        s.file->flush();
        // The logger's list holds its own reference, so without this the old file would stay open
        // and keep receiving lines.
        std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(s.file));
        s.file.reset();
    }
    if (path.empty()) return;
    try {
        // If opening throws, s.file stays empty and the error goes to the sinks that remain.
        s.file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        sinks.push_back(s.file);
        s.logger->flush_on(spdlog::level::debug);
    } catch (const spdlog::spdlog_ex& e) {
        s.logger->error("cannot open log file {}: {}", path, e.what());
    }
}

void SetConsoleLevel(LogLevel level) { Get().console->set_level(ToSpd(level)); }

std::vector<std::string> Recent() {
    auto lines = Get().ring->last_formatted();
    for (auto& line : lines)
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return lines;
}

// Searches the formatted line, so a level prefix such as "[warning]" can match too.
bool Contains(std::string_view text) {
    for (const auto& line : Recent())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void ClearRecent() {
    auto& s = Get();
    std::lock_guard lock(s.mutex);
    auto& sinks = s.logger->sinks();
    // A new ring takes the old one's place in the list. It needs the pattern set again, or Recent
    // would return spdlog's default layout.
    auto fresh = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kRecentLines);
    fresh->set_pattern("[%l] %v");
    std::replace(sinks.begin(), sinks.end(), std::static_pointer_cast<spdlog::sinks::sink>(s.ring),
                 std::static_pointer_cast<spdlog::sinks::sink>(fresh));
    s.ring = fresh;
}

}  // namespace globe::Log
