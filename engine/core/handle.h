#pragma once
// Handles that know when their target was destroyed.
//
// Every scene object and component registers in one slot table. A handle is a slot
// index plus the generation the slot had when the handle was made; destroying the
// target bumps the generation, so every old handle then resolves to nothing. Handles
// are eight bytes, trivially copyable and never own what they point to.

#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace qs {

class Object;

struct HandleId {
    std::uint32_t index = 0;       ///< Slot in the table; 0 is never used.
    std::uint32_t generation = 0;  ///< Generation of the slot when the handle was made.
    constexpr bool operator==(const HandleId&) const = default;
};

class HandleTable {
public:
    static HandleTable& get();

    HandleId add(Object* target);
    void remove(HandleId id);
    Object* resolve(HandleId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }

private:
    struct Slot {
        Object* target = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_{Slot{}};
    std::vector<std::uint32_t> free_;
};

// Base of everything a handle can point to.
class Object {
public:
    Object() : handle_(HandleTable::get().add(this)) {}
    virtual ~Object() { HandleTable::get().remove(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId handle() const { return handle_; }

private:
    HandleId handle_;
};

// A handle to an object or component of type T (T derives from Object).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->handle() : HandleId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(HandleTable::get().resolve(id_)); }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    bool operator==(std::nullptr_t) const { return !alive(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    HandleId id() const { return id_; }
    static Ref from_id(HandleId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

private:
    HandleId id_;
};

}  // namespace qs
