/*
 * Keeps a list of particles and steps them on the CPU, in advance(), which both the frame update
 * and simulate() go through. A step ages and moves the living particles, packs the survivors to
 * the front, casts their moves against colliders, emits new particles and last of all reports the
 * hits, so a particle born in one step is first moved and tested in the next. Between the move and
 * the collision pass m_from runs parallel to m_particles, so neither may be reordered alone. Many
 * tunable floats pass through finiteOr() where they are used, which keeps a NaN or infinity out of
 * the stored particles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace bs {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kSimulateStep = 1.0f / 30.0f;
// With steps of 1/30 s this bounds one simulate() call to about 1800 steps.
constexpr float kMaxSimulate = 60.0f;
// Holds whatever maxParticles says, and also bounds the float-to-int conversion of the emission
// debt in advance().
constexpr int kParticleCap = 100000;

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

// A system already started by simulate() or play() is left alone, since a second play() would
// reset its place in the duration and restart one that was stopped.
void ParticleSystem::awake() {
    if (playOnAwake && !m_played)
        play();
}

void ParticleSystem::update() { advance(Time::deltaTime()); }

// Resets only the emission clock and debt: living particles and the place in the colour cycle
// carry on.
void ParticleSystem::play() {
    m_played = true;
    m_emitting = true;
    m_time = 0;
    m_emitDebt = 0;
}

void ParticleSystem::stop() { m_emitting = false; }

void ParticleSystem::clear() { m_particles.clear(); }

// The limit counts particles already alive, and what does not fit is dropped. A negative
// maxParticles counts as 0, and `n` of 0 or less emits nothing.
void ParticleSystem::emit(int n) {
    int cap = std::clamp(maxParticles, 0, kParticleCap);
    for (int i = 0; i < n && static_cast<int>(m_particles.size()) < cap; ++i)
        spawnOne();
}

void ParticleSystem::simulate(float seconds) {
    seconds = std::min(finiteOr(seconds, 0), kMaxSimulate);
    // Content may pre-run an effect before the scene has woken it.
    if (playOnAwake && !m_played)
        play();
    // The small threshold drops the crumb that repeated float subtraction can leave. For example,
    // 0.05 s runs as one step of 0.0333 and one of 0.0167.
    while (seconds > 1e-6f) {
        float dt = std::min(seconds, kSimulateStep);
        advance(dt);
        seconds -= dt;
    }
}

// With startSize 0.2 and an end factor of 0.5, a particle halfway through its life is 0.2 * 0.75 =
// 0.15 units. A lifetime of 0 counts as the end of life, which avoids dividing by it.
float ParticleSystem::sizeOf(const Particle& p) const {
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    return std::max(0.0f, startSize * lerpf(1, finiteOr(sizeOverLifetimeEnd, 1), t));
}

Color ParticleSystem::colorOf(const Particle& p) const {
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    // The modulo keeps the index in range when colorCycle was shortened after the particle was
    // emitted: index 4 in a cycle of 3 gives entry 1.
    Color c = colorCycle.empty() ? startColor : colorCycle[static_cast<size_t>(p.colorIndex) % colorCycle.size()];
    c.a = clamp01(c.a * lerpf(1, finiteOr(fadeOut, 1), t));
    return c;
}

// Without an object the particle starts around the world origin, unturned.
void ParticleSystem::spawnOne() {
    Vector2 origin;
    float turn = 0;
    if (attached()) {
        origin = transform().position().xy();
        turn = transform().angleZ();
    }
    float rad = turn * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    Vector2 box{std::fabs(finiteOr(emitBox.x, 0)), std::fabs(finiteOr(emitBox.y, 0))};
    Vector2 off{Random::rangeF(-box.x, box.x), Random::rangeF(-box.y, box.y)};
    float spread = std::clamp(finiteOr(spreadDegrees, 0), 0.0f, 360.0f);
    // Half the spread goes to each side: angle 90 with a spread of 60 on an unturned object gives
    // directions from 60 to 120 degrees.
    float angle = (finiteOr(emitAngle, 90) + turn + Random::rangeF(-spread * 0.5f, spread * 0.5f)) * kDeg2Rad;
    float speed = finiteOr(startSpeed, 0);
    Particle p;
    p.position = origin + Vector2{off.x * cs - off.y * sn, off.x * sn + off.y * cs};
    p.velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
    p.lifetime = std::max(1e-3f, finiteOr(startLifetime, 1));
    if (!colorCycle.empty()) {
        p.colorIndex = m_nextColor;
        m_nextColor = (m_nextColor + 1) % static_cast<int>(colorCycle.size());
    }
    // Only a random range draws, so constant systems keep the game's random sequence as it was.
    if (velocityOverLifetimeRandom)
        p.driftPick = {Random::value(), Random::value()};
    m_particles.push_back(p);
}

// The stored pick is applied to the range as it is now: from 1 to 3 with a pick of 0.25 gives 1.5.
// advance() holds the same formula inline, so change both together.
Vector2 ParticleSystem::driftOf(const Particle& p) const {
    Vector2 lo{finiteOr(velocityOverLifetime.x, 0), finiteOr(velocityOverLifetime.y, 0)};
    if (!velocityOverLifetimeRandom)
        return lo;
    Vector2 hi{finiteOr(velocityOverLifetimeMax.x, lo.x), finiteOr(velocityOverLifetimeMax.y, lo.y)};
    return {lo.x + (hi.x - lo.x) * p.driftPick.x, lo.y + (hi.y - lo.y) * p.driftPick.y};
}

int ParticleSystem::getCollisionEvents(const GameObject& other, std::vector<CollisionEvent>& out) const {
    out.clear();
    for (const CollisionEvent& e : m_events)
        if (e.other.get() == &other)
            out.push_back(e);
    return static_cast<int>(out.size());
}

void ParticleSystem::advance(float dt) {
    // Written this way round so that NaN is refused too. Returning before the clear keeps the last
    // step's events readable through a frame in which no time passes.
    if (!(dt > 0))
        return;
    m_events.clear();
    // A null world switches off all the collision work of this step.
    PhysicsWorld* world =
        collisionMask && attached() && gameObject().scene() ? PhysicsWorld::of(*gameObject().scene()) : nullptr;
    const float fall = finiteOr(gravity, 0) * kGravity * dt;

    if (world)
        m_from.resize(m_particles.size());
    // The added velocity's range, read once for the step (driftOf for each particle).
    const Vector2 lo{finiteOr(velocityOverLifetime.x, 0), finiteOr(velocityOverLifetime.y, 0)};
    Vector2 span;
    if (velocityOverLifetimeRandom)
        span = {finiteOr(velocityOverLifetimeMax.x, lo.x) - lo.x, finiteOr(velocityOverLifetimeMax.y, lo.y) - lo.y};
    const bool random = velocityOverLifetimeRandom;
    Particle* const all = m_particles.data();
    // Taken after the resize above, which may move the storage.
    Vector2* const from = world ? m_from.data() : nullptr;
    const size_t count = m_particles.size();
    // The box around every kept particle's move, for the collisions' one area query.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first survivor sets all four sides. With no survivors it stays so,
    // and collide() returns before using it.
    float x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
    size_t keep = 0;
    for (size_t i = 0; i < count; ++i) {
        Particle& p = all[i];
        p.age += dt;
        if (p.age >= p.lifetime)
            continue;
        p.velocity.y -= fall;
        // Written at `keep`, not `i`, to match the slot the particle is packed into. If the kill
        // box then removes it, the next survivor overwrites this entry.
        if (from)
            from[keep] = p.position;
        const Vector2 drift = random ? Vector2{lo.x + span.x * p.driftPick.x, lo.y + span.y * p.driftPick.y} : lo;
        // Drift goes into the move but not into the stored velocity, otherwise it would add up
        // from step to step.
        p.position += (p.velocity + drift) * dt;
        if (killOutside && (p.position.x < killMin.x || p.position.x > killMax.x || p.position.y < killMin.y ||
                            p.position.y > killMax.y))
            continue;
        if (from) {
            const Vector2 a = from[keep], b = p.position;
            x0 = std::min(x0, std::min(a.x, b.x)), y0 = std::min(y0, std::min(a.y, b.y));
            x1 = std::max(x1, std::max(a.x, b.x)), y1 = std::max(y1, std::max(a.y, b.y));
        }
        // Packing keeps the order: if only particles 0 and 2 of three survive, 2 moves into slot
        // 1.
        if (keep != i)
            all[keep] = p;
        ++keep;
    }
    m_particles.resize(keep);
    if (world)
        collide(*world, {x0, y0}, {x1, y1});

    if (m_emitting) {
        float length = std::max(1e-3f, finiteOr(duration, 1));
        float active = dt;
        m_time += dt;
        if (m_time >= length) {
            if (loop) {
                m_time = std::fmod(m_time, length);
            } else {
                // Emit only for the time of the step that was still inside the duration.
                active = std::max(0.0f, dt - (m_time - length));
                m_emitting = false;
            }
        }
        // The debt carries fractions between steps: a rate of 10 with steps of 0.05 s adds 0.5, so
        // a particle comes every second step.
        m_emitDebt += std::max(0.0f, finiteOr(emissionRate, 0)) * active;
        int n = static_cast<int>(std::min(m_emitDebt, static_cast<float>(kParticleCap)));
        // A debt of 2.7 emits 2 and keeps 0.7. The limit of 1 stops an enormous rate from leaving
        // a backlog.
        m_emitDebt = std::min(m_emitDebt - static_cast<float>(n), 1.0f);
        emit(n);
    }

    // Callbacks last: they may make or remove objects, this system included.
    deliverCollisions();
}

// Needs m_from[i] to be the start of particle i's move. Particles that hit are removed by the same
// packing as in advance().
void ParticleSystem::collide(PhysicsWorld& world, Vector2 lo, Vector2 hi) {
    if (m_particles.empty())
        return;
    // One area query for the whole step finds the few colliders near the particles; only a
    // particle whose move touches one of their bounds is cast exactly.
    world.overlapAreaAll(lo, hi, collisionMask, m_candidates);
    if (m_candidates.empty())
        return;
    Vector2 cLo = m_candidates[0].lo, cHi = m_candidates[0].hi;
    for (const auto& c : m_candidates) {
        cLo = {std::min(cLo.x, c.lo.x), std::min(cLo.y, c.lo.y)};
        cHi = {std::max(cHi.x, c.hi.x), std::max(cHi.y, c.hi.y)};
    }
    size_t keep = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const Particle& p = m_particles[i];
        Vector2 a = m_from[i], b = p.position;
        Vector2 sLo{std::min(a.x, b.x), std::min(a.y, b.y)}, sHi{std::max(a.x, b.x), std::max(a.y, b.y)};
        // Most particles are far above the colliders: one test against all of them first.
        bool near = sLo.y <= cHi.y && sHi.y >= cLo.y && sLo.x <= cHi.x && sHi.x >= cLo.x;
        if (near) {
            // The joint box also covers the gaps between colliders: with one at x 0 to 1 and
            // another at 9 to 10, a move at x 5 passes the first test but touches neither.
            near = false;
            for (const auto& c : m_candidates)
                if (sLo.x <= c.hi.x && sHi.x >= c.lo.x && sLo.y <= c.hi.y && sHi.y >= c.lo.y) {
                    near = true;
                    break;
                }
        }
        if (near) {
            world.linecastAll(a, b, collisionMask, m_cast);
            auto it = std::find_if(m_cast.begin(), m_cast.end(), [](const RaycastHit2D& h) { return h.collider; });
            if (it != m_cast.end()) {
                // Recorded before the slot can be overwritten by a later survivor. The object is
                // held as a Ref, so delivery can check that it is still there.
                m_events.push_back({it->point, it->normal, p.velocity + driftOf(p), it->collider->gameObject().ref()});
                continue;
            }
        }
        if (keep != i)
            m_particles[keep] = p;
        ++keep;
    }
    m_particles.resize(keep);
}

void ParticleSystem::deliverCollisions() {
    if (m_events.empty())
        return;
    // Removals wait for the end of the frame, so the objects stay while the callbacks run;
    // the events list is only changed by the next step.
    if (onCollision) {
        // A copy, so a callback may replace or clear onCollision while it runs.
        auto cb = onCollision;
        for (const auto& e : m_events)
            if (GameObject* o = e.other.get())
                cb(e.intersection, *o);
    }
    m_hitObjects.clear();
    for (const auto& e : m_events)
        if (GameObject* o = e.other.get())
            if (std::find(m_hitObjects.begin(), m_hitObjects.end(), o) == m_hitObjects.end())
                m_hitObjects.push_back(o);
    if (!attached())
        return;
    GameObject& me = gameObject();
    for (GameObject* other : m_hitObjects) {
        const size_t n = me.components().size();
        // Components added by a callback wait for the next object hit, and the second test covers
        // a list that shrank.
        for (size_t k = 0; k < n && k < me.components().size(); ++k) {
            Component* c = me.components()[k].get();
            if (c->enabled())
                c->onParticleCollision(*other);
        }
    }
}

}  // namespace bs
