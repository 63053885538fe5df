#include "game/economy/wallet.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/playerPreferenceManagerScript.h"

namespace qs::game::economy {

using Store = playerPreferenceManagerScript;

namespace {

// Plain function tables: GCC's bounds sanitizer misreads an array of member pointers
// called through ->* as an index out of range, which stopped every sanitized run.
using Getter = int (*)(const Store&);
using Setter = void (*)(Store&, int);
constexpr Getter kOwnedGet[kSkinCount] = {
    [](const Store& s) { return s.Getskin1(); }, [](const Store& s) { return s.Getskin2(); },
    [](const Store& s) { return s.Getskin3(); }, [](const Store& s) { return s.Getskin4(); },
    [](const Store& s) { return s.Getskin5(); }, [](const Store& s) { return s.Getskin6(); }};
constexpr Setter kOwnedSet[kSkinCount] = {
    [](Store& s, int v) { s.Setskin1(v); }, [](Store& s, int v) { s.Setskin2(v); },
    [](Store& s, int v) { s.Setskin3(v); }, [](Store& s, int v) { s.Setskin4(v); },
    [](Store& s, int v) { s.Setskin5(v); }, [](Store& s, int v) { s.Setskin6(v); }};

bool valid(int skin) { return skin >= 0 && skin < kSkinCount; }

}  // namespace

bool spend_coins(int price) {
    auto* store = Store::instance.use();
    // Exactly the price is enough: 2000 coins buy the 2000-coin pack and leave 0.
    if (!store || store->GetTotalGolds() < price) return false;
    store->SetTotalGolds(-price);
    return true;
}

bool skin_owned(int skin) {
    auto* store = Store::instance.use();
    return valid(skin) && store && kOwnedGet[skin](*store) != 0;
}

void set_skin_owned(int skin) {
    if (auto* store = Store::instance.use(); store && valid(skin)) kOwnedSet[skin](*store, 1);
}

void grant_free_skins() {
    for (int skin : {0, 3, 4, 5})
        if (!skin_owned(skin)) set_skin_owned(skin);
}

bool valid_skin(int skin) {
    if (valid(skin)) return true;
    // Only the chooser's six buttons and the stored selection (checked when read) ask
    // for a skin; anything else is refused before it is stored.
    Log::warning("There is no skin " + std::to_string(skin));
    return false;
}

bool skin_look(const std::vector<int>& looks, int k, int& out, const Component& who) {
    if (k < 0 || static_cast<std::size_t>(k) >= looks.size()) {
        Log::warning(std::string(who.type_name()) + " on '" + who.object().path() + "' has no look for skin " +
                     std::to_string(k));
        return false;
    }
    out = looks[static_cast<std::size_t>(k)];
    return true;
}

int selected_skin() {
    auto* store = Store::instance.use();
    if (!store) return 0;
    int skin = store->GetdefaultSkin();
    if (valid(skin)) return skin;
    // Only the selection operations write this key, and they write 0 to 5; anything
    // else came from outside the game. The wearer writes 0 back, so this is said once.
    Log::warning("Stored skin " + std::to_string(skin) + " is not one of the six; wearing skin 0");
    return 0;
}

}  // namespace qs::game::economy
