// One frame of a level-sized scene: 300 boxes, 10 figures, 20 beams, five particle
// effects, marks over heads and the detection ring. Measured is our side of the frame:
// filling the draw list, the CPU packet (sorting, normal matrices, sprite geometry), and
// the GL submission with the GPU's own work (glFinish) left out of the timing.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/common/count_allocations.h"
#include "engine/render/figure.h"
#include "engine/render/frame_packet.h"
#include "engine/render/gl_context.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"

namespace qs::render {
namespace {

struct Level {
    std::vector<mat4> boxes;
    std::vector<colour> box_tints;
    std::vector<ParticleEffect> effects;
    std::vector<vec3> effect_origins;
    float time = 0;

    Level() {
        // Walls and crates on a 20 x 15 grid, as a level's blocks lie.
        for (int z = 0; z < 15; ++z)
            for (int x = 0; x < 20; ++x) {
                float h = 0.5f + static_cast<float>((x * 7 + z * 3) % 5) * 0.4f;
                boxes.push_back(trs({static_cast<float>(x) * 2.2f - 22, h * 0.5f, static_cast<float>(z) * 2.2f - 16},
                                    quat::yaw(static_cast<float>((x + z) % 4) * 10), {1.2f, h, 1.2f}));
                box_tints.push_back({0.3f + 0.03f * static_cast<float>(x % 10), 0.4f, 0.5f + 0.03f * static_cast<float>(z % 10), 1});
            }
        const ParticleKind kinds[] = {ParticleKind::fire, ParticleKind::fire, ParticleKind::smoke, ParticleKind::sparks,
                                      ParticleKind::bubbles};
        for (int i = 0; i < 5; ++i) {
            ParticleEffectDesc d = ParticleEffectDesc::preset(kinds[i]);
            d.seed = static_cast<std::uint32_t>(i + 1);
            effects.emplace_back(d);
            effects.back().play();
            effect_origins.push_back({static_cast<float>(i) * 4 - 8, 0.5f, 3});
        }
        for (int i = 0; i < 120; ++i) step();  // two seconds in: effects at their steady size
    }

    void step() {
        time += 1.0f / 60;
        for (std::size_t i = 0; i < effects.size(); ++i) effects[i].update(1.0f / 60, effect_origins[i]);
    }

    // see_through: every block may fade, the figures stay visible and twenty floor
    // hazards are points to keep in view, as a level draws them.
    void fill(DrawList& list, bool see_through = false) const {
        list.clear();
        Material floor{{0.55f, 0.62f, 0.5f, 1}, texture_id(TextureKind::checker), {24, 24}};
        list.add_mesh(MeshShape::plane, vec3{}, quat{}, vec3{60, 1, 60}, floor);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            Material m{box_tints[i]};
            m.see_through = see_through;
            list.add_mesh(MeshShape::box, boxes[i], m);
        }
        if (see_through)
            for (int i = 0; i < 20; ++i) list.add_focus({static_cast<float>(i % 10) * 4.4f - 21, 0.05f, static_cast<float>(i / 10) * 8.8f - 14});
        for (int i = 0; i < 10; ++i) {
            FigureDesc f;
            f.position = {static_cast<float>(i) * 3 - 15, 0, -4};
            f.rotation = quat::yaw(time * 40 + static_cast<float>(i) * 36);
            f.keep_visible = see_through;
            append_figure(list, f);
            TextDraw mark;
            mark.position = f.position + vec3{0, 2.4f, 0};
            mark.height = 0.6f;
            list.add_text(i % 2 ? "!" : "?", mark);
        }
        for (int i = 0; i < 20; ++i) {
            float z = static_cast<float>(i) * 1.5f - 15;
            BeamDraw b{{-20, 0.6f, z}, {20, 0.6f, z}, 0.12f};
            b.scroll = time * 2;
            list.add_beam(b);
        }
        for (const ParticleEffect& e : effects) e.append_to(list);
        list.add_ring({{0, 0, -4}, 2.5f});
        TextDraw countdown;
        countdown.position = {3, 1.5f, 2};
        list.add_text("3", countdown);
    }
};

Camera level_camera() { return Camera::look_at({0, 20, -12}, {0, 0, 0}, 9, 1280.0f / 720.0f); }

void BM_fill_draw_list(benchmark::State& state) {
    Level level;
    DrawList list;
    level.fill(list);
    for (auto _ : state) {
        level.step();
        level.fill(list);
        benchmark::DoNotOptimize(list.meshes().data());
    }
    state.counters["items"] = static_cast<double>(list.size());
}
BENCHMARK(BM_fill_draw_list);

void BM_fill_and_build_packet(benchmark::State& state) {
    Level level;
    DrawList list;
    FramePacket packet;
    Camera cam = level_camera();
    for (auto _ : state) {
        level.step();
        level.fill(list);
        packet.build(list, cam);
        benchmark::DoNotOptimize(packet.sprite_vertices().data());
    }
    state.counters["meshes"] = static_cast<double>(list.meshes().size());
    state.counters["sprite_vertices"] = static_cast<double>(packet.sprite_vertices().size());
}
BENCHMARK(BM_fill_and_build_packet);

// The same, with walls that fade where they hide a figure or a hazard.
void BM_fill_and_build_packet_seeing_through(benchmark::State& state) {
    Level level;
    DrawList list;
    FramePacket packet;
    Camera cam = level_camera();
    level.fill(list, true);
    packet.build(list, cam);
    qs::bench::measure_allocations(state, "allocations_per_frame", [&] {
        level.step();
        level.fill(list, true);
        packet.build(list, cam);
        benchmark::DoNotOptimize(packet.sprite_vertices().data());
    });
    std::size_t faded = 0;
    for (std::uint32_t i = 0; i < list.meshes().size(); ++i) faded += packet.faded(i) ? 1 : 0;
    state.counters["faded"] = static_cast<double>(faded);
    state.counters["focus_points"] = static_cast<double>(list.focus().size());
}
BENCHMARK(BM_fill_and_build_packet_seeing_through);

// Everything up to the GPU: draw list, packet, uniforms, buffer uploads and draw calls
// into the driver. The GPU's rasterising happens in the paused glFinish.
void BM_submit_frame_gl(benchmark::State& state) {
    ::setenv("XDG_RUNTIME_DIR", "/tmp", 0);
    ContextDesc desc;
    desc.width = 1280;
    desc.height = 720;
    desc.hidden = true;
    desc.vsync = false;
    desc.offscreen = std::getenv("DISPLAY") == nullptr || std::getenv("SDL_VIDEODRIVER") != nullptr;
    std::string error;
    auto context = GlContext::create(desc, &error);
    if (!context) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    RendererDesc rdesc;
    rdesc.with_ui = false;
    auto renderer = Renderer::create(*context, rdesc, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    Level level;
    DrawList list;
    Camera cam = level_camera();
    for (auto _ : state) {
        level.step();
        level.fill(list);
        renderer->begin_frame(1.0f / 60);
        renderer->draw(list, cam, {});
        renderer->end_frame();
        state.PauseTiming();
        renderer->finish();
        state.ResumeTiming();
    }
    state.counters["gpu_calls"] = renderer->stats().gpu_draw_calls;
}
BENCHMARK(BM_submit_frame_gl)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qs::render
