/*
 * Holds fixed positions, sizes and colours beside the function that builds the scene from them, so
 * a test can work out where an item should appear instead of repeating numbers. build_test_scene
 * appends to the caller's list, floor first, and the camera is made separately for the aspect
 * wanted.
 */
#pragma once
// The scene the GL tests draw and check: a floor, boxes, a figure, a beam, the
// detection ring, a burst of particles and some 3D text, under a tilted top-down camera.

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/figure.h"
#include "engine/render/particle_effect.h"

namespace qs::render::test {

constexpr colour floor_tint{0.55f, 0.62f, 0.5f, 1};
constexpr colour red_tint{0.85f, 0.12f, 0.1f, 1};
constexpr colour blue_tint{0.12f, 0.25f, 0.85f, 1};
constexpr colour yellow_tint{0.9f, 0.8f, 0.15f, 1};

// The height is half the box's size, 0.75 of 1.5, so it stands on the floor; the blue box does the
// same with 1.0 of 2.
constexpr vec3 red_box_centre{-4.5f, 0.75f, 2.5f};
constexpr vec3 red_box_size{1.5f, 1.5f, 1.5f};
constexpr vec3 blue_box_centre{4.5f, 1.0f, -0.5f};
constexpr vec3 blue_box_size{2, 2, 2};
constexpr vec3 figure_feet{-1.5f, 0, -3.2f};
constexpr vec3 beam_from{-7, 0.6f, -5.8f};
constexpr vec3 beam_to{7, 0.6f, -5.8f};
constexpr vec3 burst_origin{2.2f, 1.0f, 4.0f};
constexpr vec3 text_centre{-4.5f, 2.6f, 2.5f};
// Around the figure's feet at z -3.2 the ring reaches z -4.8, short of the beam at -5.8.
constexpr float ring_radius = 1.6f;

inline Camera test_camera(float aspect = 16.0f / 9.0f) { return Camera::look_at({0, 20, -12}, {0, 0, 0}, 7.5f, aspect); }

inline void add_floor(DrawList& list) {
    Material floor{floor_tint, texture_id(TextureKind::checker), {12, 12}};
    // The plane mesh is one unit wide, so this scale makes the floor reach 24 units from the
    // origin on each side.
    list.add_mesh(MeshShape::plane, vec3{0, 0, 0}, quat{}, vec3{48, 1, 48}, floor);
}

// Everything, or everything but one kind of item, so tests can see what each adds.
struct SceneParts {
    // The floor has no switch, so a scene with everything off still has a surface to compare
    // against.
    bool boxes = true, figure = true, beam = true, ring = true, particles = true, text = true;
};

inline void build_test_scene(DrawList& list, const SceneParts& parts = {}) {
    add_floor(list);
    if (parts.boxes) {
        list.add_mesh(MeshShape::box, red_box_centre, quat{}, red_box_size, Material{red_tint});
        list.add_mesh(MeshShape::box, blue_box_centre, quat::yaw(20), blue_box_size, Material{blue_tint});
        list.add_mesh(MeshShape::cylinder, vec3{1.5f, 0.75f, 1.5f}, quat{}, vec3{1, 1.5f, 1}, Material{yellow_tint});
        Material striped{{0.9f, 0.9f, 0.9f, 1}, texture_id(TextureKind::stripes)};
        list.add_mesh(MeshShape::box, vec3{-5, 0.4f, -2}, quat::yaw(-15), vec3{2.5f, 0.8f, 0.8f}, striped);
        list.add_mesh(MeshShape::sphere, vec3{5.5f, 0.5f, 3.5f}, quat{}, vec3{1, 1, 1}, Material{{0.3f, 0.8f, 0.4f, 1}});
        list.add_mesh(MeshShape::cone, vec3{-2, 0.6f, 4.5f}, quat{}, vec3{1, 1.2f, 1}, Material{{0.8f, 0.4f, 0.9f, 1}});
    }
    if (parts.figure) {
        FigureDesc f;
        f.position = figure_feet;
        f.rotation = quat::yaw(90);
        append_figure(list, f);
    }
    if (parts.beam) list.add_beam({beam_from, beam_to, 0.25f, {1, 0.15f, 0.1f, 1}});
    if (parts.ring) list.add_ring({figure_feet, ring_radius, 0.12f, {1, 1, 1, 0.85f}});
    if (parts.particles) {
        ParticleEffectDesc d = ParticleEffectDesc::preset(ParticleKind::burst);
        // A fixed seed gives the same particles on each run, which comparisons between images
        // need.
        d.seed = 7;
        ParticleEffect burst(d);
        burst.play();
        burst.update(1.0f / 60, burst_origin);
        // Seven updates in all, about 0.12 seconds, let the particles spread from their common
        // origin before they are drawn.
        for (int i = 0; i < 6; ++i) burst.update(1.0f / 60, burst_origin);
        burst.append_to(list);
    }
    if (parts.text) {
        TextDraw t;
        t.position = text_centre;
        t.height = 1.0f;
        list.add_text("3", t);
        // The same description is reused, so fields not set again carry over from the first text.
        t.position = figure_feet + vec3{0, 2.6f, 0};
        t.height = 0.8f;
        t.tint = {1, 0.85f, 0.1f, 1};
        list.add_text("!", t);
    }
}

}  // namespace qs::render::test
