#pragma once
// The engine's log: plain, warning and error lines. Every line also goes to the
// trace (kind "log") and to any listener a test or tool installs.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qs {

enum class LogLevel { info, warning, error };

const char* log_level_name(LogLevel level);

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view text) { write(LogLevel::info, text); }
    static void warning(std::string_view text) { write(LogLevel::warning, text); }
    static void error(std::string_view text) { write(LogLevel::error, text); }
    static void write(LogLevel level, std::string_view text);

    // Whether lines are echoed to stderr (the app turns this off when the trace goes to stdout).
    static void set_echo(bool echo);

    // Returns an id for remove_listener. Listeners are called in the order they were added.
    static int add_listener(Listener listener);
    static void remove_listener(int id);
};

// Collects log lines while alive; handy in tests that check what was logged.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text, LogLevel level) const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    int id_ = 0;
    std::vector<Line> lines_;
};

}  // namespace qs
