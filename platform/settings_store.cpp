#include "platform/settings_store.h"

#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/trace.h"

namespace qs::platform {
namespace {

const char* type_phrase(std::size_t variant_index) {
    switch (variant_index) {
        case 0: return "an int";
        case 1: return "a float";
        default: return "a string";
    }
}

// A float widened to double prints as 0.200000003; the trace should show the 0.2
// the caller wrote, so go through the float's shortest decimal form.
double as_written(float value) {
    char buf[32];
    double widened = value;
    char* end = write_shortest(buf, buf + sizeof buf, value);
    if (end) parse_number(std::string_view(buf, static_cast<std::size_t>(end - buf)), widened);
    return widened;
}

}  // namespace

void SettingsStore::warn_once(std::string_view key, std::string_view message) const {
    if (warned_.find(key) != warned_.end()) return;
    warned_.emplace(key);
    std::string line = "Settings: \"";
    line += key;
    line += "\" ";
    line += message;
    line += "; read as absent";
    Log::warning(line);
}

void SettingsStore::forget_warning(std::string_view key) {
    if (auto it = warned_.find(key); it != warned_.end()) warned_.erase(it);
}

std::optional<int> SettingsStore::get_int(std::string_view key) const {
    auto value = load(key);
    if (!value) return std::nullopt;
    if (auto* i = std::get_if<std::int64_t>(&*value)) {
        if (*i < INT_MIN || *i > INT_MAX) {
            warn_once(key, "holds an int out of range");
            return std::nullopt;
        }
        return static_cast<int>(*i);
    }
    warn_once(key, std::string("holds ") + type_phrase(value->index()) + ", not an int");
    return std::nullopt;
}

std::optional<float> SettingsStore::get_float(std::string_view key) const {
    auto value = load(key);
    if (!value) return std::nullopt;
    if (auto* d = std::get_if<double>(&*value)) return static_cast<float>(*d);
    warn_once(key, std::string("holds ") + type_phrase(value->index()) + ", not a float");
    return std::nullopt;
}

std::optional<std::string> SettingsStore::get_string(std::string_view key) const {
    auto value = load(key);
    if (!value) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&*value)) return std::move(*s);
    warn_once(key, std::string("holds ") + type_phrase(value->index()) + ", not a string");
    return std::nullopt;
}

bool SettingsStore::has_key(std::string_view key) const { return contains(key); }

SettingsStore::Value SettingsStore::own(const ValueView& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::string(std::get<std::string_view>(v));
}

void SettingsStore::trace_write(std::string_view key, const std::optional<ValueView>& value, bool stored) {
    auto e = Trace::event("setting");
    e.str("op", value ? "set" : "delete").str("key", key);
    if (value) {
        if (auto* i = std::get_if<std::int64_t>(&*value)) e.integer("value", *i);
        else if (auto* d = std::get_if<double>(&*value)) e.num("value", as_written(static_cast<float>(*d)));
        else e.str("value", std::get<std::string_view>(*value));
    }
    if (!stored) e.boolean("failed", true);
    e.end();
}

void SettingsStore::set_int(std::string_view key, int value) {
    forget_warning(key);
    const ValueView v(std::int64_t{value});
    trace_write(key, v, store(key, v));
}

void SettingsStore::set_float(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        std::string line = "Settings: refused to store a non-finite float under \"";
        line += key;
        line += "\"";
        Log::warning(line);
        return;
    }
    forget_warning(key);
    const ValueView v(static_cast<double>(value));
    trace_write(key, v, store(key, v));
}

void SettingsStore::set_string(std::string_view key, std::string_view value) {
    forget_warning(key);
    const ValueView v(value);
    trace_write(key, v, store(key, v));
}

void SettingsStore::delete_key(std::string_view key) {
    forget_warning(key);
    trace_write(key, std::nullopt, erase(key));
}

}  // namespace qs::platform
