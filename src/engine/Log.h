#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's log. Lines go to spdlog's default logger; tests install a
// capturing sink and assert the exact texts.
class Log {
public:
    enum class Level { Info, Warning, Error };

    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Starts keeping every line in memory (on top of the normal output).
    static void StartCapture();
    static void StopCapture();
    static std::vector<Line> Captured();
    static void ClearCaptured();
    // True when a captured line has exactly this text (any level when none is given).
    static bool WasLogged(std::string_view text);
    static bool WasLogged(Level level, std::string_view text);
    static int CountLogged(std::string_view text);

    // Quiet mode sends nothing to the terminal (scenario runs that print JSON).
    static void SetQuiet(bool quiet);
};

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture() {
        Log::StartCapture();
        Log::ClearCaptured();
    }
    ~LogCapture() { Log::StopCapture(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<Log::Line> Lines() const { return Log::Captured(); }
    bool Has(std::string_view text) const { return Log::WasLogged(text); }
    int Count(std::string_view text) const { return Log::CountLogged(text); }
};

}  // namespace engine
