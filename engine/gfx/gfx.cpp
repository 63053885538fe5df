/*
 * Turns components into DrawList entries: meshes, figures, beams, particles, text and rings. The
 * draw system calls draw(), which reads what awake(), update() or late_update() prepared: the
 * particle effect, a line's scroll, a figure's pose. fields() gives limits for values from data,
 * but code can set the members directly, so some are clamped again where they are used. Mesh,
 * figure and line renderers look up their material by name in the world's MaterialLibrary at each
 * draw, so a change to a material shows the next time they draw.
 */
#include "engine/gfx/gfx.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/gfx/figure_skin.h"
#include "engine/gfx/to_render.h"
#include "engine/physics/physics_components.h"
#include "engine/render/figure.h"

namespace qs {

Material& MaterialLibrary::get(const std::string& name) {
    // operator[] adds an empty slot for a new name, filled below. Materials sit behind unique_ptr,
    // so a reference handed out stays valid when the map grows.
    auto& slot = materials_[name];
    if (!slot) {
        slot = std::make_unique<Material>();
        slot->name = name;
    }
    return *slot;
}

// Never adds a material, so drawing with an unknown name leaves the library as it was and the
// caller falls back to its own values.
const Material* MaterialLibrary::find(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

namespace {
struct LibrarySystem : WorldSystem {
    MaterialLibrary library;
};

render::MeshShape shape_of(MeshShape s) {
    switch (s) {
        case MeshShape::box: return render::MeshShape::box;
        case MeshShape::sphere: return render::MeshShape::sphere;
        case MeshShape::capsule: return render::MeshShape::capsule;
        case MeshShape::cylinder: return render::MeshShape::cylinder;
        case MeshShape::cone: return render::MeshShape::cone;
        case MeshShape::plane: return render::MeshShape::plane;
    }
    return render::MeshShape::box;
}

}  // namespace

namespace {
[[maybe_unused]] const bool materials_installed = World::register_system(SystemOrder::drawing, [](World& world) {
    auto sys = std::make_unique<LibrarySystem>();
    // The service points into the system object. Moving the unique_ptr on the next line does not
    // move that object, so the pointer stays good for as long as the system lives.
    world.set_service<MaterialLibrary>(&sys->library);
    return std::unique_ptr<WorldSystem>(std::move(sys));
});
}  // namespace

MaterialLibrary& MaterialLibrary::of(World& world) { return *world.service<MaterialLibrary>(); }

// ---------------------------------------------------------------- MeshRenderer

bool FieldTraits<MaterialRef>::read(const Value& v, MaterialRef& out, Fields& f) {
    // Anything but a record is read as a plain name; it defines nothing, and the material need not
    // exist yet.
    if (v.kind != Value::Kind::record) return FieldTraits<std::string>::read(v, out.name, f);
    struct Definition {
        std::string name;
        Color color{1, 1, 1, 1};
        std::string texture;
        void fields(Fields& g) {
            QS_SETTING(g, name);
            QS_SETTING(g, color);
            QS_SETTING(g, texture);
        }
    } d;
    if (!FieldTraits<Definition>::read(v, d, f)) return false;
    if (d.name.empty()) {
        f.error(v, "a material record needs a name");
        return false;
    }
    out.name = d.name;
    // Without a world, as when data is read outside one, only the name is kept and no material is
    // defined.
    if (World* w = f.context().world) {
        Material& m = MaterialLibrary::of(*w).get(d.name);
        // Both values are overwritten, also with the defaults of Definition: a record with only a
        // name turns an existing material white and clears its texture. Of two records with one
        // name, the later read wins.
        m.color = d.color;
        m.texture = d.texture;
    }
    return true;
}

void MeshRenderer::fields(Fields& f) {
    QS_ENUM(f, mesh, {"box", "sphere", "capsule", "cylinder", "cone", "plane"});
    QS_SETTING(f, size, .unit = "m");
    QS_SETTING(f, offset, .unit = "m");
    QS_SETTING(f, material);
    QS_SETTING(f, color);
    QS_SETTING(f, own_color);
    QS_SETTING(f, cast_shadows);
    QS_SETTING(f, see_through);
    QS_SETTING(f, focus);
    QS_SETTING(f, unlit);
    QS_ENUM(f, pattern, {"none", "stripes", "grid", "checker"});
    QS_SETTING(f, pattern_repeats, .min = 0.01, .max = 100);
    // A colour given in data is the renderer's own.
    if (f.reading() && f.has("color") && !f.has("own_color")) own_color = true;
}

Color MeshRenderer::shown_color() const {
    // The own colour wins when own_color is set or no material is named. Otherwise the material's
    // colour is shown, and the own colour again when the library has no material of that name.
    if (own_color || material.name.empty()) return color;
    if (const Material* m = MaterialLibrary::of(world()).find(material.name)) return m->color;
    return color;
}

void MeshRenderer::draw(render::DrawList& list) const {
    const GameObject& o = object();
    Vec3 s = scale(size, o.lossy_scale());
    // A capsule mesh is 1 wide and 2 tall: halve the height to size it in metres.
    if (mesh == MeshShape::capsule) s.y *= 0.5f;
    render::Material mat;
    mat.tint = gfx::to_render(shown_color());
    mat.cast_shadows = cast_shadows;
    mat.see_through = see_through;
    mat.unlit = unlit;
    if (pattern != Pattern::none) {
        static constexpr render::TextureKind kinds[] = {render::TextureKind::none, render::TextureKind::stripes,
                                                        render::TextureKind::grid, render::TextureKind::checker};
        // The table is indexed by Pattern, so its order must follow that enum: none, stripes,
        // grid, checker.
        mat.texture = render::texture_id(kinds[static_cast<int>(pattern)]);
        mat.texture_scale = {pattern_repeats, pattern_repeats};
    }
    const render::vec3 centre = gfx::to_render(o.transform_point(offset));
    const render::quat turn = gfx::to_render(o.rotation());
    list.add_mesh(shape_of(mesh), centre, turn, gfx::to_render(s), mat);
    if (!focus) return;
    // The middle and the corners of its top, a little in from the edges: a pad or a
    // floor cell is in view when those are. The centre too, for a part turned on its
    // side (a roller's drum), whose "top" is an end buried in the wall it runs into.
    const render::vec3 half{s.x * 0.5f, s.y * 0.5f, s.z * 0.5f};
    list.add_focus(centre);
    list.add_focus(centre + turn * render::vec3{0, half.y, 0});
    // The offsets are shares of the half extents: a box 2 m wide has half.x = 1, so its points lie
    // 0.7 m either side of the middle. They are turned with the mesh. With the two points above,
    // that makes six.
    for (float x : {-0.7f, 0.7f})
        for (float z : {-0.7f, 0.7f}) list.add_focus(centre + turn * render::vec3{half.x * x, half.y, half.z * z});
}

// ---------------------------------------------------------------- FigureRenderer

void FigureRenderer::fields(Fields& f) {
    QS_SETTING(f, body);
    QS_SETTING(f, head);
    QS_SETTING(f, marker);
    QS_SETTING(f, height, .min = 0, .unit = "m");
    QS_SETTING(f, radius, .min = 0, .unit = "m");
    // The upper limit is worked out when fields() runs, so the looks must be installed by then.
    // With none installed it is -1, which leaves -1 as the only value in range.
    QS_SETTING(f, skin, .min = -1, .max = static_cast<double>(figure_skin_count() - 1));
    QS_SETTING(f, material);
    QS_SETTING(f, keep_visible);
    QS_SETTING(f, pose_from_animator);
    QS_SETTING(f, dead_state);
    QS_SETTING(f, walk_state);
    QS_SETTING(f, run_state);
    QS_SETTING(f, sleep_state);
    QS_SETTING(f, attack_state);
    QS_ENUM(f, accessory, {"none", "cap", "crest", "backpack", "horns", "halo"});
    QS_SETTING(f, accessory_color);
    QS_STATE(f, topple);
    QS_STATE(f, lift);
    QS_STATE(f, lean);
    QS_STATE(f, side);
}

void FigureRenderer::pose_from(const Animator& anim) {
    const std::string& state = anim.current_state();
    // The pose is rebuilt from zero at each call, so nothing of the last state lingers, and a
    // state that matches none of the names below stands upright.
    topple = 0;
    lift = 0;
    lean = 0;
    side = 0;
    // It topples over as the death clip plays, and bobs a little while walking or running;
    // a runner leans into its stride, a sleeper lies on its side, an attacker lunges.
    if (state == dead_state) {
        // Fully down at half the clip: a normalized time of 0.25 gives 0.5, and from 0.5 on it
        // stays at 1.
        topple = std::min(1.0f, anim.normalized_time() * 2.0f);
    } else if (state == walk_state || state == run_state) {
        // Two full waves a cycle, and fabs below folds them into four rises, so the lift never
        // goes under the floor. The peak is 0.03 m walking and 0.06 m running.
        float bob = std::sin(anim.cycle_fraction() * 2 * kPi * 2) * (state == run_state ? 0.06f : 0.03f);
        lift = std::fabs(bob);
        if (state == run_state) lean = 14;
    } else if (!sleep_state.empty() && state == sleep_state) {
        side = 1;
        // One breath a cycle, between 0 and 0.06 m.
        lift = 0.03f * (1 + std::sin(anim.cycle_fraction() * 2 * kPi));  // breathing
    } else if (!attack_state.empty() && state == attack_state) {
        // Swings from 10 degrees to 35 at mid-cycle and back to 10, so the loop joins without a
        // jump.
        lean = 10 + 25 * std::fabs(std::sin(anim.cycle_fraction() * kPi));
    }
}

void FigureRenderer::late_update() {
    if (!pose_from_animator) return;
    // The lookup is made once, also when it finds nothing: an Animator added later is not noticed.
    // Without one, the pose fields keep the values that data or code gave them.
    if (!animator_found_) {
        animator_ = object().get_component<Animator>();
        animator_found_ = true;
    }
    if (const Animator* anim = animator_.get()) pose_from(*anim);
}

void FigureRenderer::draw(render::DrawList& list) const {
    const GameObject& o = object();
    render::FigureDesc d;
    d.height = height;
    d.radius = radius;
    d.body = gfx::to_render(body);
    d.head = gfx::to_render(head);
    d.marker = gfx::to_render(marker);
    // The cast below needs both enums in the same order. This compares the last entry, so keep the
    // ones between in step by hand when adding an accessory.
    static_assert(static_cast<int>(Accessory::halo) == static_cast<int>(render::FigureAccessory::halo));
    d.accessory = static_cast<render::FigureAccessory>(accessory);
    d.accessory_colour = gfx::to_render(accessory_color);
    d.keep_visible = keep_visible;
    // Applied after the component's own values, because a look replaces the colours and accessory
    // but scales the radius and height already set. The material's texture comes after it and so
    // replaces the look's pattern.
    if (const FigureSkin* look = figure_skin(skin)) look->apply(d);
    if (!material.name.empty())
        if (const Material* m = MaterialLibrary::of(world()).find(material.name))
            if (auto kind = render::texture_kind_from_name(m->texture)) d.pattern = render::texture_id(*kind);
    float t = std::clamp(topple, 0.0f, 1.0f);
    float lying = std::clamp(side, 0.0f, 1.0f);
    d.position = gfx::to_render(o.position());
    // Going down raises the figure by up to its radius, so that a lying body rests on the floor
    // instead of half in it. The look's girth is already in d.radius: 0.3 at topple 0.5 adds 0.15
    // m.
    d.position.y += d.radius * std::max(t, lying) + lift;
    const bool posed = t > 0 || lying > 0 || lean != 0;
    // The pose is multiplied on the right, so it tips about the object's own axes whichever way it
    // faces. Topple turns it back by up to 90 degrees, lean turns it forward about the same axis,
    // and side rolls it.
    d.rotation = gfx::to_render(posed ? o.rotation() * Quat::euler(-90.0f * t + lean, 0, 90.0f * lying) : o.rotation());
    render::append_figure(list, d);
}

// ---------------------------------------------------------------- LineRenderer

void LineRenderer::fields(Fields& f) {
    QS_SETTING(f, positions, .unit = "m");
    QS_SETTING(f, use_world_space);
    QS_SETTING(f, width, .min = 0, .unit = "m");
    QS_SETTING(f, material);
    QS_SETTING(f, color);
    QS_SETTING(f, texture);
    QS_SETTING(f, repeat_length, .min = 0.001, .unit = "m");
    QS_SETTING(f, scroll_speed);
    QS_SETTING(f, glow);
    QS_SETTING(f, focus);
    QS_STATE(f, scroll);
}

void LineRenderer::update() {
    scroll += scroll_speed * static_cast<float>(world().delta_time());
    // Keeps the offset small, so that a float still resolves fine steps after a long run. A whole
    // number of repeats is dropped: 1000.5 becomes 0.5, the same place in a repeating texture.
    if (scroll > 1000) scroll -= 1000;
    if (scroll < -1000) scroll += 1000;
}

void LineRenderer::draw(render::DrawList& list) const {
    const GameObject& o = object();
    Color tint = color;
    const Material* shared = material.name.empty() ? nullptr : MaterialLibrary::of(world()).find(material.name);
    // A material that is found replaces the line's colour outright; LineRenderer has no own_color
    // to override it. An unknown name leaves the line's own colour, scroll and repeat length.
    if (shared) tint = shared->color;
    render::TextureId tex = texture_id(render::TextureKind::white);
    // An empty, unknown or "none" texture keeps plain white, so the beam shows its tint alone.
    if (auto kind = render::texture_kind_from_name(texture); kind && *kind != render::TextureKind::none) tex = texture_id(*kind);
    // One beam for each pair of neighbours: three points give two beams, and fewer than two draw
    // nothing.
    for (std::size_t i = 1; i < positions.size(); ++i) {
        render::BeamDraw b;
        b.from = gfx::to_render(use_world_space ? positions[i - 1] : o.transform_point(positions[i - 1]));
        b.to = gfx::to_render(use_world_space ? positions[i] : o.transform_point(positions[i]));
        b.width = width;
        b.tint = gfx::to_render(tint);
        b.texture = tex;
        b.scroll = scroll;
        b.repeat_length = repeat_length;
        if (shared) {
            // A shared material scrolls and tiles every line that shows it, over its whole length.
            b.scroll = shared->scroll;
            // Tiling counts repeats over this one segment: 6 m with tiling 3 gives a repeat every
            // 2 m. The two floors keep a zero tiling or a segment of no length from giving a
            // division by zero or a zero repeat.
            b.repeat_length = std::max(distance(Vec3{b.from.x, b.from.y, b.from.z}, Vec3{b.to.x, b.to.y, b.to.z}) /
                                           std::max(shared->tiling, 1e-3f),
                                       1e-3f);
        }
        b.blend = glow ? render::BlendMode::additive : render::BlendMode::alpha;
        list.add_beam(b);
        if (focus) {
            // Each segment adds its start and middle, and the last end follows after the loop, so
            // a joint is not added twice. Three points give five focus points.
            list.add_focus(b.from);
            list.add_focus((b.from + b.to) * 0.5f);
        }
    }
    if (focus && positions.size() > 1)
        list.add_focus(gfx::to_render(use_world_space ? positions.back() : o.transform_point(positions.back())));
}

// ---------------------------------------------------------------- ParticleSystem

void ParticleSystem::fields(Fields& f) {
    QS_ENUM(f, kind, {"burst", "fire", "bubbles", "sparks", "smoke"});
    QS_SETTING(f, color);
    QS_SETTING(f, duration, .min = 0, .unit = "s");
    QS_SETTING(f, loop);
    QS_SETTING(f, playOnAwake);
    QS_SETTING(f, rate, .min = 0, .max = kMostRate, .unit = "particles/s");
    QS_SETTING(f, lifetime, .min = 0, .max = kMostLifetime, .unit = "s");
    QS_SETTING(f, speed, .unit = "m/s");
    QS_SETTING(f, size, .min = 0, .unit = "m");
}

// The settings are read into the effect here. Changing a field such as color or rate afterwards
// does not reach a running effect, since update() and draw() use only effect_.
void ParticleSystem::awake() {
    render::ParticleEffectDesc d = render::ParticleEffectDesc::preset(kind);
    d.start_tint = {color.r, color.g, color.b, color.a};
    d.end_tint = {color.r, color.g, color.b, 0};
    // A zero or negative duration becomes 0.01 s, and lifetime is treated the same way below.
    d.duration = duration > 0 ? duration : 0.01f;
    d.loop = loop;
    d.burst_count = rate;
    d.rate = static_cast<float>(rate);
    d.lifetime = lifetime > 0 ? lifetime : 0.01f;
    d.speed = speed;
    // The preset's shape of growth or shrinking, scaled to the size asked for.
    d.end_size = d.start_size > 0 ? size * d.end_size / d.start_size : size;
    // Set last, because the line above still needs the preset's start_size. A preset going from
    // 0.2 to 0.1 with size 0.4 ends at 0.2.
    d.start_size = size;
    // Reckoned in double and capped: from a copy or code, rate and lifetime need not have
    // passed the ranges above.
    const double wanted = static_cast<double>(rate) * static_cast<double>(lifetime) * 1.5 + rate;
    // Room for the particles alive at once, half as many again, and one burst: rate 40 and
    // lifetime 0.8 give 40 * 0.8 * 1.5 + 40 = 88. Clamping before the cast keeps a huge value from
    // overflowing int.
    d.max_particles = static_cast<int>(std::clamp(wanted, 8.0, static_cast<double>(render::kMostParticles)));
    // Drawn from the world's generator, so a run repeats with its seed.
    d.seed = world().random().next_u32() | 1u;
    effect_ = render::ParticleEffect(d);
    if (playOnAwake) Play();
}

void ParticleSystem::Play() { effect_.play(); }

void ParticleSystem::Stop() { effect_.stop(); }

void ParticleSystem::update() {
    Vec3 p = object().position();
    // The position is passed at each update, so the effect is told where a moving object is now.
    effect_.update(static_cast<float>(world().delta_time()), {p.x, p.y, p.z});
}

void ParticleSystem::draw(render::DrawList& list) const { effect_.append_to(list); }

// ---------------------------------------------------------------- TextMesh

void TextMesh::fields(Fields& f) {
    QS_SETTING(f, text);
    QS_SETTING(f, color);
    QS_SETTING(f, characterSize, .min = 0, .unit = "m");
    QS_SETTING(f, offset, .unit = "m");
    QS_SETTING(f, billboard);
}

void TextMesh::draw(render::DrawList& list) const {
    if (text.empty()) return;
    render::TextDraw d;
    // The offset is added without the object's rotation or scale, so text placed above a turning
    // object stays above it.
    d.position = gfx::to_render(object().position() + offset);
    d.height = characterSize;
    d.tint = gfx::to_render(color);
    d.billboard = billboard;
    d.rotation = gfx::to_render(object().rotation());
    list.add_text(text, d);
}

// ---------------------------------------------------------------- RingRenderer

void RingRenderer::fields(Fields& f) {
    QS_SETTING(f, radius, .min = 0, .unit = "m");
    QS_SETTING(f, thickness, .min = 0, .unit = "m");
    QS_SETTING(f, color);
    QS_SETTING(f, min_width, .min = 0, .unit = "dp");
    QS_SETTING(f, fill, .min = 0, .max = 1);
}

void RingRenderer::draw(render::DrawList& list) const {
    const GameObject& o = object();
    render::RingDraw d;
    Vec3 at = o.position();
    // Takes only x and z from the object: the ring lies just above y = 0 whatever height the
    // object is at.
    d.centre = {at.x, 0.02f, at.z};
    d.radius = radius;
    // A ring beside a sphere volume shows the volume as it is now (the player's
    // detection sphere grows when running and shrinks when creeping).
    if (!sphere_found_) {
        // Looked up once and remembered, also when there is none; the members are mutable because
        // draw() is const.
        sphere_ = o.get_component<SphereCollider>();
        sphere_found_ = true;
    }
    if (const SphereCollider* sphere = sphere_.get()) {
        // A disabled sphere hides the ring altogether, while an object without a sphere uses the
        // radius field.
        if (!sphere->enabled()) return;
        Vec3 sc = o.lossy_scale();
        // The largest scale of the three axes counts, without its sign: radius 2 at scale (1, -3,
        // 0.5) gives 6.
        d.radius = sphere->radius * std::max(std::fabs(sc.x), std::max(std::fabs(sc.y), std::fabs(sc.z)));
    }
    d.thickness = thickness;
    d.tint = gfx::to_render(color);
    d.min_width_dp = min_width;
    d.fill = fill;
    list.add_ring(d);
}


QS_REGISTER_COMPONENT(MeshRenderer)
QS_REGISTER_COMPONENT(FigureRenderer)
QS_REGISTER_COMPONENT(LineRenderer)
QS_REGISTER_COMPONENT(ParticleSystem)
QS_REGISTER_COMPONENT(TextMesh)
QS_REGISTER_COMPONENT(RingRenderer)

}  // namespace qs
