/*
 * Checks the game's audio clips both as stored samples and as the mixer plays them. The table of
 * names drives the catalogue test and one generated test per clip; the music loops get a suite of
 * their own for the join between end and start. Many of the tests read the shared bank, which
 * keeps each clip once it is made. Tests that ask when or how often a clip is made build a fresh
 * bank, since earlier tests may already have filled the shared one.
 */
#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/mixer.h"
#include "tests/engine/audio/offline_render.h"

namespace qs {
namespace {

// Chooses the limits in the clip test: music must last 8 to 20 seconds and a sound 0.05 to 4, and
// the quiet ending is asked of sounds alone.
enum class Kind { music, sound };

// The order of the rows counts too, because the bank's list is compared with them as a whole
// vector: music first, then the sounds in the bank's own order.
struct NameCase {
    const char* name;
    Kind kind;
};

// The game addresses audio by these exact texts, misspellings included, and the catalogue
// it installs in the engine's bank holds exactly them.
const NameCase expected_names[] = {
    {"MainMenuMusic", Kind::music},
    {"GamePlayMusic", Kind::music},
    {"ZombieBgMusic", Kind::music},
    {"ButtonClickSound", Kind::sound},
    {"LeftFootStepSound", Kind::sound},
    {"RightFootStepSound", Kind::sound},
    {"PowerSpeedSound", Kind::sound},
    {"OpenDoorSound", Kind::sound},
    {"CutCCTLaserSound", Kind::sound},
    {"CutElectricCircuitSound", Kind::sound},
    {"JumpIntoWaterSound", Kind::sound},
    {"JumpOutFromWaterSound", Kind::sound},
    {"HideHimselfSound", Kind::sound},
    {"RingAlramSound", Kind::sound},
    {"ExclamationMarkSound", Kind::sound},
    {"TornadoSound", Kind::sound},
    {"ZombieButtonPressedSound", Kind::sound},
    {"PlayerCrySound", Kind::sound},
    {"BombBeepSound", Kind::sound},
    {"BombBlastSound", Kind::sound},
    {"ElectricFieldSound", Kind::sound},
    {"PlayerDeathSound", Kind::sound},
    {"CubeHurdleSound", Kind::sound},
    {"GameWinSound", Kind::sound},
    {"FanHurdleSound", Kind::sound},
    {"BadawaHurdleSound", Kind::sound},
    {"HammerHurdleSound", Kind::sound},
    {"PunchHurdleSound", Kind::sound},
    {"GrariHurdleSound", Kind::sound},
    {"ClaimButtonSound", Kind::sound},
};

const SoundBank& bank() { return SoundBank::shared(); }

TEST(SoundBank, HoldsExactlyTheGamesNames) {
    std::vector<std::string> expected;
    for (const NameCase& c : expected_names) expected.emplace_back(c.name);
    EXPECT_EQ(bank().names(), expected);

    // The two separate lists, joined music first, must give the same sequence, so a name moved
    // from one to the other fails even if the bank still holds it.
    std::vector<std::string> listed;
    for (auto n : SoundBank::music_names()) listed.emplace_back(n);
    for (auto n : SoundBank::sound_names()) listed.emplace_back(n);
    EXPECT_EQ(listed, expected);
}

// Lookup is by exact text: one changed capital or a trailing space gives a null pointer, not the
// nearest clip.
TEST(SoundBank, UnknownNamesGiveNull) {
    // Member names that differ from their values, and near misses in case or spelling.
    for (const char* name : {"", "CutCCTvLaserSound", "OPENDOORSound", "RingAlarmSound", "openDoorSound",
                             "ButtonClickSound ", "Music"}) {
        EXPECT_EQ(bank().clip(name), nullptr) << name;
    }
}

class SoundBankClip : public ::testing::TestWithParam<NameCase> {};

TEST_P(SoundBankClip, IsAudibleAndSensiblyLong) {
    const NameCase c = GetParam();
    const ClipPtr clip = bank().clip(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    if (c.kind == Kind::music) {
        EXPECT_GE(clip->seconds(), 8.0);
        EXPECT_LE(clip->seconds(), 20.0);
    } else {
        EXPECT_GE(clip->seconds(), 0.05);
        EXPECT_LE(clip->seconds(), 4.0);
    }
    // Samples beyond 1 in either direction would be outside full scale.
    EXPECT_LE(test::peak(clip->samples), 1.0f);

    Mixer mixer;
    ASSERT_TRUE(mixer.play(clip).valid());
    // Renders 1000 frames more than the clip holds, so a voice that ran on past its end would show
    // up in the count of sounding frames below.
    const std::vector<float> out = test::render_left(mixer, clip->frames() + 1000);
    EXPECT_GT(test::rms(out, clip->samples.size()), 0.02f);
    EXPECT_LE(test::peak(out), 1.0f);
    EXPECT_LE(test::sounding_frames(out), clip->frames());
    // Music is left out because its last sample leads back into its first; the loop test below
    // judges that join instead.
    if (c.kind == Kind::sound) {
        // A one-shot must not end in a click.
        EXPECT_LT(std::fabs(clip->samples.back()), 0.05f);
    }
}

// The clip's name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Names, SoundBankClip, ::testing::ValuesIn(expected_names),
                         [](const auto& info) { return std::string(info.param.name); });

class SoundBankMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundBankMusic, LoopsWithoutASeam) {
    const char* name = GetParam();
    // The reference outlives the pointer that clip returns, so it relies on the bank keeping the
    // clip.
    const std::vector<float>& s = bank().clip(name)->samples;
    // The jump from the last sample back to the first should look like any other step.
    double sum = 0;
    // Root mean square of the steps between neighbours; n samples have n - 1 steps. With a typical
    // step of 0.01, the ends may lie up to 0.04 apart.
    for (std::size_t i = 1; i < s.size(); ++i) sum += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    const double typical_step = std::sqrt(sum / static_cast<double>(s.size() - 1));
    EXPECT_LT(std::fabs(s.front() - s.back()), 4.0 * typical_step);

