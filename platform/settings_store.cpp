/*
 * Implements the typed settings calls on top of a backend's load, contains and store. Reads ask
 * held_ first and the backend second, so code inside a transaction sees its own writes. Outside a
 * transaction a write goes to store at once as a batch of one; inside, it waits in held_ until the
 * outermost Transaction commits and passes the batch on in one call. The trace lines come after
 * store returns, because they record whether it succeeded, and the commit listener runs last.
 */
#include "platform/settings_store.h"

#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/trace.h"

namespace qs::platform {
namespace {

// The cases follow the order of the alternatives in Value, so reordering that variant means
// changing them too.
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
    // If write_shortest returns null, the plainly widened value is kept.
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

// Null means the open transaction has not touched the key; a pointer to nullopt means it deleted
// it. The pointer goes into held_, so a later write can invalidate it.
const std::optional<SettingsStore::Value>* SettingsStore::held(std::string_view key) const {
    for (const auto& [k, v] : held_)
        if (k == key) return &v;
    return nullptr;
}

std::optional<SettingsStore::Value> SettingsStore::read(std::string_view key) const {
    // A held deletion ends the read here; the backend may still have the old row.
    if (const auto* v = held(key)) return *v;
    return load(key);
}

std::optional<int> SettingsStore::get_int(std::string_view key) const {
    auto value = read(key);
    if (!value) return std::nullopt;
    if (auto* i = std::get_if<std::int64_t>(&*value)) {
        // Values are held as 64 bits: with a 32-bit int, 3000000000 is above INT_MAX (2147483647)
        // and reads as absent instead of being narrowed to another number.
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
    auto value = read(key);
    if (!value) return std::nullopt;
    if (auto* d = std::get_if<double>(&*value)) return static_cast<float>(*d);
    warn_once(key, std::string("holds ") + type_phrase(value->index()) + ", not a float");
    return std::nullopt;
}

std::optional<std::string> SettingsStore::get_string(std::string_view key) const {
    auto value = read(key);
    if (!value) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&*value)) return std::move(*s);
    warn_once(key, std::string("holds ") + type_phrase(value->index()) + ", not a string");
    return std::nullopt;
}

bool SettingsStore::has_key(std::string_view key) const {
    if (const auto* v = held(key)) return v->has_value();
    return contains(key);
}

// Copies text, so the result outlives the caller's buffer.
SettingsStore::Value SettingsStore::own(const ValueView& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::string(std::get<std::string_view>(v));
}

// Text is borrowed from v, which must stay alive and unchanged while the view is used.
SettingsStore::ValueView SettingsStore::view(const Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::string_view(std::get<std::string>(v));
}

void SettingsStore::trace_write(std::string_view key, const std::optional<ValueView>& value, bool stored, int tx) {
    auto e = Trace::event("setting");
    e.str("op", value ? "set" : "delete").str("key", key);
    if (value) {
        if (auto* i = std::get_if<std::int64_t>(&*value)) e.integer("value", *i);
        else if (auto* d = std::get_if<double>(&*value)) e.num("value", as_written(static_cast<float>(*d)));
        else e.str("value", std::get<std::string_view>(*value));
    }
    if (!stored) e.boolean("failed", true);
    if (tx) e.integer("tx", tx);
    e.end();
}

void SettingsStore::write(std::string_view key, const std::optional<ValueView>& value) {
    forget_warning(key);
    // A kill here is a kill in the middle of the caller's action.
    (void)probe();
    if (depth_ > 0) {
        std::optional<Value> owned;
        // The caller's text may be gone by the time the transaction commits, so a held value needs
        // its own copy.
        if (value) owned = own(*value);
        for (auto& [k, v] : held_) {
            if (k != key) continue;
            // Overwriting in place keeps the key's first position: a=1, b=2, a=3 is held as a=3,
            // b=2.
            v = std::move(owned);
            return;
        }
        held_.emplace_back(std::string(key), std::move(owned));
        return;
    }
    const Change one[1] = {{key, value}};
    const bool stored = store(one);
    trace_write(key, value, stored);
    if (stored && commit_listener_) commit_listener_();
}

SettingsStore::Transaction::Transaction(SettingsStore& store) : store_(&store) { ++store.depth_; }

bool SettingsStore::Transaction::commit() {
    // Clearing store_ makes a second call harmless: the destructor commits again after an explicit
    // commit and must not lower depth_ twice.
    SettingsStore* s = std::exchange(store_, nullptr);
    if (!s) return true;
    if (--s->depth_ > 0) return true;
    // The shared state is reset before store and the listener run, so a write made by the listener
    // starts clean and goes straight to the backend.
    const bool abandoned = std::exchange(s->abandoned_, false);
    auto held = std::move(s->held_);
    s->held_.clear();
    // The flag is needed besides the emptied held_, since writes made after abandon fill it again
    // and must be dropped too.
    if (abandoned || held.empty()) return !abandoned;
    // These changes borrow keys and text from the local held, which therefore has to outlive the
    // store call.
    std::vector<Change> changes;
    changes.reserve(held.size());
    for (const auto& [key, value] : held) {
        std::optional<ValueView> v;
        if (value) v = view(*value);
        changes.push_back({key, v});
    }
    const bool stored = s->store(changes);
    // Two changes take the next number, a lone one gets 0 and no tx field. A failed batch uses up
    // its number as well.
    const int tx = changes.size() > 1 ? ++s->last_tx_ : 0;
    for (const auto& c : changes) trace_write(c.key, c.value, stored, tx);
    if (stored && s->commit_listener_) s->commit_listener_();
    return stored;
}

void SettingsStore::Transaction::abandon(std::string_view why) {
    if (store_) store_->abandon(why);
}

void SettingsStore::abandon(std::string_view why) {
    std::string line = depth_ > 0 ? "Settings: an action was not stored: " : "Settings: a write was refused: ";
    line += why;
    if (!held_.empty()) line += " (" + std::to_string(held_.size()) + " of its changes dropped)";
    Log::error(line);
    if (depth_ == 0) return;
    // depth_ stays as it is: the open Transactions still have to end, and the outermost commit
    // then returns false and resets the flag.
    abandoned_ = true;
    held_.clear();
}

void SettingsStore::set_int(std::string_view key, int value) { write(key, ValueView(std::int64_t{value})); }

void SettingsStore::set_float(std::string_view key, float value) {
    // Returning before write leaves the key's previous value in place.
    if (!std::isfinite(value)) {
        std::string line = "Settings: refused to store a non-finite float under \"";
        line += key;
        line += "\"";
        Log::warning(line);
        return;
    }
    write(key, ValueView(static_cast<double>(value)));
}

void SettingsStore::set_string(std::string_view key, std::string_view value) { write(key, ValueView(value)); }

void SettingsStore::delete_key(std::string_view key) { write(key, std::nullopt); }

}  // namespace qs::platform
