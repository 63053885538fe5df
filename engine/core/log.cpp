/*
 * Sends each log line to stderr, to the trace and to the installed listeners, in that order. One
 * shared state holds the echo switch, the listeners and the next id, and the static methods work
 * on it. LogCapture is itself a listener: it registers on construction, keeps a copy of the lines
 * it is given and unregisters on destruction.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <vector>

#include "engine/core/trace.h"

namespace qs {
namespace {

struct LogState {
    bool echo = true;
    int next_id = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

// Built on first use, so code that logs from a static initialiser in another source finds it
// ready.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* log_level_name(LogLevel level) {
    switch (level) {
        case LogLevel::info: return "info";
        case LogLevel::warning: return "warning";
        case LogLevel::error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    if (s.echo) {
        // A string_view need not end in a null character, so the length goes in as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", log_level_name(level), static_cast<int>(text.size()), text.data());
    }
    if (Trace::enabled()) {
        Trace::event("log").str("level", log_level_name(level)).str("text", text).end();
    }
    // Copy so a listener may remove itself while being called.
    for (std::size_t i = 0; i < s.listeners.size(); ++i) {
        auto listener = s.listeners[i].second;
        listener(level, text);
    }
}

void Log::set_echo(bool echo) { state().echo = echo; }

int Log::add_listener(Listener listener) {
    auto& s = state();
    // Ids count up from 1 and are not handed out again, so an old id cannot remove a later
    // listener.
    int id = s.next_id++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::remove_listener(int id) {
    auto& l = state().listeners;
    std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    // The listener holds this, so the capture must stay at one address while alive. The text is
    // copied because the view need not outlive the call.
    id_ = Log::add_listener([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::remove_listener(id_); }

bool LogCapture::contains(std::string_view text, LogLevel level) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text == text) return true;
    return false;
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text == text) ++n;
    return n;
}

}  // namespace qs
