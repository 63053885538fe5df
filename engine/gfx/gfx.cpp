#include "engine/gfx/gfx.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace qs {

Material& MaterialLibrary::get(const std::string& name) {
    auto& slot = materials_[name];
    if (!slot) {
        slot = std::make_unique<Material>();
        slot->name = name;
    }
    return *slot;
}

const Material* MaterialLibrary::find(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

namespace {
struct LibrarySystem : WorldSystem {
    MaterialLibrary library;
};
}  // namespace

MaterialLibrary& MaterialLibrary::of(World& world) {
    if (auto* lib = world.service<MaterialLibrary>()) return *lib;
    auto& sys = world.add_system(std::make_unique<LibrarySystem>());
    world.set_service<MaterialLibrary>(&sys.library);
    return sys.library;
}

void MeshRenderer::fields(Fields& f) {
    f.enumeration("mesh", mesh, {"box", "sphere", "capsule", "cylinder", "cone", "plane"});
    f("size", size);
    f("offset", offset);
    f("material", material);
    f("color", color);
    f("own_color", own_color);
    f("cast_shadows", cast_shadows);
    // A colour given in data is the renderer's own.
    if (f.reading() && f.has("color") && !f.has("own_color")) own_color = true;
}

Color MeshRenderer::shown_color() const {
    if (own_color || material.name.empty()) return color;
    if (const Material* m = MaterialLibrary::of(world()).find(material.name)) return m->color;
    return color;
}

void FigureRenderer::fields(Fields& f) {
    f("body", body);
    f("head", head);
    f("marker", marker);
    f("height", height);
    f("radius", radius);
}

void LineRenderer::fields(Fields& f) {
    f("positions", positions);
    f("use_world_space", use_world_space);
    f("width", width);
    f("material", material);
    f("color", color);
    f("scroll_speed", scroll_speed);
    f("scroll", scroll);
}

void LineRenderer::update() {
    scroll += scroll_speed * static_cast<float>(world().delta_time());
    if (scroll > 1000) scroll -= 1000;
}

void ParticleSystem::fields(Fields& f) {
    f.enumeration("kind", kind, {"burst", "fire", "bubbles", "sparks", "smoke"});
    f("color", color);
    f("duration", duration);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("rate", rate);
    f("lifetime", lifetime);
    f("speed", speed);
    f("size", size);
}

void ParticleSystem::awake() {
    render::ParticleEffectDesc d = render::ParticleEffectDesc::preset(kind);
    d.start_tint = {color.r, color.g, color.b, color.a};
    d.end_tint = {color.r, color.g, color.b, 0};
    d.duration = duration > 0 ? duration : 0.01f;
    d.loop = loop;
    d.burst_count = rate;
    d.rate = static_cast<float>(rate);
    d.lifetime = lifetime > 0 ? lifetime : 0.01f;
    d.speed = speed;
    // The preset's shape of growth or shrinking, scaled to the size asked for.
    d.end_size = d.start_size > 0 ? size * d.end_size / d.start_size : size;
    d.start_size = size;
    d.max_particles = std::max(8, static_cast<int>(static_cast<float>(rate) * lifetime * 1.5f) + rate);
    // Drawn from the world's generator, so a run repeats with its seed.
    d.seed = world().random().next_u32() | 1u;
    effect_ = render::ParticleEffect(d);
    if (playOnAwake) Play();
}

void ParticleSystem::Play() { effect_.play(); }

void ParticleSystem::Stop() { effect_.stop(); }

void ParticleSystem::update() {
    Vec3 p = object().position();
    effect_.update(static_cast<float>(world().delta_time()), {p.x, p.y, p.z});
}

void TextMesh::fields(Fields& f) {
    f("text", text);
    f("color", color);
    f("characterSize", characterSize);
}

void RingRenderer::fields(Fields& f) {
    f("radius", radius);
    f("thickness", thickness);
    f("color", color);
}

void register_gfx_components() {
    auto& r = ComponentRegistry::get();
    r.add<MeshRenderer>();
    r.add<FigureRenderer>();
    r.add<LineRenderer>();
    r.add<ParticleSystem>();
    r.add<TextMesh>();
    r.add<RingRenderer>();
}

}  // namespace qs
