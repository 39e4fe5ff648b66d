/*
 * Runs a bug from arrival to exit. awake picks a colour and a free place, and the hop makes the
 * bug a child of that place, which is also what marks the place as taken. Collisions with balls
 * then pay points, play a short bump and may drop a new ball. MoveOut ends it all: m_leaving stops
 * the hop and bump routines, so that only the flight out still moves the bug, and the object is
 * destroyed at the end.
 */
#include "scenery/Bug.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "field/ObjectNames.h"
#include "field/creatorBall.h"
#include "flow/SoundBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/SpriteRenderer.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs {

void Bug::remapRefs(RefRemapper& r) { r(spiders); }

// The test for 5 comes last and wins, so 15 gives 2, while 9 gives 1 and 7 gives 0. The c >= 1
// guard keeps 0, a multiple of everything, at colour 0.
int Bug::colorForCombo(int c) {
    int color = 0;
    if (c >= 1 && c % 3 == 0)
        color = 1;
    if (c >= 1 && c % 5 == 0)
        color = 2;
    return color;
}

void Bug::awake() {
    if (GameObject* s = Scene::current().findRequired(ObjectNames::Spiders))
        spiders = s->ref();
    ChangeColor(0);
    mainscript* ms = mainscript::Instance.get();
    int c = ms ? ms->ComboCount() : 0;
    if (int k = colorForCombo(c); k > 0)
        ChangeColor(k);
    SelectPlace();
}

// `i` indexes textures unchecked, so it must be 0, 1 or 2.
void Bug::ChangeColor(int i) {
    color = i;
    if (auto* sr = gameObject().getComponent<SpriteRenderer>())
        sr->sprite = textures[static_cast<size_t>(i)];
}

// A place is free when it has no child; there is no other record to keep in step.
void Bug::SelectPlace() {
    std::vector<Transform*> free;
    if (GameObject* s = spiders.get())
        for (Transform* place : s->transform().children())
            if (place->childCount() == 0)
                free.push_back(place);
    if (free.empty()) {
        // Every place is taken: this bug has nowhere to sit.
        Scene::current().destroy(&gameObject());
        return;
    }
    Transform* place = free[static_cast<size_t>(Random::range(0, static_cast<int>(free.size()) - 1))];
    MoveToPlace(place->gameObject().ref());
}

Routine Bug::MoveToPlace(Ref<GameObject> place) {
    GameObject* p = place.get();
    if (!p)
        co_return;
    transform().setParent(&p->transform(), true);
    // Bugs look towards the field.
    if (auto* sr = gameObject().getComponent<SpriteRenderer>())
        sr->flipX = p->transform().position().x > 0;
    // Read after the change of parent, so it is the offset from the place, and the hop ends at
    // local 0, 0.
    Vector3 l = transform().localPosition();
    AnimationCurve cx{Keyframe{0, l.x}, Keyframe{1, 0}};
    AnimationCurve cy = AnimationCurve::linear(0, l.y, 1, 0);
    cy.addKey(0.5f, l.y + 3);
    double t0 = Time::timeD();
    // Progress per second: a hop lasts from about 1.7 s (0.6) to 2.5 s (0.4).
    float speed = Random::rangeF(0.4f, 0.6f);
    float progress = 0;
    for (;;) {
        if (m_leaving)
            co_return;
        progress = static_cast<float>(Time::timeD() - t0) * speed;
        transform().setLocalPosition({cx.evaluate(progress), cy.evaluate(progress), 0});
        co_await endOfFrame();
        // Checked after the frame's wait, so the bug turns solid only once it has been moved to
        // its landing position.
        if (progress >= 1) {
            if (auto* cc = gameObject().getComponent<CircleCollider2D>())
                cc->setTrigger(false);
            co_return;
        }
        if (progress > 0.8f && progress < 0.81f)
            if (auto* sb = SoundBase::Instance.get(); sb && !sb->swish.empty())
                SoundBase::play(sb->swish[0]);
    }
}

