/*
 * Builds one ring per colour at start, all transparent, then drives them from a single age. Each
 * frame works out a ring's own progress from that age and its place among the children, and sets
 * its scale and alpha from it. The object's removal is booked at the start.
 */
#include "scenery/RainbowSweep.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace bs {

namespace {
const Color kRainbow[] = {Color::hex(0xFF4A4A), Color::hex(0xFF9A2E), Color::hex(0xFFE03A),
                          Color::hex(0x4CD964), Color::hex(0x35A8FF), Color::hex(0x9B59F0)};
}

void RainbowSweep::start() {
    int i = 0;
    for (const Color& c : kRainbow) {
        GameObject* ring = Scene::current().create("Ring" + std::to_string(++i), &gameObject());
        auto* sr = ring->addComponent<SpriteRenderer>();
        sr->sprite = "fx_ring";
        sr->color = c;
        sr->color.a = 0;
        sr->setSortingLayerName("Effects");
        // Orders run from 21 to 26, so later rings lie over earlier ones.
        sr->sortingOrder = 20 + i;
        ring->transform().setLocalScale({0.1f, 0.1f, 1});
    }
    // With the defaults this is 0.6 + 0.04 × 6 + 0.1 = 0.94 s; the last ring ends at 0.8 s.
    Scene::current().destroy(&gameObject(), ringTime + stagger * static_cast<float>(std::size(kRainbow)) + 0.1f);
}

void RainbowSweep::update() {
    m_age += Time::deltaTime();
    int i = 0;
    for (Transform* t : transform().children()) {
        // The third ring, for example, waits 0.08 s at zero.
        const float k = std::clamp((m_age - stagger * static_cast<float>(i++)) / ringTime, 0.0f, 1.0f);
        // Out fast, easing at the edge of the blast; full colour at first, gone at the end.
        const float grow = 1 - (1 - k) * (1 - k);
        const float d = std::max(0.05f, 2 * reach * grow);
        t->setLocalScale({d, d, 1});
        if (auto* sr = t->gameObject().getComponent<SpriteRenderer>())
            sr->color.a = k <= 0 ? 0 : k < 0.3f ? 1 : 1 - (k - 0.3f) / 0.7f;
    }
}

}  // namespace bs
