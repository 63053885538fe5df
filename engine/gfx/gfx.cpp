#include "engine/gfx/gfx.h"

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
    particles_.reserve(static_cast<std::size_t>(std::max(8, static_cast<int>(rate * lifetime * 1.5f) + rate)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    emit_debt_ = 0;
    if (kind == ParticleKind::burst) emit(rate);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::emit(int n) {
    Random& r = world().random();
    Vec3 origin = object().position();
    for (int i = 0; i < n; ++i) {
        if (particles_.size() >= particles_.capacity()) break;  // never grow mid-effect
        Vec3 dir{r.range(-1.0f, 1.0f), r.range(0.2f, 1.0f), r.range(-1.0f, 1.0f)};
        if (kind == ParticleKind::bubbles || kind == ParticleKind::smoke || kind == ParticleKind::fire)
            dir = {dir.x * 0.3f, 1, dir.z * 0.3f};
        particles_.push_back({origin, dir.normalized() * speed * r.range(0.5f, 1.0f), 0, lifetime * r.range(0.6f, 1.0f)});
    }
}

void ParticleSystem::update() {
    float dt = static_cast<float>(world().delta_time());
    for (auto& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        if (kind == ParticleKind::burst || kind == ParticleKind::sparks) p.velocity.y -= 4.0f * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    elapsed_ += dt;
    if (kind != ParticleKind::burst) {
        emit_debt_ += static_cast<float>(rate) * dt;
        int n = static_cast<int>(emit_debt_);
        emit_debt_ -= static_cast<float>(n);
        emit(n);
    }
    if (elapsed_ >= duration) {
        if (loop) {
            elapsed_ = 0;
            if (kind == ParticleKind::burst) emit(rate);
        } else {
            playing_ = false;
        }
    }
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
