#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qs {
namespace {

// The engine holds no sound of its own: a bank is what its catalogue says.
std::vector<float> ramp(synth::Noise&) { return {0.0f, 0.5f, 0.25f}; }
std::vector<float> noise_of_name(synth::Noise& noise) { return {noise.next(), noise.next()}; }

constexpr SoundRecipe kLoops[] = {{"Hum", &ramp}};
constexpr SoundRecipe kEffects[] = {{"Tick", &noise_of_name}, {"Tock", &noise_of_name}};
constexpr SoundCatalogue kCatalogue{kLoops, kEffects};

TEST(SoundBank, HoldsWhatItsCatalogueNamesAndMakesEachClipOnceFromItsRecipe) {
    const SoundBank bank = SoundBank::build(kCatalogue);
    EXPECT_EQ(bank.names(), (std::vector<std::string>{"Hum", "Tick", "Tock"}));
    EXPECT_EQ(bank.clip("Nothing"), nullptr);
    EXPECT_FALSE(bank.made("Hum"));

    ASSERT_NE(bank.clip("Hum"), nullptr);
    EXPECT_EQ(bank.clip("Hum")->samples, (std::vector<float>{0.0f, 0.5f, 0.25f}));
    EXPECT_EQ(bank.clip("Hum").get(), SoundBank(bank).clip("Hum").get()) << "copies share what is made";
    // Each clip's noise is seeded from its own name: one recipe, two different clips,
    // and the same samples in every bank.
    EXPECT_NE(bank.clip("Tick")->samples, bank.clip("Tock")->samples);
    EXPECT_EQ(SoundBank::build(kCatalogue).clip("Tick")->samples, bank.clip("Tick")->samples);

    // Effects first, then (when asked) the loops, one clip a call.
    const SoundBank warm = SoundBank::build(kCatalogue);
    std::size_t next = 0;
    while (warm.make_next(false, next)) {
    }
    EXPECT_EQ(next, 2u);
    EXPECT_TRUE(warm.made("Tick") && warm.made("Tock"));
    EXPECT_FALSE(warm.made("Hum"));
}

}  // namespace
}  // namespace qs
