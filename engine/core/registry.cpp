/*
 * Maps component type names to the entries that make them, and records names claimed by two types.
 */
#include "engine/core/registry.h"

#include <algorithm>

#include "engine/core/log.h"

namespace qs {

ComponentRegistry& ComponentRegistry::get() {
    // Created on first use, since registrations run from static initialisers whose order across
    // sources is not fixed.
    static ComponentRegistry r;
    return r;
}

bool ComponentRegistry::add(const char* name, Entry entry) {
    auto [it, fresh] = entries_.try_emplace(name, entry);
    // The first entry stays when a second type claims its name.
    if (fresh || it->second.type == entry.type) return true;
    std::string clash = std::string("two component types are named '") + name + "'";
    if (std::find(conflicts_.begin(), conflicts_.end(), clash) == conflicts_.end()) {
        conflicts_.push_back(clash);
        Log::error(clash);
    }
    return false;
}

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    // The pointer stays good as more types are added, because growing an unordered_map does not
    // move its elements.
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : entries_) out.push_back(k);
    // The map's order is unspecified; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace qs
