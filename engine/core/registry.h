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
        const void* type = nullptr;  ///< which C++ type answers to the name
    };

    static ComponentRegistry& get();

    // Registers T under its type name; again for the same T changes nothing. A second
    // type under a name already taken is refused and kept in conflicts(), which start-up
    // treats as fatal: data naming it could not say which one it meant.
    template <class T>
    bool add() {
        return add(T::static_type_name, Entry{[] { return std::make_unique<T>(); }, phase_mask_of<T>(), type_key<T>()});
    }
    const Entry* find(std::string_view name) const;
    std::vector<std::string> names() const;
    // "two component types are named 'X'", one line per clash, in the order met.
    const std::vector<std::string>& conflicts() const { return conflicts_; }

    template <class T>
    static const void* type_key() {
        static const char key = 0;
        return &key;
    }

private:
    bool add(const char* name, Entry entry);

    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::string> conflicts_;
};

// Registers T the first time code adds one, so copies of what code built keep it.
template <class T>
void ensure_registered() {
    if constexpr (requires { T::static_type_name; }) {
        static const bool registered = (ComponentRegistry::get().add<T>(), true);
        (void)registered;
    }
}

}  // namespace qs

// In a component's .cpp file: registers it by its type name when the program starts,
// so adding a component takes its own two files and the data that uses it.
//   QS_REGISTER_COMPONENT(SirenLamp)
#define QS_REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool qs_registered_##Type = ::qs::ComponentRegistry::get().add<Type>();
