#include "scenery/PopupRise.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {
std::vector<UIText*> texts(GameObject& root) {
    std::vector<UIText*> out;
    root.getComponentsInChildren<UIText>(out, true);
    return out;
}
}  // namespace

void PopupRise::start() {
    // Taken here, not at creation: the pop-up is moved under its canvas right after it is made.
    m_origin = transform().position();
    m_age = 0;
    m_textColors.clear();
    m_outlineColors.clear();
    for (UIText* t : texts(gameObject())) {
        m_textColors.push_back(t->color);
        m_outlineColors.push_back(t->outline);
    }
}

void PopupRise::update() {
    m_age += Time::deltaTime();
    const float t = life > 0 ? clamp01(m_age / life) : 1.0f;
    // Quick at first, settling at the top: reads as a pop rather than a slide.
    const float lift = 1 - (1 - t) * (1 - t);
    transform().setPosition(m_origin + Vector3{0, rise * lift, 0});
    if (punch > 0) {
        const float k = 1 + punch * std::max(0.0f, 1 - t / 0.25f);
        transform().setLocalScale({k, k, 1});
    }
    // Fully visible for the first 40 % of its life, then a steady fade.
    const float alpha = t < 0.4f ? 1.0f : 1.0f - (t - 0.4f) / 0.6f;
    auto all = texts(gameObject());
    for (size_t i = 0; i < all.size() && i < m_textColors.size(); ++i) {
        all[i]->color.a = m_textColors[i].a * alpha;
        all[i]->outline.a = m_outlineColors[i].a * alpha;
    }
}

}  // namespace bs
