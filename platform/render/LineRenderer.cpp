#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"

namespace bs {

namespace {
// Far more points than any aiming line needs; keeps a bad index from eating memory.
constexpr int kMaxPoints = 1 << 16;
}  // namespace

void LineRenderer::setPosition(int i, Vector3 p) {
    if (i < 0 || i >= kMaxPoints) return;
    if (static_cast<size_t>(i) >= points.size()) points.resize(static_cast<size_t>(i) + 1);
    points[static_cast<size_t>(i)] = p;
}

void LineRenderer::setCount(int n) {
    n = n < 0 ? 0 : (n > kMaxPoints ? kMaxPoints : n);
    points.resize(static_cast<size_t>(n));
}

std::vector<Vector2> LineRenderer::worldPoints() const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const Vector3& p : points) out.push_back(useWorldSpace || !attached() ? p.xy() : transform().transformPoint(p).xy());
    return out;
}

}  // namespace bs
