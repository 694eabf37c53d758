/*
 * Sends log lines to a coloured standard error logger and, while capturing, also keeps them in
 * memory to be queried. Info, Warning and Error all pass through Write, and one mutex guards the
 * flags and the kept lines.
 */
#include "engine/Log.h"

#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool capturing = false;
    bool quiet = false;
    std::vector<Log::Line> lines;
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        // Log lines go to standard error so that standard output stays free for
        // the JSON that scenario scripts dump.
        logger = spdlog::stderr_color_mt("velumi");
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
};

LogState& State() {
    // Built on first use and only once, which matters because spdlog throws if a logger name is
    // registered twice.
    static LogState state;
    return state;
}

void Write(Log::Level level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Comes before the quiet check, so silenced lines are still captured.
    if (s.capturing) s.lines.push_back({level, std::string(text)});
    if (s.quiet) return;
    switch (level) {
        case Log::Level::Info:
            // The text goes in as an argument, not as the format string, so braces in a message
            // print as they are.
            s.logger->info("{}", text);
            break;
        case Log::Level::Warning:
            s.logger->warn("{}", text);
            break;
        case Log::Level::Error:
            s.logger->error("{}", text);
            break;
    }
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(Level::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}

void Log::StartCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = true;
}

void Log::StopCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = false;
    // Stopping discards the lines too, so read Captured() first.
    State().lines.clear();
}

std::vector<Log::Line> Log::Captured() {
    std::lock_guard lock(State().mutex);
    // The copy is made while the lock is held, so the caller's list is unaffected by later
    // logging.
    return State().lines;
}

void Log::ClearCaptured() {
    std::lock_guard lock(State().mutex);
    State().lines.clear();
}

int Log::CountLogged(std::string_view text) {
    std::lock_guard lock(State().mutex);
    int n = 0;
    for (const auto& line : State().lines)
        if (line.text == text) ++n;
    return n;
}

bool Log::WasLogged(std::string_view text) {
    // Takes no lock here: CountLogged takes it, and std::mutex must not be locked twice by one
    // thread.
    return CountLogged(text) > 0;
}

bool Log::WasLogged(Level level, std::string_view text) {
    std::lock_guard lock(State().mutex);
    for (const auto& line : State().lines)
        if (line.level == level && line.text == text) return true;
    return false;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

}  // namespace engine
