#pragma once
// The event trace: one JSON object per line with "t" (game seconds), "frame" and
// "kind", written to a file or stdout. Tests, level solutions and bug reports read it.
//
//   Trace::event("setting").str("op", "set").str("key", key).num("value", v).end();
//
// When no trace is open, event() returns a builder that writes nothing.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace qs {

class TraceEvent;

class Trace {
public:
    // Opens the trace at path ("-" for stdout). Returns false if the file cannot be opened.
    static bool open(const std::string& path);
    // Sends the lines to a callback instead of a file (tests).
    static void open_callback(std::function<void(std::string_view line)> sink);
    static void close();
    static bool enabled();

    // The clock the lines are stamped with; the engine sets it every frame.
    static void set_clock(double game_seconds, std::int64_t frame);

    static TraceEvent event(std::string_view kind);

private:
    friend class TraceEvent;
    static void emit(std::string_view line);
};

class TraceEvent {
public:
    TraceEvent& str(std::string_view key, std::string_view value);
    TraceEvent& num(std::string_view key, double value);
    TraceEvent& integer(std::string_view key, std::int64_t value);
    TraceEvent& boolean(std::string_view key, bool value);
    void end();

    ~TraceEvent();
    TraceEvent(TraceEvent&& other) noexcept
        : active_(other.active_), ended_(other.ended_), buffer_(other.buffer_) {
        other.active_ = false;
    }
    TraceEvent(const TraceEvent&) = delete;
    TraceEvent& operator=(const TraceEvent&) = delete;

private:
    friend class Trace;
    explicit TraceEvent(bool active);
    void key(std::string_view k);
    bool active_;
    bool ended_ = false;
    std::string* buffer_ = nullptr;
};

// Appends s to out as a JSON string literal, quotes included.
void append_json_string(std::string& out, std::string_view s);

}  // namespace qs
