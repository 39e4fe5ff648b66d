#include "content/SpecialBalls.h"

#include <string>
#include <utility>
#include <vector>

#include "content/Effects.h"
#include "field/BallKinds.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Animator.h"
#include "scenery/RainbowSweep.h"
#include "shot/ColorBallScript.h"

namespace bs {

namespace {

using BallParts = void (*)(GameObject&, Scene&);

using Idle = void (*)(Animator&);

/// The idle clips of the specials that move; the others sit still.
Idle idleOf(BallKind kind) {
    static const std::pair<BallKind, Idle> kIdle[] = {
        {BallKind::light, [](Animator& a) { Animator::addPulse(a, "idle", 1.08f, 1.0f); }},
        {BallKind::cloud, [](Animator& a) { Animator::addWiggle(a, "idle", 6, 2.4f); }},
        {BallKind::black_hole,
         [](Animator& a) {
             a.addClip(
                 "idle",
                 [](GameObject& o, float t) {
                     if (auto* an = o.getComponent<Animator>())
                         an->setAngleOffset(-360 * t);
                 },
                 3.0f, true);
         }},
        {BallKind::animal, [](Animator& a) { Animator::addWiggle(a, "idle", 7, 1.3f); }},
        {BallKind::rainbow, [](Animator& a) { Animator::addPulse(a, "idle", 1.05f, 1.6f); }},
    };
    for (auto& [k, idle] : kIdle)
        if (k == kind)
            return idle;
    return nullptr;
}

/// A special ball: the common parts, then its row's name, tag and picture, and its idle clip.
void special(BallParts parts, GameObject& root, Scene& h, const BallKindInfo& kind) {
    parts(root, h);
    root.setName(kind.object);
    root.setTag(kind.tag);
    if (auto* sr = root.getComponent<SpriteRenderer>())
        sr->sprite = kind.art;
    // No colour of the level: its burst is white.
    if (auto* cs = root.getComponent<ColorBallScript>())
        cs->mainColor = BallColor::random;
    if (auto* an = root.getComponent<Animator>())
        if (Idle idle = idleOf(kind.kind)) {
            // The idle clip replaces the catapult pulse as the first clip and plays from the start.
            idle(*an);
            an->playDefaultOnStart = true;
        }
}

ParticleSystem& trail(GameObject& o, const char* pic, float rate, float life, float speed, float size) {
    auto* ps = o.addComponent<ParticleSystem>();
    ps->sprite = pic;
    ps->emissionRate = rate;
    ps->startLifetime = life;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->fadeOut = 0;
    ps->sortingLayer = SortingLayers::id("Effects");
    return *ps;
}

}  // namespace

void SpecialBalls::defineTemplates(BallParts parts) {
    // The rainbow field ball's name carries "Rainbow", which is what lends it each shot's colour.
    for (const BallKindInfo& k : BallKinds::all())
        if (k.special && *k.object)
            Templates::define(std::string("Specials/") + k.tag,
                              [parts, &k](GameObject& root, Scene& h) { special(parts, root, h, k); });

    // Fire: flames licking up from the ball, embers falling off it.
    Templates::define("Particles/Fireball", [](GameObject& root, Scene& h) {
        ParticleSystem& flames = trail(root, "particle_flame", 70, 0.32f, 0.5f, 0.42f);
        flames.emitBox = {0.12f, 0.12f};
        flames.velocityOverLifetime = {0, 2.2f};
        flames.sizeOverLifetimeEnd = 0.25f;
        flames.colorCycle = {Color::hex(0xFFF3C0), Color::hex(0xFFC04A), Color::hex(0xFF8A1E), Color::hex(0xFF5A1F)};
        GameObject* embers = h.create("Embers", &root);
        ParticleSystem& e = trail(*embers, "particle_spark", 22, 0.5f, 1.6f, 0.14f);
        e.gravity = 0.4f;
        e.sizeOverLifetimeEnd = 0.3f;
        e.colorCycle = {Color::hex(0xFFD23A), Color::hex(0xFF7A1E)};
        // The trail of fire: glowing blobs left behind in the air, red hot to smoke.
        GameObject* streak = h.create("Trail", &root);
        ParticleSystem& t = trail(*streak, "particle_glow", 140, 0.55f, 0.15f, 0.95f);
        t.sizeOverLifetimeEnd = 0.15f;
        t.colorCycle = {Color::hex(0xFFE08A), Color::hex(0xFF9A2E), Color::hex(0xFF5A1F), Color::hex(0xE8331C)};
        t.sortingOrder = -1;
    });
    // Rainbow: glints of every colour of the rainbow in a ring around the ball.
    Templates::define("Particles/Rainbow", [](GameObject& root, Scene& h) {
        const std::vector<Color> rainbow = {Color::hex(0xFF4A4A), Color::hex(0xFF9A2E), Color::hex(0xFFE03A),
                                            Color::hex(0x4CD964), Color::hex(0x35A8FF), Color::hex(0x9B59F0)};
        ParticleSystem& p = trail(root, "particle_sparkle", 45, 0.6f, 0.9f, 0.24f);
        p.sizeOverLifetimeEnd = 0.2f;
        p.colorCycle = rainbow;
        // A band of every colour left behind in flight.
        GameObject* streak = h.create("Trail", &root);
        ParticleSystem& t = trail(*streak, "particle_glow", 120, 0.5f, 0.1f, 0.5f);
        t.sizeOverLifetimeEnd = 0.3f;
        t.colorCycle = rainbow;
        t.sortingOrder = -1;
    });
    // Where the rainbow ball strikes, rings of its colours sweep over the blast.
    Templates::define("Particles/RainbowSweep", [](GameObject& root, Scene&) { root.addComponent<RainbowSweep>(); });
    // A drop of many balls at once: a flash and a wide spray of glints where they came loose.
    Templates::define("Particles/BigDrop", [](GameObject& root, Scene& h) {
        ParticleSystem& flash = trail(root, "particle_glow", 0, 0.35f, 0.6f, 2.4f);
        flash.loop = false;
        flash.playOnAwake = false;
        flash.sizeOverLifetimeEnd = 1.6f;
        flash.startColor = Color(1, 0.96f, 0.8f, 0.8f);
        root.addComponent<BurstOnStart>()->count = 3;
        GameObject* glints = h.create("Glints", &root);
        ParticleSystem& g = trail(*glints, "particle_sparkle", 0, 0.9f, 5.5f, 0.34f);
        g.loop = false;
        g.playOnAwake = false;
        g.gravity = 0.8f;
        g.emitBox = {1.2f, 0.4f};
        g.sizeOverLifetimeEnd = 0.2f;
        g.colorCycle = {Color::hex(0xFFF07A), Color::white(), Color::hex(0xFFB23A), Color::hex(0x7FD8FF)};
        glints->addComponent<BurstOnStart>()->count = 46;
    });
}

GameObject* SpecialBalls::buildLiana(Scene& s, Vector3 at) {
    GameObject* liana = s.create("ElectricLiana");
    liana->transform().setLocalPosition(at);
    auto* sr = liana->addComponent<SpriteRenderer>();
    sr->sprite = "electric_liana";
    sr->setSortingLayerName("Effects");
    // The current flickers.
    auto* an = liana->addComponent<Animator>();
    an->addClip(
        "flicker",
        [](GameObject& o, float t) {
            // A triangle wave, 0 at both ends and 1 in the middle, squared so that the bright peak
            // is short. At t = 0.25, k is 0.5 and the alpha 0.72 + 0.28 * 0.25 = 0.79; it is 1 at
            // the middle and 0.72 at both ends, so the loop repeats without a jump.
            float k = t < 0.5f ? t * 2 : (1 - t) * 2;
            Animator::setAlpha(o, 0.72f + 0.28f * k * k);
        },
        0.35f, true);
    GameObject* sparks = s.create("Sparks", liana);
    ParticleSystem& p = trail(*sparks, "particle_spark", 45, 0.3f, 1.8f, 0.3f);
    // A long, flat box, so that sparks start along the strand and not from a single point.
    p.emitBox = {3.9f, 0.12f};
    p.sizeOverLifetimeEnd = 0.2f;
    p.colorCycle = {Color::hex(0xE8FBFF), Color::hex(0x7FD8FF), Color::hex(0xFFF6A0)};
    // Handed back switched off, which silences the sparks child too; the caller has to activate it
    // when the liana should appear.
    liana->setActive(false);
    return liana;
}

}  // namespace bs
