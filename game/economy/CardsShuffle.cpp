/*
 * Deals a set of card templates in random order under one container. Starting shuffles obj in
 * place and lays out copies; shuffleClick clears the container first and then does the same, so
 * each new deal shuffles the order the last one left.
 */
#include "game/economy/CardsShuffle.h"

#include <utility>

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace qs::game {

void lay_out_cards(World& world, const std::vector<Ref<GameObject>>& templates, GameObject& parent,
                   std::vector<Ref<GameObject>>* out) {
    for (const auto& t : templates) {
        // An empty slot adds nothing to out, so positions in out can differ from those in
        // templates.
        if (!t) continue;
        GameObject& copy = world.instantiate(*t, &parent);
        copy.set_local_scale({1, 1, 1});
        Vec3 p = copy.local_position();
        copy.set_local_position({p.x, p.y, 0});
        if (out) out->push_back(copy);
    }
}

void clear_cards(World& world, GameObject& parent) {
    // A child cleared earlier in the same frame is still listed here, and is skipped rather than
    // destroyed twice.
    for (const auto& child : parent.children())
        if (!child->destroying()) world.destroy(*child);
}

void CardsShuffle::fields(Fields& f) {
    QS_SETTING(f, obj);
    QS_SETTING(f, parentObj);
}

void CardsShuffle::messages(Messages& m) { m.method("shuffleClick", [this] { shuffleClick(); }); }

void CardsShuffle::start() {
    shuffleArray(obj);
    lay_out();
}

void CardsShuffle::shuffleClick() {
    if (parentObj) clear_cards(world(), *parentObj);
    shuffleArray(obj);
    lay_out();
}

void CardsShuffle::lay_out() {
    if (parentObj) lay_out_cards(world(), obj, *parentObj, nullptr);
}

void CardsShuffle::shuffleArray(std::vector<Ref<GameObject>>& arr) {
    // Unlike the card screen's shuffle, the last position takes its turn too.
    const int n = static_cast<int>(arr.size());
    // An empty list never enters the loop, so range is not asked for an empty span.
    for (int i = 0; i < n; ++i) swap(arr, i, world().random().range(0, n));
}

void CardsShuffle::swap(std::vector<Ref<GameObject>>& arr, int a, int b) {
    std::swap(arr[static_cast<std::size_t>(a)], arr[static_cast<std::size_t>(b)]);
}

QS_REGISTER_COMPONENT(CardsShuffle)

}  // namespace qs::game
