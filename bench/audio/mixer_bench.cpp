// What the mixer costs per second of audio, mixed in device-sized blocks the way
// SDL's callback asks for it, and what building the sound bank costs at start-up.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "game/sounds/sound_names.h"

namespace qs {
namespace {

ClipPtr noise_clip(std::uint32_t seed, float seconds) {
    synth::Noise noise(seed);
    std::vector<float> samples = synth::silence(seconds);
    for (float& s : samples) s = 0.05f * noise.next();
    return make_clip("noise", std::move(samples));
}

void BM_MixOneSecond(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const int block = static_cast<int>(state.range(1));
    Mixer mixer;
    for (int i = 0; i < voices; ++i) {
        // Mixed pitches, so most voices take the interpolating path and cross the loop seam.
        mixer.play(noise_clip(static_cast<std::uint32_t>(i + 1), 0.5f + 0.1f * i), 0.8f, 0.75f + 0.05f * i, true);
    }
    std::vector<float> out(static_cast<std::size_t>(2 * block));
    for (auto _ : state) {
        for (int done = 0; done < audio_sample_rate; done += block) {
            mixer.mix(out.data(), std::min(block, audio_sample_rate - done));
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * audio_sample_rate);
    state.SetBytesProcessed(state.iterations() * audio_sample_rate * 2 * static_cast<std::int64_t>(sizeof(float)));
    // Seconds of audio per second of wall time: how many times faster than real time.
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneSecond)->ArgNames({"voices", "block"})->Args({16, 512})->Args({1, 512})->Args({32, 512})
    ->Args({16, 64})->Unit(benchmark::kMicrosecond);

void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::build();
        benchmark::DoNotOptimize(bank);
    }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond)->Iterations(5);

// Synthesising one clip of a fresh bank: what its first play would cost a frame if it
// were made then.
void BM_SynthesiseClip(benchmark::State& state) {
    const std::string name(sound_names::sounds[static_cast<std::size_t>(state.range(0))].name);
    for (auto _ : state) {
        SoundBank bank = SoundBank::build();
        benchmark::DoNotOptimize(bank.clip(name));
    }
    state.SetLabel(name);
}
// The game's list, not the bank's: benchmarks register before the game's catalogue is
// installed.
BENCHMARK(BM_SynthesiseClip)->DenseRange(0, static_cast<int>(sound_names::sounds.size()) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qs
