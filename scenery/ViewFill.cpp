#include "scenery/ViewFill.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace bs {

void ViewFill::start() {
    // A sprite drawn at its picture's own size is fitted from that size.
    if (auto* sr = getComponent<SpriteRenderer>())
        m_size = sr->drawnSize();
    fit();
}

void ViewFill::update() {
    Camera* cam = Camera::main();
    if (cam && (cam->orthographicSize != m_cameraSize || cam->halfWidth() != m_halfWidth ||
                cam->transform().position().y != m_cameraY))
        fit();
}

void ViewFill::fit() {
    Camera* cam = Camera::main();
    auto* sr = getComponent<SpriteRenderer>();
    if (!cam || !sr || m_size.x <= 0 || m_size.y <= 0)
        return;
    m_cameraSize = cam->orthographicSize;
    m_halfWidth = cam->halfWidth();
    const Vector3 c = cam->transform().position();
    m_cameraY = c.y;
    const Vector3 scale = transform().lossyScale();
    if (scale.x == 0 || scale.y == 0) {
        m_cameraSize = -1;  // hidden: looked at again once shown
        return;
    }
    // Uniformly, so the picture keeps its shape; never smaller than made.
    const Vector3 p = transform().position();
    const float needW = 2 * (m_halfWidth + std::abs(p.x - c.x)) / std::abs(scale.x);
    const float needH = 2 * (m_cameraSize + std::abs(p.y - c.y)) / std::abs(scale.y);
    if (acrossOnly) {
        sr->size = {std::max(m_size.x, needW), m_size.y};
        return;
    }
    const float k = std::max({1.0f, needW / m_size.x, needH / m_size.y});
    sr->size = m_size * k;
}

}  // namespace bs
