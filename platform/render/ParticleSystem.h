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
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SortingLayers.h"

namespace bs {

class ParticleSystem : public Behaviour<ParticleSystem> {
public:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1;
        int colorIndex = 0;  ///< entry of colorCycle it was given
        /// Where the particle's added velocity sits in the random range, per axis (0 to 1).
        Vector2 driftPick;
    };
    /// One particle that hit a collider: where, the surface normal there, its velocity.
    struct CollisionEvent {
        Vector2 intersection, normal, velocity;
        Ref<GameObject> other;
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
    /// Velocity added on top of each particle's own, in units/s: this constant, or with
    /// `velocityOverLifetimeRandom` a value per particle (and axis) between this and
    /// `velocityOverLifetimeMax`. Changing the range moves the living particles too.
    Vector2 velocityOverLifetime;
    Vector2 velocityOverLifetimeMax;
    bool velocityOverLifetimeRandom = false;
    /// Emission directions: `emitAngle` degrees (0 = right, 90 = up, turned with the object),
    /// spread evenly over `spreadDegrees` around it.
    float spreadDegrees = 360;
    float emitAngle = 90;
    /// Size factor and alpha at the end of a particle's life (both change linearly from 1).
    float sizeOverLifetimeEnd = 1;
    float fadeOut = 1;
    /// With `killOutside`, a particle that leaves the world box from `killMin` to `killMax`
    /// dies (weather drops that leave the screen cost nothing more).
    bool killOutside = false;
    Vector2 killMin, killMax;
    /// Turns each particle's picture so that its top points against its motion (rain streaks
    /// lean with the wind).
    bool alignToVelocity = false;
    /// Half size of the emission area (a point when zero).
    Vector2 emitBox;
    /// Layers particles collide with; a particle that crosses a collider there dies. After each
    /// step the components on this object get onParticleCollision once per object hit (the
    /// step's events are then in getCollisionEvents), and `onCollision` gets each point.
    /// 0 turns collisions off.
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
    /// The collision events of the last step with `other`, into a list the caller keeps
    /// (cleared first); returns how many.
    int getCollisionEvents(const GameObject& other, std::vector<CollisionEvent>& out) const;
    /// The added velocity of a particle now.
    Vector2 driftOf(const Particle& p) const;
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

    /// `lo` and `hi`: the corners of the box around every particle's move in this step.
    void collide(PhysicsWorld& world, Vector2 lo, Vector2 hi);
    void deliverCollisions();

    std::vector<Particle> m_particles;
    std::vector<CollisionEvent> m_events;
    // Scratch lists kept between steps, so collisions allocate nothing once warmed up.
    std::vector<Vector2> m_from;
    std::vector<PhysicsWorld::AreaHit> m_candidates;
    std::vector<RaycastHit2D> m_cast;
    std::vector<GameObject*> m_hitObjects;
    bool m_emitting = false;
    bool m_played = false;
    float m_time = 0;
    float m_emitDebt = 0;
    int m_nextColor = 0;
};

}  // namespace bs
