/*
 * Simulates one effect's particles on the CPU. update ages and moves the living ones, then, while
 * playing, emits new ones: a burst in one go when burst_due_ is set, the other kinds at a steady
 * rate. append_to turns the living particles into draws. A new effect is not playing, so play has
 * to be called before update emits anything.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>

namespace qs::render {

ParticleEffectDesc ParticleEffectDesc::preset(ParticleKind kind) {
    // Fields a case leaves out keep the struct's defaults, so fire and sparks stay additive. Rate
    // times lifetime estimates how many live at once: fire has about 60 * 0.6 = 36, well under the
    // default limit of 256.
    ParticleEffectDesc d;
    d.kind = kind;
    switch (kind) {
        case ParticleKind::burst:
            d.start_tint = {1, 0.85f, 0.4f, 1};
            d.end_tint = {0.9f, 0.3f, 0.05f, 0};
            d.burst_count = 48;
            d.lifetime = 0.7f;
            d.speed = 4;
            d.spread = 1;
            d.gravity = 3;
            d.drag = 1.5f;
            d.start_size = 0.35f;
            d.end_size = 0.1f;
            d.blend = BlendMode::alpha;  // stays orange on a light floor
            break;
        case ParticleKind::fire:
            d.start_tint = {1, 0.8f, 0.25f, 0.9f};
            d.end_tint = {0.8f, 0.1f, 0.02f, 0};
            d.loop = true;
            d.rate = 60;
            d.lifetime = 0.6f;
            d.speed = 1.6f;
            d.spread = 0.25f;
            d.gravity = -1.5f;
            d.start_size = 0.45f;
            d.end_size = 0.1f;
            d.emit_radius = 0.2f;
            break;
        case ParticleKind::bubbles:
            d.start_tint = {0.75f, 0.9f, 1, 0.9f};
            d.end_tint = {0.75f, 0.9f, 1, 0.3f};
            d.loop = true;
            d.rate = 12;
            d.lifetime = 1.6f;
            d.speed = 0.6f;
            d.spread = 0.15f;
            d.gravity = -0.4f;
            d.wobble = 0.35f;
            d.start_size = 0.12f;
            d.end_size = 0.22f;
            d.emit_radius = 0.3f;
            d.blend = BlendMode::alpha;
            d.texture = texture_id(TextureKind::bubble);
            break;
        case ParticleKind::sparks:
            d.start_tint = {1, 0.95f, 0.6f, 1};
            d.end_tint = {1, 0.4f, 0.1f, 0};
            d.loop = true;
            d.rate = 50;
            d.lifetime = 0.35f;
            d.speed = 5;
            d.spread = 0.9f;
            d.gravity = 9.8f;
            d.start_size = 0.09f;
            d.end_size = 0.03f;
            d.emit_radius = 0.02f;
            break;
        case ParticleKind::smoke:
            d.start_tint = {0.45f, 0.45f, 0.45f, 0.6f};
            d.end_tint = {0.6f, 0.6f, 0.6f, 0};
            d.loop = true;
            d.rate = 10;
            d.lifetime = 2.5f;
            d.speed = 0.5f;
            d.spread = 0.3f;
            d.gravity = -0.2f;
            d.drag = 0.3f;
            d.start_size = 0.4f;
            d.end_size = 1.3f;
            d.emit_radius = 0.25f;
            d.blend = BlendMode::alpha;
            break;
    }
    return d;
}

// A zero seed becomes 1 because xorshift can't leave zero and would return 0 forever.
ParticleEffect::ParticleEffect(const ParticleEffectDesc& desc) : desc_(desc), rng_(desc.seed ? desc.seed : 1) {
    desc_.max_particles = std::clamp(desc_.max_particles, 1, kMostParticles);
    particles_.reserve(static_cast<std::size_t>(desc_.max_particles));
}

float ParticleEffect::random01() {
    // xorshift32: each effect carries its own, so effects stay repeatable under a seed.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays in [0, 1) and can't round up to 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

// Living particles are kept, so a replay overlaps what is left of the last one.
void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0;
    emit_debt_ = 0;
    burst_due_ = desc_.kind == ParticleKind::burst;
}

void ParticleEffect::stop() {
    playing_ = false;
    burst_due_ = false;
}

void ParticleEffect::clear() {
    stop();
    particles_.clear();
}

void ParticleEffect::emit(int count, vec3 origin) {
    // Stopping at capacity keeps push_back from allocating.
    for (int i = 0; i < count && particles_.size() < particles_.capacity(); ++i) {
        // Uniform on the sphere, then bent towards straight up by (1 - spread).
        float z = random01() * 2 - 1, a = random01() * 2 * pi;
        float s = std::sqrt(std::max(0.0f, 1 - z * z));
        vec3 any{s * std::cos(a), z, s * std::sin(a)};
        // The continuous kinds fold the lower half of the sphere upwards, so just bursts can start
        // downwards.
        if (desc_.kind != ParticleKind::burst) any.y = std::fabs(any.y);
        vec3 dir = normalize(lerp(vec3{0, 1, 0}, any, desc_.spread));
        // With spread 0.5 a straight-down direction blends to zero, which normalize leaves at
        // zero; such a particle goes straight up.
        if (dot(dir, dir) < 0.5f) dir = {0, 1, 0};
        // The square root spreads starting points evenly over the disc; without it they would
        // crowd the centre.
        float r = desc_.emit_radius * std::sqrt(random01()), b = random01() * 2 * pi;
        Particle p;
        p.position = origin + vec3{r * std::cos(b), 0, r * std::sin(b)};
        p.velocity = dir * (desc_.speed * (0.6f + 0.4f * random01()));
        // The floor matters because append_to divides by life. A lifetime of 0.8 with jitter 0.25
        // gives 0.6 to 0.8.
        p.life = std::max(1e-3f, desc_.lifetime * (1 - desc_.lifetime_jitter * random01()));
        p.phase = random01() * 2 * pi;
        particles_.push_back(p);
    }
}

void ParticleEffect::update(float dt, vec3 origin) {
    if (dt < 0) dt = 0;
    // Age and move the living; swap-remove the dead (order does not matter to drawing).
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle now sits at index i, so i does not advance; otherwise that one
            // would miss this update.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= desc_.gravity * dt;
        // The clamp keeps a long step from reversing the motion: drag 1.5 over 1 s would give a
        // factor of -0.5.
        p.velocity = p.velocity * std::max(0.0f, 1 - desc_.drag * dt);
        vec3 sway{desc_.wobble * std::cos(p.phase + p.age * 5), 0, desc_.wobble * std::sin(p.phase + p.age * 4)};
        p.position += (p.velocity + sway) * dt;
        ++i;
    }
    if (!playing_) return;
    if (desc_.kind == ParticleKind::burst) {
        if (burst_due_) {
            emit(desc_.burst_count, origin);
            burst_due_ = false;
        }
        elapsed_ += dt;
        if (elapsed_ >= desc_.duration) {
            if (desc_.loop) {
                // Keeping the overshoot holds the period steady; the next burst goes out on the
                // following update.
                elapsed_ = std::fmod(elapsed_, desc_.duration);
                burst_due_ = true;
            } else {
                playing_ = false;
            }
        }
        return;
    }
    // A one-shot play emits just for the time it has left: with duration 1, elapsed 0.9 and dt
    // 0.5, 0.1 s counts.
    float active = desc_.loop ? dt : std::max(0.0f, std::min(dt, desc_.duration - elapsed_));
    elapsed_ += dt;
    // Never more than the buffer takes: a rate in the billions stays a count an int holds.
    emit_debt_ = std::min(emit_debt_ + active * desc_.rate, static_cast<float>(desc_.max_particles));
    // Whole particles go out and the fraction waits: rate 12 at dt 0.05 adds 0.6 each time, so
    // updates emit 0, 1, 0, 1. The debt is paid even if emit drops some, so a full buffer builds
    // no backlog.
    int n = static_cast<int>(emit_debt_);
    emit_debt_ -= static_cast<float>(n);
    emit(n, origin);
    if (!desc_.loop && elapsed_ >= desc_.duration) playing_ = false;
}

void ParticleEffect::append_to(DrawList& list) const {
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        ParticleDraw d;
        d.position = p.position;
        d.size = desc_.start_size + (desc_.end_size - desc_.start_size) * t;
        d.tint = lerp(desc_.start_tint, desc_.end_tint, t);
        d.texture = desc_.texture;
        d.blend = desc_.blend;
        list.add_particle(d);
    }
}

}  // namespace qs::render
