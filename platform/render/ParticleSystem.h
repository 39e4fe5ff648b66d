#pragma once
/// A small CPU particle system drawn with one picture. Particles live in world space: they are
/// emitted at the object (inside `emitBox`, which turns with it) and then move on their own.
/// Emission runs for `duration` seconds (again and again with `loop`); all randomness comes from
/// Random, so a run with the same seed looks the same.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/SortingLayers.h"

namespace bs {

class ParticleSystem : public Behaviour<ParticleSystem> {
public:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1;
        int colorIndex = 0;  ///< entry of colorCycle it was given
    };

    std::string sprite;
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    Color startColor = Color::white();
    /// When not empty, particles take these colours in turn instead of startColor.
    std::vector<Color> colorCycle;
    /// Gravity factor: 1 pulls particles down at 9.81 units/s².
    float gravity = 0;
    /// Particles per second while playing.
    float emissionRate = 10;
    int maxParticles = 500;
    /// Velocity added on top of each particle's own, in units/s.
    Vector2 velocityOverLifetime;
    /// Emission directions: `emitAngle` degrees (0 = right, 90 = up, turned with the object),
    /// spread evenly over `spreadDegrees` around it.
    float spreadDegrees = 360;
    float emitAngle = 90;
    /// Size factor and alpha at the end of a particle's life (both change linearly from 1).
    float sizeOverLifetimeEnd = 1;
    float fadeOut = 1;
    /// Half size of the emission area (a point when zero).
    Vector2 emitBox;
    /// Layers particles collide with; a particle that touches a collider there dies and
    /// `onCollision` gets the point and the collider's object. 0 turns collisions off.
    uint32_t collisionMask = 0;
    std::function<void(Vector2 point, GameObject& other)> onCollision;
    int sortingLayer = SortingLayers::kEffects;
    int sortingOrder = 0;

    void awake() override;
    void update() override;

    /// Starts emitting from the beginning of the duration.
    void play();
    /// Stops emitting; living particles go on until they die.
    void stop();
    /// Removes every living particle.
    void clear();
    /// Emits `n` particles now, playing or not (up to maxParticles).
    void emit(int n);
    /// Advances the system by `seconds` in fixed small steps (at most a minute), as if that much
    /// time had passed: used to start an effect already under way.
    void simulate(float seconds);
    /// Emitting, or particles still alive.
    bool isPlaying() const { return m_emitting || !m_particles.empty(); }
    bool isEmitting() const { return m_emitting; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }

    /// Drawn size and colour of a particle at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

private:
    void advance(float dt);
    void spawnOne();

    std::vector<Particle> m_particles;
    bool m_emitting = false;
    bool m_played = false;
    float m_time = 0;
    float m_emitDebt = 0;
    int m_nextColor = 0;
};

}  // namespace bs
