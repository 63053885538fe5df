#pragma once
// What the economy's components share: the spending rule and the six skins' owned
// flags and selection, all kept through the progress store.

#include <vector>

#include "engine/core/component.h"

namespace qs::game::economy {

constexpr int kSkinCount = 6;

// Takes price coins when the player has at least that many; false (and nothing
// stored) otherwise. The caller grants the goods inside the same transaction, so the
// coins and what they bought are stored together.
bool spend_coins(int price);
// What a tap on something the coins do not reach says.
inline constexpr const char* kCoinsShort = "Not enough coins yet: win stages, claim the daily reward or watch a video";

// Skin index 0 to 5; any non-zero owned flag counts as owned.
bool skin_owned(int skin);
void set_skin_owned(int skin);
// Skins 0, 3, 4 and 5 come with the game.
void grant_free_skins();
// Whether a skin index asked for names one of the six (a warning when not).
bool valid_skin(int skin);
// The figure look a model's list gives skin k; false (with a warning naming who) when
// the list is short.
bool skin_look(const std::vector<int>& looks, int k, int& out, const Component& who);
// The stored selection; a value outside 0 to 5 reads as skin 0, with a warning.
int selected_skin();

}  // namespace qs::game::economy
