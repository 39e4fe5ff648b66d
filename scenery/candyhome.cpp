/*
 * Throws volleys of fruit on a repeating timer. Each throw draws an impulse and a template, spawns
 * the fruit and changes its body's velocity.
 */
#include "scenery/candyhome.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"

namespace bs {

void candyhome::start() { invokeRepeating(&candyhome::classic_mode, 0.5f, 2.0f); }

void candyhome::classic_mode() {
    Scene* s = gameObject().scene();
    if (!s || traicay.empty())
        return;
    int n = Random::range(5, 7);
    int thrown = 0;
    do {
        throwForce = {Random::rangeF(-3, 3), static_cast<float>(Random::range(10, 13))};
        GameObject* tmpl = traicay[static_cast<size_t>(Random::range(0, static_cast<int>(traicay.size()) - 1))];
        if (tmpl)
            if (GameObject* f = s->instantiate(*tmpl, {0, -5, 0}, Quaternion::identity()))
                if (auto* rb = f->getComponent<Rigidbody2D>()) {
                    // An instant impulse: the velocity changes by impulse over mass.
                    float m = rb->mass();
                    // With mass 2, an upward impulse of 12 adds 6 to the velocity; a mass of zero
                    // or less is treated as 1.
                    rb->setVelocity(rb->velocity() + throwForce * (1 / (m > 0 ? m : 1)));
                }
        // Counted even when nothing was spawned, so empty templates cannot keep the loop running.
        ++thrown;
        n = Random::range(5, 7);
    } while (thrown < n);
}

}  // namespace bs
