#pragma once
// A simple CPU particle system for the effects the levels show: bursts (bombs, pickups),
// fire (dragons, burning), bubbles (water tubes), sparks (lasers hitting things) and
// smoke. Particles live in world space once emitted, so a moving emitter leaves a trail.
// Storage is reserved up front: updating never allocates.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace qs::render {

enum class ParticleKind : std::uint8_t { burst, fire, bubbles, sparks, smoke };

/// The most particles one effect keeps alive: past this an effect is a fog, and its
/// buffer would be sized by whatever a data file asked for.
inline constexpr int kMostParticles = 4096;

struct ParticleEffectDesc {
    ParticleKind kind = ParticleKind::burst;
    colour start_tint{1, 0.75f, 0.25f, 1};
    colour end_tint{1, 0.25f, 0.05f, 0};
    float duration = 1;         ///< How long one play emits. [Unit: s] [Limit: > 0]
    bool loop = false;          ///< Keep emitting until stopped.
    int burst_count = 40;       ///< What a burst emits at once (bursts only).
    float rate = 40;            ///< Emission of the continuous kinds. [Unit: particles/s]
    float lifetime = 0.8f;      ///< Of one particle. [Unit: s] [Limit: > 0]
    float lifetime_jitter = 0.25f; ///< Fraction by which lifetimes vary. [Limit: 0..1]
    float speed = 2;            ///< Initial speed. [Unit: m/s]
    float spread = 1;           ///< 0: straight up, 1: any direction. [Limit: 0..1]
    float gravity = 0;          ///< Pull downwards; negative floats up. [Unit: m/s^2]
    float drag = 0;             ///< Fraction of velocity lost per second. [Limit: >= 0]
    float wobble = 0;           ///< Sideways sway amplitude. [Unit: m/s]
    float start_size = 0.2f;    ///< [Unit: m]
    float end_size = 0.05f;     ///< [Unit: m]
    float emit_radius = 0.1f;   ///< Particles start within this distance of the origin. [Unit: m]
    int max_particles = 256;    ///< Older particles win: new ones are dropped when full. [Limit: 1..kMostParticles]
    BlendMode blend = BlendMode::additive;
    TextureId texture = texture_id(TextureKind::soft_dot);
    std::uint32_t seed = 1;

    // Settings that look like the named effect; callers tint and size from there.
    static ParticleEffectDesc preset(ParticleKind kind);
};

struct Particle {
    vec3 position;
    vec3 velocity;
    float age = 0;
    float life = 1;
    float phase = 0;  ///< for wobble
};

class ParticleEffect {
public:
    explicit ParticleEffect(const ParticleEffectDesc& desc = {});

    void play();   // restarts the emission clock; a burst emits on the next update
    void stop();   // stops emitting; living particles play out
    void clear();  // stops and removes every particle
    bool playing() const { return playing_; }
    bool alive() const { return playing_ || !particles_.empty(); }

    // Advances by dt seconds, emitting at origin (world space).
    void update(float dt, vec3 origin);
    void append_to(DrawList& list) const;

    std::span<const Particle> particles() const { return particles_; }
    const ParticleEffectDesc& desc() const { return desc_; }

private:
    void emit(int count, vec3 origin);
    float random01();

    ParticleEffectDesc desc_;
    std::vector<Particle> particles_;
    std::uint32_t rng_;
    float elapsed_ = 0;
    float emit_debt_ = 0;
    bool playing_ = false;
    bool burst_due_ = false;
};

}  // namespace qs::render
