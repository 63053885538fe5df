#pragma once
// Collects the trace while alive, each line parsed, so tests can check the fields
// of what a call wrote without caring about the clock stamp.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/trace.h"

namespace qs::platform::testing {

class TraceLines {
public:
    TraceLines() {
        Trace::open_callback([this](std::string_view line) { lines_.push_back(nlohmann::json::parse(line)); });
    }
    ~TraceLines() { Trace::close(); }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    // The lines of one kind, without "t", "frame" and "kind".
    std::vector<nlohmann::json> of_kind(std::string_view kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : lines_) {
            if (line.value("kind", "") != kind) continue;
            auto fields = line;
            fields.erase("t");
            fields.erase("frame");
            fields.erase("kind");
            out.push_back(std::move(fields));
        }
        return out;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<nlohmann::json> lines_;
};

}  // namespace qs::platform::testing
