/*
 * Runs a pot in two parts. Each frame it compares the cover's state and the current worth with the
 * values last seen, and on a change switches the collider or rewrites the label. A collision with
 * a ball takes the ball out of play and then hands over to the splash, which sets off the sound,
 * the effect, the bounce and the score. Both parts share one bounce value that the frame update
 * plays out.
 */
#include "scenery/Pot.h"

#include <cmath>

#include "flow/SoundBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/text/Tr.h"
#include "platform/ui/UIText.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs {

void Pot::remapRefs(RefRemapper& r) {
    r(label);
    r(lid);
    r(picture);
}

// A cover hidden through one of its parents counts as off too.
bool Pot::open() const {
    GameObject* l = lid.get();
    return !l || !l->activeInHierarchy();
}

int Pot::worth() const { return score * mainscript::doubleScore; }

void Pot::update() {
    int isOpen = open() ? 1 : 0;
    // The stored -1 differs from both states, so the first frame sets the collider; the bounce
    // needs a real change from closed to open.
    if (isOpen != m_wasOpen) {
        if (auto* c = gameObject().getComponent<Collider2D>())
            c->setEnabled(isOpen);
        if (isOpen && m_wasOpen == 0)
            m_bounce = 1;  // the pot springs up as its cover comes off
        m_wasOpen = isOpen;
    }
    if (m_bounce > 0) {
        // Runs from 1 down to 0 in 0.4 s, and the swing shrinks with it. At 0.75 the sine is -1,
        // so k is 0.865: the picture is 0.865 high and 1.135 wide.
        m_bounce = std::max(0.0f, m_bounce - Time::deltaTime() * 2.5f);
        float k = 1 + 0.18f * std::sin(m_bounce * 3.14159f * 2) * m_bounce;
        if (GameObject* pic = picture.get())
            pic->transform().setLocalScale({2 - k, k, 1});
    }
    int w = worth();
    // The shown value is stored only once a label takes it, so a label that arrives later still
    // gets its text.
    if (w != m_shown)
        if (UIText* t = label.get()) {
            m_shown = w;
            t->text = Language::number(w);
        }
}

void Pot::onCollisionEnter2D(const Collision2D& c) {
    GameObject* o = c.gameObject;
    if (!o || o->name().find("ball") == std::string::npos || o->markedForDestroy() || !open())
        return;
    // Two pots, or two shapes of one pot, can meet the same ball in one step: it pays once.
    auto* hit = c.collider;
    if (hit && !hit->enabled())
        return;
    if (auto* b = o->getComponent<ball>())
        b->SplashDestroy();
    if (auto* rb = o->getComponent<Rigidbody2D>())
        rb->setKinematic(true);
    // This is what makes the check above turn away a second hit by the same ball.
    for (Collider2D* col : o->getComponents<Collider2D>())
        col->setEnabled(false);
    PlaySplash(c.contacts.empty() ? o->transform().position() : Vector3{c.contacts[0].x, c.contacts[0].y, 0});
}

void Pot::PlaySplash(Vector3) {
    SoundsCounter();
    mainscript* ms = mainscript::Instance.get();
    if (ms && ms->potSounds <= 3)
        if (auto* sb = SoundBase::Instance.get())
            SoundBase::play(sb->pops, SoundBase::potPitch(worth()));
    Vector3 p = transform().position();
    Scene& s = Scene::current();
    if (splashPrefab) {
        GameObject* fx = s.instantiate(*splashPrefab, p + Vector3{-0.35f, 0.9f, 0}, Quaternion::identity());
        s.destroy(fx, 2.0f);
    }
    // A ball's bounce starts at half, where the sine is zero and the picture has its rest shape; a
    // stronger bounce already under way is kept.
    m_bounce = std::max(m_bounce, 0.5f);
    if (ms)
        ms->PopupScore(worth(), p + Vector3{0, 1, 0}, "pot");
}

Routine Pot::SoundsCounter() {
    if (auto* ms = mainscript::Instance.get())
        ++ms->potSounds;
    co_await wait(0.2);
    if (auto* ms = mainscript::Instance.get())
        --ms->potSounds;
}

}  // namespace bs