    // And a looping voice really keeps going past it.
    Mixer mixer;
    const VoiceId id = mixer.play(bank().clip(name), 1.0f, 1.0f, true);
    // One whole pass plus 44100 samples. Only that tail is measured below, so a voice that stopped
    // at the seam would leave it silent.
    const std::vector<float> out = test::render_left(mixer, static_cast<int>(s.size()) + 44100);
    EXPECT_TRUE(mixer.is_playing(id));
    EXPECT_GT(test::rms({out.end() - 44100, out.end()}, 44100), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Names, SoundBankMusic, ::testing::Values("MainMenuMusic", "GamePlayMusic", "ZombieBgMusic"),
                         [](const auto& info) { return std::string(info.param); });

// Each pair is compared once, 435 pairs for the 30 names, which catches two names given the same
// samples.
TEST(SoundBank, EveryClipIsDifferent) {
    const auto& names = bank().names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_NE(bank().clip(names[i])->samples, bank().clip(names[j])->samples) << names[i] << " " << names[j];
        }
    }
}

TEST(SoundBank, TheTwoFeetSoundAlikeButNotTheSame) {
    const ClipPtr left = bank().clip("LeftFootStepSound");
    const ClipPtr right = bank().clip("RightFootStepSound");
    // Must hold before the loop, which indexes both clips by the left one's length.
    ASSERT_EQ(left->frames(), right->frames());
    double difference = 0;
    double energy = 0;
    for (int i = 0; i < left->frames(); ++i) {
        difference += std::pow(left->samples[i] - right->samples[i], 2);
        energy += std::pow(left->samples[i], 2);
    }
    // Measured against the left foot's energy, so the limit does not depend on how loud the clips
    // are. The next check allows a right level of 0.05 to 0.15 for a left level of 0.1.
    EXPECT_GT(difference, 0.05 * energy);
    EXPECT_NEAR(test::rms(left->samples, left->samples.size()), test::rms(right->samples, right->samples.size()),
                0.5 * test::rms(left->samples, left->samples.size()));
}

// Compares addresses, not samples: copying a bank must not make or duplicate a clip.
TEST(SoundBank, CopiesShareTheClips) {
    const SoundBank copy = bank();
    EXPECT_EQ(copy.clip("OpenDoorSound").get(), bank().clip("OpenDoorSound").get());
    EXPECT_EQ(&SoundBank::shared(), &bank());
}

// A run with no sound card does not pay for music nobody hears; effects keep their
// real length because the game waits on some of them.
TEST(SoundBank, UnheardMusicIsSilenceAndEffectsStayReal) {
    // Needs a bank where no music has been made yet; otherwise the request for unheard music would
    // return the real loop, as the later check shows.
    const SoundBank fresh = SoundBank::build();
    const ClipPtr quiet = fresh.clip("MainMenuMusic", false);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->name, "MainMenuMusic");
    EXPECT_TRUE(std::all_of(quiet->samples.begin(), quiet->samples.end(), [](float s) { return s == 0; }));
    const ClipPtr heard = fresh.clip("MainMenuMusic");
    EXPECT_EQ(heard->samples, bank().clip("MainMenuMusic")->samples);
    EXPECT_EQ(fresh.clip("MainMenuMusic", false), heard) << "once made, the real loop serves everyone";
    EXPECT_EQ(fresh.clip("BombBeepSound", false)->samples, bank().clip("BombBeepSound")->samples);
}

// The game warms the bank on a thread of its own while frames go on asking for clips:
// each clip is made once whoever asks first, and music is left alone for a run nobody
// hears.
TEST(SoundBank, MakesEveryEffectOnAnotherThreadWhileFramesAsk) {
    const SoundBank fresh = SoundBank::build();
    std::vector<ClipPtr> asked;
    {
        // The thread joins at the end of this block, so make_all has finished before the checks
        // below.
        std::jthread warmer([&fresh] { fresh.make_all(false); });
        // Asks from the last name backwards so the two threads do not simply follow each other
        // through one order.
        for (auto it = SoundBank::sound_names().rbegin(); it != SoundBank::sound_names().rend(); ++it)
            asked.push_back(fresh.clip(*it));
    }
    std::size_t i = SoundBank::sound_names().size();
    for (const ClipPtr& clip : asked) {
        // The clips were collected last name first, so the index counts down: the first one asked
        // for belongs to the last name.
        const std::string_view name = SoundBank::sound_names()[--i];
        EXPECT_TRUE(fresh.made(name)) << name;
        EXPECT_EQ(fresh.clip(name), clip) << name << " made twice";
    }
    for (std::string_view name : SoundBank::music_names()) EXPECT_FALSE(fresh.made(name)) << name;
    fresh.make_all(true);
    for (std::string_view name : SoundBank::music_names()) EXPECT_TRUE(fresh.made(name)) << name;
}

// Samples must match exactly, so making a clip may not depend on the time, on unseeded randomness
// or on what was made before.
TEST(SoundBank, BuildsTheSameSamplesEveryTime) {
    const SoundBank again = SoundBank::build();
    for (const std::string& name : bank().names()) {
        EXPECT_EQ(again.clip(name)->samples, bank().clip(name)->samples) << name;
    }
}

}  // namespace
}  // namespace qs