void Bug::onCollisionEnter2D(const Collision2D& c) {
    GameObject* o = c.gameObject;
    if (!o || o->name().find("ball") == std::string::npos)
        return;
    SoundsCounter();
    mainscript* ms = mainscript::Instance.get();
    SoundBase* sb = SoundBase::Instance.get();
    // SoundsCounter has already counted this hit, so with four sounds still counted the fifth
    // finds 5 and stays silent.
    if (ms && ms->bugSounds <= 4 && sb)
        SoundBase::play(sb->bug);
    int hits = 1;
    if (auto* b = o->getComponent<ball>()) {
        b->HitBug1(b->HitBug1() + 1);
        hits = b->HitBug1();
        // Balls bounce without loss: one that lands square on a bug would hop on it for ever.
        // The bug kicks a falling ball off towards the field, a little slower.
        if (auto* rb = o->getComponent<Rigidbody2D>(); rb && !b->setTarget) {
            Vector2 v = rb->velocity();
            float inward = transform().position().x > 0 ? -1.0f : 1.0f;
            // For a bug at x = 2, a ball moving at (0.4, -6) leaves at (-1.5, -4.2): at least 1.5
            // sideways towards the middle, with 0.7 of its vertical speed.
            rb->setVelocity({inward * std::max(std::fabs(v.x), 1.5f), v.y * 0.7f});
        }
    }
    Vector3 me = transform().position();
    // Paid before the colour changes below: score 25, second bug hit, colour 2 gives 25 × 2 × 3 =
    // 150.
    if (ms)
        ms->PopupScore(score * hits * (color + 1), me, "bug");
    // A bug on its way out has no place to spring back to.
    if (!m_leaving)
        StartAnim(o->transform().position());
    if (color == 2) {
        if (sb && sb->combo.size() > 5)
            SoundBase::play(sb->combo[5]);
        // Now colour 1, so later hits on this bug drop no more balls.
        ChangeColor(1);
        if (auto* cb = creatorBall::Instance.get())
            if (GameObject* drop = cb->createBall(me + Vector3{0, 1, 0}, BallColor::random, false, 1))
                if (auto* db = drop->getComponent<ball>())
                    db->StartFall();
    }
}

void Bug::SoundsCounter() {
    mainscript* ms = mainscript::Instance.get();
    if (!ms)
        return;
    ++ms->bugSounds;
    // The callback captures neither the bug nor `ms` and looks the controller up again when it
    // fires.
    ms->invoke(nullptr, 0.3f, [] {
        if (auto* m = mainscript::Instance.get())
            --m->bugSounds;
    });
}

Routine Bug::StartAnim(Vector3 dir) {
    AnimationCurve h = AnimationCurve::linear(0, 1, 1, 0.8f), hBack = AnimationCurve::linear(0, 0.8f, 1, 1);
    AnimationCurve w = AnimationCurve::linear(0, 1, 1, 1.2f), wBack = AnimationCurve::linear(0, 1.2f, 1, 1);
    Vector3 away = (transform().position() - dir).normalized();
    Vector3 start = transform().localPosition();
    Vector3 push = start + away * 0.5f;
    // Each half of the bump takes 1 / 25 = 0.04 s.
    constexpr float speed = 25;
    Ref<GameObject> self = gameObject().ref();
    double t0 = Time::timeD();
    for (float p = 0; p < 1;) {
        // Repeated after every wait, since the bug may have been destroyed or sent away meanwhile.
        // The reference is tested before m_leaving, so the member is not read from a bug that is
        // gone. The finite checks end the bump when no usable direction came out.
        if (!std::isfinite(push.x) || !std::isfinite(push.y) || !self.get() || m_leaving)
            co_return;
        p = static_cast<float>(Time::timeD() - t0) * speed;
        transform().setLocalPosition(Vector3::lerp(start, push, p));
        transform().setLocalScale({w.evaluate(p), h.evaluate(p), 1});
        co_await endOfFrame();
    }
    Vector3 from = transform().localPosition();
    t0 = Time::timeD();
    for (float p = 0; p < 1;) {
        if (!self.get() || m_leaving)
            co_return;
        p = static_cast<float>(Time::timeD() - t0) * speed;
        // Returns to the centre of the place, not to `start`, so a bump that began off centre does
        // not leave the bug displaced.
        transform().setLocalPosition(Vector3::lerp(from, {0, 0, 0}, p));
        transform().setLocalScale({wBack.evaluate(p), hBack.evaluate(p), 1});
        co_await endOfFrame();
    }
}

void Bug::MoveOut() {
    if (m_leaving)
        return;
    m_leaving = true;
    // Leaving the parent frees the place at once, while this bug is still flying. The flight works
    // in world coordinates from here on.
    transform().setParent(nullptr, true);
    MoveOutCor();
}

Routine Bug::MoveOutCor() {
    if (auto* sb = SoundBase::Instance.get())
        SoundBase::play(sb->bugDissapier);
    float y = transform().position().y;
    AnimationCurve cy = AnimationCurve::linear(0, y, 1, 10);
    // Passes 3 units above the start halfway and ends at world height 10 after 1 / 0.6, about 1.7
    // s; x is left as it is.
    cy.addKey(0.5f, y + 3);
    double t0 = Time::timeD();
    constexpr float speed = 0.6f;
    for (;;) {
        float p = static_cast<float>(Time::timeD() - t0) * speed;
        transform().setPosition({transform().position().x, cy.evaluate(p), 0});
        if (p >= 1) {
            Scene::current().destroy(&gameObject());
            co_return;
        }
        co_await endOfFrame();
    }
}

}  // namespace bs
