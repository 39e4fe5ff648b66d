#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace bs {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kSimulateStep = 1.0f / 30.0f;
constexpr float kMaxSimulate = 60.0f;
constexpr int kParticleCap = 100000;

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void ParticleSystem::awake() {
    if (playOnAwake && !m_played) play();
}

void ParticleSystem::update() { advance(Time::deltaTime()); }

void ParticleSystem::play() {
    m_played = true;
    m_emitting = true;
    m_time = 0;
    m_emitDebt = 0;
}

void ParticleSystem::stop() { m_emitting = false; }

void ParticleSystem::clear() { m_particles.clear(); }

void ParticleSystem::emit(int n) {
    int cap = std::clamp(maxParticles, 0, kParticleCap);
    for (int i = 0; i < n && static_cast<int>(m_particles.size()) < cap; ++i) spawnOne();
}

void ParticleSystem::simulate(float seconds) {
    seconds = std::min(finiteOr(seconds, 0), kMaxSimulate);
    // Content may pre-run an effect before the scene has woken it.
    if (playOnAwake && !m_played) play();
    while (seconds > 1e-6f) {
        float dt = std::min(seconds, kSimulateStep);
        advance(dt);
        seconds -= dt;
    }
}

float ParticleSystem::sizeOf(const Particle& p) const {
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    return std::max(0.0f, startSize * lerpf(1, finiteOr(sizeOverLifetimeEnd, 1), t));
}

Color ParticleSystem::colorOf(const Particle& p) const {
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    Color c = colorCycle.empty() ? startColor : colorCycle[static_cast<size_t>(p.colorIndex) % colorCycle.size()];
    c.a = clamp01(c.a * lerpf(1, finiteOr(fadeOut, 1), t));
    return c;
}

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
    m_particles.push_back(p);
}

void ParticleSystem::advance(float dt) {
    if (!(dt > 0)) return;
    struct Hit {
        Vector2 point;
        Ref<GameObject> other;
    };
    std::vector<Hit> hits;
    PhysicsWorld* world = collisionMask && attached() && gameObject().scene() ? PhysicsWorld::of(*gameObject().scene()) : nullptr;
    const float fall = finiteOr(gravity, 0) * kGravity * dt;
    const Vector2 drift{finiteOr(velocityOverLifetime.x, 0), finiteOr(velocityOverLifetime.y, 0)};

    size_t keep = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        Particle p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= fall;
        Vector2 from = p.position;
        p.position += (p.velocity + drift) * dt;
        if (world) {
            auto cast = world->linecastAll(from, p.position, collisionMask);
            auto it = std::find_if(cast.begin(), cast.end(), [](const RaycastHit2D& h) { return h.collider; });
            if (it != cast.end()) {
                hits.push_back({it->point, it->collider->gameObject().ref()});
                continue;
            }
        }
        m_particles[keep++] = p;
    }
    m_particles.resize(keep);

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
        m_emitDebt += std::max(0.0f, finiteOr(emissionRate, 0)) * active;
        int n = static_cast<int>(std::min(m_emitDebt, static_cast<float>(kParticleCap)));
        m_emitDebt = std::min(m_emitDebt - static_cast<float>(n), 1.0f);
        emit(n);
    }

    // Callbacks last: they may make or remove objects, this system included.
    if (onCollision) {
        auto cb = onCollision;
        for (auto& h : hits)
            if (GameObject* o = h.other.get()) cb(h.point, *o);
    }
}

}  // namespace bs
