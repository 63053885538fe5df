#pragma once
// What a component needs beside it on its own object to work: a trigger volume to be
// walked into, a body to move. Declared once on the component,
//
//   void needs(Needs& n) const override {
//       n.on_object<Collider>("a trigger collider", [](const Collider& c) { return c.isTrigger; });
//   }
//
// and checked when data is loaded, so a level that leaves it out is refused at the
// line that declared the component rather than doing nothing when played.

#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace qs {

class Needs {
public:
    explicit Needs(const GameObject& object) : object_(object) {}

    // Some component of type T on the object (that passes test, when given).
    template <class T, class Test>
    Needs& on_object(const char* what, Test test) {
        std::vector<T*> found;
        object_.get_components<T>(found);
        for (T* t : found)
            if (test(*t)) return *this;
        missing_.push_back(what);
        return *this;
    }
    template <class T>
    Needs& on_object(const char* what = T::static_type_name) {
        return on_object<T>(what, [](const T&) { return true; });
    }

    // What the object lacks, in the words given above ("a trigger collider").
    const std::vector<std::string>& missing() const { return missing_; }

private:
    const GameObject& object_;
    std::vector<std::string> missing_;
};

}  // namespace qs
