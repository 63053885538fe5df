#include "engine/audio/sound_bank.h"

#include <atomic>
#include <mutex>

namespace qs {
namespace {

struct Installed {
    SoundCatalogue catalogue;
    std::vector<std::string_view> music, sounds;
};

Installed& installed() {
    static Installed one;
    return one;
}

std::vector<std::string_view> names_of(std::span<const SoundRecipe> recipes) {
    std::vector<std::string_view> names;
    for (const SoundRecipe& r : recipes) names.push_back(r.name);
    return names;
}

}  // namespace

void SoundBank::set_catalogue(SoundCatalogue catalogue) {
    installed() = {catalogue, names_of(catalogue.music), names_of(catalogue.sounds)};
}

std::span<const std::string_view> SoundBank::music_names() { return installed().music; }
std::span<const std::string_view> SoundBank::sound_names() { return installed().sounds; }

struct SoundBank::Clips {
    struct Slot {
        Slot(const SoundRecipe* r, bool m) : recipe(r), music(m) {}
        const SoundRecipe* recipe;
        bool music;
        // Each clip is made once, outside any lock shared with the others: a frame that
        // plays a clip already made never waits for another being made in the background.
        std::once_flag made_once;
        std::atomic<bool> made{false};
        ClipPtr clip;
        std::once_flag silence_once;
        ClipPtr silence;  ///< music only: a second of silence, for runs nobody hears
    };
    // Filled by build() and never changed after, so it is read without a lock.
    std::map<std::string, Slot, std::less<>> slots;
};

SoundBank SoundBank::build() { return build(installed().catalogue); }

SoundBank SoundBank::build(SoundCatalogue catalogue) {
    SoundBank bank;
    bank.clips_ = std::make_shared<Clips>();
    const auto add_all = [&bank](std::span<const SoundRecipe> recipes, bool music) {
        for (const SoundRecipe& recipe : recipes) {
            std::string name(recipe.name);
            bank.clips_->slots.try_emplace(name, &recipe, music);
            bank.names_.push_back(std::move(name));
            (music ? bank.loops_ : bank.effects_).push_back(recipe.name);
        }
    };
    add_all(catalogue.music, true);
    add_all(catalogue.sounds, false);
    return bank;
}

const SoundBank& SoundBank::shared() {
    static const SoundBank bank = build();
    return bank;
}

ClipPtr SoundBank::clip(std::string_view name, bool audible) const {
    if (!clips_) return nullptr;
    const auto found = clips_->slots.find(name);
    if (found == clips_->slots.end()) return nullptr;
    Clips::Slot& slot = found->second;
    // Music always loops, so its length never shows: silence plays the part exactly.
    if (!audible && slot.music && !slot.made.load(std::memory_order_acquire)) {
        std::call_once(slot.silence_once,
                       [&] { slot.silence = make_clip(found->first, std::vector<float>(44100, 0.0f)); });
        return slot.silence;
    }
    std::call_once(slot.made_once, [&] {
        synth::Noise noise(synth::seed_of(slot.recipe->name));
        slot.clip = make_clip(found->first, slot.recipe->make(noise));
        slot.made.store(true, std::memory_order_release);
    });
    return slot.clip;
}

void SoundBank::make_all(bool music) const {
    for (std::size_t next = 0; make_next(music, next);) {
    }
}

bool SoundBank::make_next(bool music, std::size_t& next) const {
    const std::size_t effects = effects_.size();
    const std::size_t total = effects + (music ? loops_.size() : 0);
    if (next >= total) return false;
    clip(next < effects ? effects_[next] : loops_[next - effects]);
    ++next;
    return true;
}

bool SoundBank::made(std::string_view name) const {
    if (!clips_) return false;
    const auto found = clips_->slots.find(name);
    return found != clips_->slots.end() && found->second.made.load(std::memory_order_acquire);
}

}  // namespace qs
