#pragma once
// A plain dealer: lays a fixed row of card objects out under a container in a
// shuffled order, and again on demand.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class CardsShuffle : public Component {
    QS_COMPONENT(CardsShuffle)
public:
    std::vector<Ref<GameObject>> obj;
    Ref<GameObject> parentObj;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;

    void shuffleClick();
    void shuffleArray(std::vector<Ref<GameObject>>& arr);
    static void swap(std::vector<Ref<GameObject>>& arr, int a, int b);

private:
    void lay_out();
};

// Copies each template under parent in order, at scale 1 and local Z 0, the way the
// card screens lay their cards out; appends the copies to out when given.
void lay_out_cards(World& world, const std::vector<Ref<GameObject>>& templates, GameObject& parent,
                   std::vector<Ref<GameObject>>* out);
// Destroys every child of parent (at the end of the frame).
void clear_cards(World& world, GameObject& parent);

}  // namespace qs::game
