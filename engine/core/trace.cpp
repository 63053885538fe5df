/*
 * Builds one JSON line at a time in a process-wide buffer and sends it to a file, stdout or a
 * callback. Trace::event() claims the buffer and writes the opening fields, the TraceEvent methods
 * append further ones, and end() or the destructor closes the object, releases the buffer and
 * emits the line. Fields must be added before end(). The shared state has no lock, so calls must
 * not overlap between threads.
 */
#include "engine/core/trace.h"

#include <cinttypes>
#include <cmath>

namespace qs {
namespace {

struct TraceState {
    std::FILE* file = nullptr;
    bool owns_file = false;
    std::function<void(std::string_view)> sink;
    double t = 0.0;
    std::int64_t frame = 0;
    // One reusable line buffer: tracing must not allocate once warmed up.
    std::string line;
    bool building = false;
};

TraceState& state() {
    static TraceState s;
    return s;
}

}  // namespace

void append_json_string(std::string& out, std::string_view s) {
    out.push_back('"');
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

// The previous trace is closed first, so a failed open leaves tracing off. An existing file is
// overwritten.
bool Trace::open(const std::string& path) {
    close();
    auto& s = state();
    if (path == "-") {
        s.file = stdout;
        s.owns_file = false;
        return true;
    }
    s.file = std::fopen(path.c_str(), "w");
    s.owns_file = s.file != nullptr;
    return s.file != nullptr;
}

void Trace::open_callback(std::function<void(std::string_view)> sink) {
    close();
    state().sink = std::move(sink);
}

// stdout is flushed but left open for the rest of the program. An event still being built can end
// afterwards: emit() then finds no destination and writes nothing.
void Trace::close() {
    auto& s = state();
    if (s.file && s.owns_file) std::fclose(s.file);
    else if (s.file) std::fflush(s.file);
    s.file = nullptr;
    s.owns_file = false;
    s.sink = nullptr;
}

bool Trace::enabled() {
    auto& s = state();
    return s.file != nullptr || static_cast<bool>(s.sink);
}

void Trace::set_clock(double game_seconds, std::int64_t frame) {
    auto& s = state();
    s.t = game_seconds;
    s.frame = frame;
}

void Trace::emit(std::string_view line) {
    auto& s = state();
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Flushing per line hands it to the system at once, so finished lines survive a later
        // crash of the program.
        std::fflush(s.file);
    }
    // The callback gets a view of the shared buffer without a newline; it must copy the text to
    // keep it past the next event.
    if (s.sink) s.sink(line);
}

TraceEvent Trace::event(std::string_view kind) {
    auto& s = state();
    // A log line written while another event is being built (from a listener) is dropped
    // rather than interleaved.
    if (!enabled() || s.building) return TraceEvent(false);
    TraceEvent e(true);
    s.building = true;
    e.buffer_ = &s.line;
    s.line.clear();
    char head[96];
    // At 1.5 seconds and frame 90 this gives {"t":1.5000,"frame":90,"kind": and the kind follows
    // as an escaped string.
    std::snprintf(head, sizeof head, "{\"t\":%.4f,\"frame\":%" PRId64 ",\"kind\":", s.t, s.frame);
    s.line += head;
    append_json_string(s.line, kind);
    return e;
}

TraceEvent::TraceEvent(bool active) : active_(active) {}

TraceEvent::~TraceEvent() {
    if (active_ && !ended_) end();
}

// The leading comma is always right because event() has already written the first fields. Callers
// check active_ first, since an inactive event has no buffer.
void TraceEvent::key(std::string_view k) {
    buffer_->push_back(',');
    append_json_string(*buffer_, k);
    buffer_->push_back(':');
}

TraceEvent& TraceEvent::str(std::string_view k, std::string_view value) {
    if (!active_) return *this;
    key(k);
    append_json_string(*buffer_, value);
    return *this;
}

TraceEvent& TraceEvent::num(std::string_view k, double value) {
    if (!active_) return *this;
    key(k);
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        *buffer_ += "null";
        return *this;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", value);
    *buffer_ += buf;
    return *this;
}

TraceEvent& TraceEvent::integer(std::string_view k, std::int64_t value) {
    if (!active_) return *this;
    key(k);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%" PRId64, value);
    *buffer_ += buf;
    return *this;
}

TraceEvent& TraceEvent::boolean(std::string_view k, bool value) {
    if (!active_) return *this;
    key(k);
    *buffer_ += value ? "true" : "false";
    return *this;
}

void TraceEvent::end() {
    if (!active_ || ended_) return;
    ended_ = true;
    buffer_->push_back('}');
    auto& s = state();
    // Released before emitting, so building no longer blocks new events once the line is complete.
    s.building = false;
    Trace::emit(*buffer_);
}

}  // namespace qs
