#include "engine/core/registry.h"

#include <algorithm>

namespace qs {

ComponentRegistry& ComponentRegistry::get() {
    static ComponentRegistry r;
    return r;
}

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : entries_) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace qs
