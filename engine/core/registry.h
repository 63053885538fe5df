#pragma once
// Component types by name, so data files, copies and tools can make them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"

namespace qs {

class ComponentRegistry {
public:
    struct Entry {
        std::function<std::unique_ptr<Component>()> make;
        PhaseMask phases;
    };

    static ComponentRegistry& get();

    template <class T>
    void add() {
        entries_[T::static_type_name] = Entry{[] { return std::make_unique<T>(); }, phase_mask_of<T>()};
    }
    const Entry* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::unordered_map<std::string, Entry> entries_;
};

// Registers the engine's own component types (idempotent).
void register_core_components();

}  // namespace qs
