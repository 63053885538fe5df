/*
 * Plays clips through a Mixer without an audio device and checks the frames that come out. A test
 * starts voices with play, pulls frames through render_left or mix, then reads the left channel or
 * asks about the VoiceId. Clips of one constant value let the level show the volume and the last
 * frame above zero show how long a voice lived. A clip runs out as frames are mixed, so tests
 * render before they ask whether it has ended. The last tests check soft_clip by itself.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/soft_clip.h"
#include "tests/engine/audio/offline_render.h"

namespace qs {
namespace {

using test::constant_clip;
using test::ramp_clip;
using test::render_left;
using test::sounding_frames;

TEST(Mixer, MasterVolumeZeroGivesExactSilence) {
    Mixer mixer;
    // Pitches run from 0.5 to 2.25. The fastest voice covers at most 2.25 * (8192 + 512) = 19584
    // samples over both renders, fewer than the clip's 20000, so the one-shots are still sounding
    // when the volume comes back.
    for (int i = 0; i < 8; ++i) mixer.play(constant_clip(20000, 0.9f), 1.0f, 0.5f + 0.25f * i, i % 2 == 0);
    mixer.set_master_volume(0.0f);
    for (float s : render_left(mixer, 8192)) ASSERT_EQ(s, 0.0f);

    mixer.set_master_volume(1.0f);
    EXPECT_GT(test::peak(render_left(mixer, 512)), 0.5f);
}

TEST(Mixer, NothingPlayingGivesSilence) {
    Mixer mixer;
    EXPECT_EQ(sounding_frames(render_left(mixer, 1000)), 0);
}

struct LoopCase {
    bool loop;
    bool playing_after;   // three clip lengths later
    int sounding_frames;  // of the 3000 frames rendered
};

class MixerLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(MixerLoop, LoopingVoicesOutliveTheirClip) {
    const LoopCase c = GetParam();
    Mixer mixer;
    const VoiceId id = mixer.play(constant_clip(1000, 0.5f), 1.0f, 1.0f, c.loop);
    const std::vector<float> out = render_left(mixer, 3000);
    EXPECT_EQ(mixer.is_playing(id), c.playing_after);
    EXPECT_EQ(sounding_frames(out), c.sounding_frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerLoop,
                         ::testing::Values(LoopCase{false, false, 1000}, LoopCase{true, true, 3000}));

TEST(Mixer, ClearingLoopLetsTheVoiceFinishItsPass) {
    Mixer mixer;
    const VoiceId id = mixer.play(constant_clip(1000, 0.5f), 1.0f, 1.0f, true);
    // After 1500 frames the voice is 500 samples into its second pass, so 500 remain once looping
    // is cleared. Stopping at once, or playing one more full pass, would give a different count.
    render_left(mixer, 1500);
    mixer.set_loop(id, false);
    const std::vector<float> out = render_left(mixer, 1500);
    EXPECT_FALSE(mixer.is_playing(id));
    EXPECT_EQ(sounding_frames(out), 500);
}

// The count is the clip length over the pitch, rounded up. At pitch 3, frame 333 reads position
// 999 and the next would read 1002, so 334 frames sound. The clamped cases follow from limits of
// 1/16 and 16: 1000 * 16 = 16000 frames, and at 16 frame 62 reads position 992, which makes 63.
struct PitchCase {
    float pitch;
    int expected_frames;  // frames k with k * pitch < clip length
};

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitch, PitchScalesHowLongAClipLasts) {
    const PitchCase c = GetParam();
    Mixer mixer;
    const VoiceId id = mixer.play(constant_clip(1000, 0.5f), 1.0f, c.pitch, false);
    // One frame per call, so the count does not depend on block boundaries.
    int frames = 0;
    float frame[2];
    while (mixer.is_playing(id) && frames < 100000) {
        mixer.mix(frame, 1);
        if (frame[0] != 0.0f) ++frames;
        // A single mix past the end is what notices the end.
        if (frame[0] == 0.0f) break;
    }
    EXPECT_EQ(frames, c.expected_frames);
    EXPECT_FALSE(mixer.is_playing(id));
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerPitch,
                         ::testing::Values(PitchCase{1.0f, 1000}, PitchCase{2.0f, 500}, PitchCase{0.5f, 2000},
                                           PitchCase{3.0f, 334}, PitchCase{1.5f, 667},
                                           // Requests outside the limits are clamped, not ignored.
                                           PitchCase{0.0f, 16000}, PitchCase{100.0f, 63}));

TEST(Mixer, ResamplingInterpolatesBetweenSamples) {
    Mixer mixer;
    mixer.play(ramp_clip(1000), 1.0f, 0.5f, false);
    // At frame 3 the position is 1.5, midway between samples 0.001 and 0.002, so 0.0015 is
    // expected. Taking the nearest sample would miss by 0.0005, far outside the tolerance. The
    // last frame reads position 499.5, so the clip does not run out.
    const std::vector<float> out = render_left(mixer, 1000);
    // Frame k reads position k / 2 on a ramp of slope 1 / 1000; kept below the clip knee.
    for (int k = 0; k < 1000; ++k) ASSERT_NEAR(out[k], k * 0.5f / 1000.0f, 1e-6f) << "frame " << k;
}

TEST(Mixer, LoopSeamInterpolatesTowardsTheFirstSample) {
    Mixer mixer;
    // Half speed reads positions 0, 0.5, 1 and 1.5, then wraps. Position 1.5 lies between the last
    // sample, 0.5, and the first, 0, which gives 0.25; holding the last sample would give 0.5
    // there.
    mixer.play(make_clip("two", {0.0f, 0.5f}), 1.0f, 0.5f, true);
    const std::vector<float> out = render_left(mixer, 8);
    const std::vector<float> expected{0.0f, 0.25f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.25f};
    EXPECT_EQ(out, expected);
}

// Volume and master are each limited to 0..1 before they scale the clip: 0.5 * 0.25 * 0.5 =
// 0.0625, while a volume of 5 or a master of 7 counts as 1. A negative or NaN volume counts as 0,
// so it silences the voice instead of spreading into the mix.
struct GainCase {
    float volume;
    float master;
    float expected;  // for a clip of constant 0.5
};

class MixerGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(MixerGain, VolumeAndMasterScaleTheOutput) {
    const GainCase c = GetParam();
    Mixer mixer;
    mixer.set_master_volume(c.master);
    mixer.play(constant_clip(2000, 0.5f), c.volume);
    const std::vector<float> out = render_left(mixer, 1000);
    for (float s : out) ASSERT_FLOAT_EQ(s, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerGain,
                         ::testing::Values(GainCase{1.0f, 1.0f, 0.5f}, GainCase{0.5f, 1.0f, 0.25f},
                                           GainCase{0.25f, 0.5f, 0.0625f}, GainCase{0.0f, 1.0f, 0.0f},
                                           GainCase{-1.0f, 1.0f, 0.0f}, GainCase{5.0f, 1.0f, 0.5f},
                                           GainCase{std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f},
                                           GainCase{1.0f, 7.0f, 0.5f}));

TEST(Mixer, VolumeChangesGlideWithoutAJump) {
    Mixer mixer;
    const VoiceId id = mixer.play(constant_clip(20000, 0.5f), 1.0f);
    render_left(mixer, 100);
    // The output falls from 0.5 to 0.1, a drop of 0.4 spread evenly over ramp_frames, so no step
    // may exceed 0.4 / ramp_frames; the factor 1.01 allows for rounding. From frame ramp_frames
    // on, the level must hold.
    mixer.set_volume(id, 0.2f);
    const std::vector<float> out = render_left(mixer, 1000);
    for (int k = 1; k < Mixer::ramp_frames; ++k) {
        ASSERT_LT(out[k], out[k - 1]);
        ASSERT_LT(out[k - 1] - out[k], 0.5f * 0.8f / Mixer::ramp_frames * 1.01f);
    }
    for (int k = Mixer::ramp_frames; k < 1000; ++k) ASSERT_FLOAT_EQ(out[k], 0.1f);
}

TEST(Mixer, StopFadesOutAndFreesTheVoice) {
    Mixer mixer;
    const VoiceId id = mixer.play(constant_clip(20000, 0.5f), 1.0f, 1.0f, true);
    render_left(mixer, 100);
    mixer.stop(id);
    // The id stops counting as playing at once, while the voice goes on sounding through the fade
    // rendered below.
    EXPECT_FALSE(mixer.is_playing(id));
    EXPECT_EQ(mixer.playing_count(), 0);
    const std::vector<float> out = render_left(mixer, 1000);
    EXPECT_GT(out[0], 0.45f);  // no click: the fade starts from where the sound was
    EXPECT_EQ(sounding_frames(out), Mixer::ramp_frames);
}

TEST(Mixer, PitchCanChangeWhilePlaying) {
    Mixer mixer;
    const VoiceId id = mixer.play(constant_clip(1000, 0.5f));
    render_left(mixer, 500);
    mixer.set_pitch(id, 2.0f);
    EXPECT_EQ(sounding_frames(render_left(mixer, 1000)), 250);
}

// What a stale id tries to do to the voice that now holds its slot.
enum class StaleAction { stop, set_volume, set_pitch, set_loop };

class MixerStaleId : public ::testing::TestWithParam<std::tuple<const char*, StaleAction>> {};

TEST_P(MixerStaleId, IsIgnored) {
    const auto [how, action] = GetParam();
    Mixer mixer;
    const VoiceId old_id = mixer.play(constant_clip(100, 0.3f));
    if (std::string_view(how) == "ended") {
        render_left(mixer, 200);
    } else {
        mixer.stop(old_id);
        render_left(mixer, 200);
    }
    const VoiceId id = mixer.play(constant_clip(5000, 0.5f), 1.0f, 1.0f, false);
    ASSERT_EQ(id.slot, old_id.slot);  // the case that matters: the slot was reused
    ASSERT_NE(id, old_id);

    switch (action) {
        case StaleAction::stop: mixer.stop(old_id); break;
        case StaleAction::set_volume: mixer.set_volume(old_id, 0.0f); break;
        case StaleAction::set_pitch: mixer.set_pitch(old_id, 16.0f); break;
        case StaleAction::set_loop: mixer.set_loop(old_id, true); break;
    }
    EXPECT_FALSE(mixer.is_playing(old_id));
    EXPECT_TRUE(mixer.is_playing(id));
    // Each action would leave its own mark if it got through: stop would cut the sound to a short
    // fade, volume 0 would silence frame 4000, pitch 16 would shorten the 5000 samples to 313
    // frames, and looping would fill all 6000.
    const std::vector<float> out = render_left(mixer, 6000);
    EXPECT_EQ(sounding_frames(out), 5000);
    EXPECT_FLOAT_EQ(out[4000], 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerStaleId,
                         ::testing::Combine(::testing::Values("ended", "stopped"),
                                            ::testing::Values(StaleAction::stop, StaleAction::set_volume,
                                                              StaleAction::set_pitch, StaleAction::set_loop)));

TEST(Mixer, NullAndForeignIdsAreIgnored) {
    Mixer mixer;
    const VoiceId id = mixer.play(constant_clip(5000, 0.5f));
    // These cover a default id, a zero id, the first slot number past the pool and the largest
    // 16-bit values, so a slot has to be range-checked before it is used as an index.
    for (VoiceId bad : {VoiceId{}, VoiceId{0, 0}, VoiceId{Mixer::max_voices, 1}, VoiceId{65535, 65535}}) {
        mixer.stop(bad);
        mixer.set_volume(bad, 0.0f);
        EXPECT_FALSE(mixer.is_playing(bad));
    }
    EXPECT_TRUE(mixer.is_playing(id));
}

TEST(Mixer, NullOrEmptyClipsDoNotPlay) {
    Mixer mixer;
    EXPECT_FALSE(mixer.play(nullptr).valid());
    EXPECT_FALSE(mixer.play(make_clip("empty", {})).valid());
    EXPECT_EQ(mixer.playing_count(), 0);
}

TEST(Mixer, AFullPoolStealsTheOldestOneShot) {
    Mixer mixer;
    // The oldest voice loops and must survive; the oldest one-shot goes.
    std::vector<VoiceId> ids{mixer.play(constant_clip(50000, 0.01f), 1.0f, 1.0f, true)};
    for (int i = 1; i < Mixer::max_voices; ++i) ids.push_back(mixer.play(constant_clip(50000, 0.01f)));
    for (VoiceId id : ids) ASSERT_TRUE(id.valid());

    const VoiceId extra = mixer.play(constant_clip(50000, 0.01f));
    ASSERT_TRUE(extra.valid());
    EXPECT_EQ(extra.slot, ids[1].slot);
    EXPECT_TRUE(mixer.is_playing(ids[0]));
    EXPECT_FALSE(mixer.is_playing(ids[1]));
    for (int i = 2; i < Mixer::max_voices; ++i) EXPECT_TRUE(mixer.is_playing(ids[i]));
    EXPECT_EQ(mixer.playing_count(), Mixer::max_voices);
}

TEST(Mixer, AFadingVoiceIsStolenBeforeAPlayingOne) {
    Mixer mixer;
    std::vector<VoiceId> ids;
    for (int i = 0; i < Mixer::max_voices; ++i) ids.push_back(mixer.play(constant_clip(50000, 0.01f)));
    // No frame is mixed after the stop, so the fade still holds its slot and the pool is full.
    // ids[0] is older and would be taken if age alone decided.
    mixer.stop(ids[7]);
    const VoiceId extra = mixer.play(constant_clip(50000, 0.01f));
    EXPECT_EQ(extra.slot, ids[7].slot);
    EXPECT_TRUE(mixer.is_playing(ids[0]));
}

TEST(Mixer, APoolOfLoopsRefusesMore) {
    Mixer mixer;
    std::vector<VoiceId> ids;
    for (int i = 0; i < Mixer::max_voices; ++i) ids.push_back(mixer.play(constant_clip(100, 0.01f), 1, 1, true));
    EXPECT_FALSE(mixer.play(constant_clip(100, 0.01f)).valid());
    for (VoiceId id : ids) EXPECT_TRUE(mixer.is_playing(id));
}

TEST(Mixer, StopAllSilencesEverything) {
    Mixer mixer;
    for (int i = 0; i < 5; ++i) mixer.play(constant_clip(50000, 0.1f), 1, 1, i % 2 == 0);
    mixer.stop_all();
    EXPECT_EQ(mixer.playing_count(), 0);
    EXPECT_LE(sounding_frames(render_left(mixer, 1000)), Mixer::ramp_frames);
}

TEST(Mixer, ACrowdedMixStaysWithinFullScale) {
    Mixer mixer;
    for (int i = 0; i < Mixer::max_voices; ++i) mixer.play(constant_clip(5000, i % 2 ? 1.0f : -1.0f), 1, 1.0f + i);
    // The pool is already full, so these loops take over the slots of the one-shots. The mix ends
    // up as max_voices voices all at +1, far beyond full scale, which the limit has to bring back
    // to 1 or less.
    for (int i = 0; i < Mixer::max_voices; ++i) mixer.play(constant_clip(5000, 1.0f), 1, 1, true);
    const std::vector<float> out = render_left(mixer, 4000);
    EXPECT_LE(test::peak(out), 1.0f);
    EXPECT_GT(out.back(), soft_clip_knee);  // loud, not muted by the limit
}

TEST(Mixer, ReleasesClipsOfFinishedVoices) {
    Mixer mixer;
    ClipPtr clip = constant_clip(100, 0.5f);
    mixer.play(clip);
    render_left(mixer, 200);
    mixer.play(constant_clip(100, 0.5f));  // a control call collects finished voices
    // One reference is the test's own, so a count of 1 means the mixer has let go of the clip.
    EXPECT_EQ(clip.use_count(), 1);
}

// Where out_min equals out_max the result must be exact: input up to the knee passes through
// unchanged, and 1e9 gives exactly 1. The other cases fix only a range.
struct SoftClipCase {
    float in;
    float out_min;
    float out_max;
};

class SoftClip : public ::testing::TestWithParam<SoftClipCase> {};

TEST_P(SoftClip, BendsOnlyAboveTheKnee) {
    const SoftClipCase c = GetParam();
    EXPECT_GE(soft_clip(c.in), c.out_min);
    EXPECT_LE(soft_clip(c.in), c.out_max);
    EXPECT_EQ(soft_clip(-c.in), -soft_clip(c.in));
}

INSTANTIATE_TEST_SUITE_P(Cases, SoftClip,
                         ::testing::Values(SoftClipCase{0.0f, 0.0f, 0.0f}, SoftClipCase{0.5f, 0.5f, 0.5f},
                                           SoftClipCase{soft_clip_knee, soft_clip_knee, soft_clip_knee},
                                           SoftClipCase{soft_clip_knee + 1e-4f, soft_clip_knee, soft_clip_knee + 1e-4f},
                                           SoftClipCase{1.0f, 0.9f, 0.96f}, SoftClipCase{4.0f, 0.99f, 1.0f},
                                           SoftClipCase{1e9f, 1.0f, 1.0f}));

TEST(SoftClip, IsMonotonic) {
    float previous = soft_clip(0.0f);
    // The steps cross the knee, so a drop where the straight part meets the bend would show.
    for (float x = 0.001f; x < 3.0f; x += 0.001f) {
        ASSERT_GE(soft_clip(x), previous) << x;
        previous = soft_clip(x);
    }
}

}  // namespace
}  // namespace qs
