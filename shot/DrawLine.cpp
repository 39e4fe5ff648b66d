#include "shot/DrawLine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "shot/PressStart.h"
#include "shot/mainscript.h"

namespace bs {

namespace {
/// A release at or below this height launches nothing (the ball's own rule): no guide there.
constexpr float kLaunchLine = -2.5f;
/// Aim points are taken at most this far (scripts are held to it; a screen is far smaller).
constexpr float kFarthest = 1000;
}  // namespace

void DrawLine::remapRefs(RefRemapper& r) {
    for (auto& p : pointers) r(p);
    r(ghost);
}

void DrawLine::awake() {
    line = gameObject().getComponent<LineRenderer>();
    GeneratePoints();
    HidePoints();
}

void DrawLine::GeneratePoints() {
    Scene& s = Scene::current();
    if (pointer) {
        pointers.clear();
        for (int i = 0; i < kDots; ++i) {
            GameObject* d = s.instantiate(*pointer, transform().position(), transform().rotation());
            d->transform().setParent(&transform(), true);
            pointers.push_back(d->ref());
        }
    }
    m_dotsOut = true;
    GameObject* g = s.create("AimGhost", &gameObject());
    auto* sr = g->addComponent<SpriteRenderer>();
    sr->sprite = "aim_ghost";
    sr->setSortingLayerName("Effects");
    sr->sortingOrder = 6;
    ghost = g->ref();
}

void DrawLine::HidePoints() {
    if (!m_dotsOut) return;
    m_dotsOut = false;
    for (auto& p : pointers)
        if (GameObject* o = p.get())
            if (auto* sr = o->getComponent<SpriteRenderer>()) sr->setEnabled(false);
    if (GameObject* g = ghost.get())
        if (auto* sr = g->getComponent<SpriteRenderer>()) sr->setEnabled(false);
}

void DrawLine::GeneratePositionsPoints() {
    if (auto* ms = mainscript::Instance.get())
        if (GameObject* b = ms->catapultBall())
            if (auto* sr = b->getComponent<SpriteRenderer>()) {
                col = sr->sampleColor(0.6f, 0.6f);
                col.a = 1;
            }
    HidePoints();
    if (!m_showing || m_path.points.size() < 2) return;
    m_dotsOut = true;
    // Dots stop short of the ghost ball, which marks the end itself.
    const float stopShort = m_path.lands ? 0.3f : 0.0f;
    size_t seg = 0;
    float segStart = 0;  // path length at the start of segment seg
    float d = m_phase;
    for (auto& ref : pointers) {
        GameObject* dot = ref.get();
        if (!dot) continue;
        // Walk to the segment holding distance d.
        while (seg + 1 < m_path.points.size()) {
            const float len = (m_path.points[seg + 1] - m_path.points[seg]).magnitude();
            if (d <= segStart + len) break;
            segStart += len;
            ++seg;
        }
        if (seg + 1 >= m_path.points.size()) break;
        const Vector2 a = m_path.points[seg], b = m_path.points[seg + 1];
        const float len = (b - a).magnitude();
        if (seg + 2 == m_path.points.size() && d > segStart + len - stopShort) break;
        const Vector2 p = len > 0 ? a + (b - a) * ((d - segStart) / len) : a;
        const Vector3 cur = dot->transform().position();
        dot->transform().setPosition({p.x, p.y, cur.z});
        if (auto* sr = dot->getComponent<SpriteRenderer>()) {
            sr->setEnabled(true);
            sr->color = col;
        }
        d += kSpacing;
    }
    if (GameObject* g = ghost.get(); g && m_path.lands) {
        const Vector3 cur = g->transform().position();
        g->transform().setPosition({m_path.cell.x, m_path.cell.y, cur.z});
        if (auto* sr = g->getComponent<SpriteRenderer>()) {
            sr->setEnabled(true);
            sr->color = col;
        }
    }
}

void DrawLine::aimAt(Vector2 m) {
    mainscript* ms = mainscript::Instance.get();
    GameObject* shot = ms ? ms->catapultBall() : nullptr;
    // A pointer far off the screen (or on the catapult itself) gives no direction: the aim
    // stays where it was. A far one aims along its direction.
    const Vector2 from = shot ? shot->transform().position().xy() : transform().position().xy();
    const Vector2 toPointer = m - from;
    const float reach = std::max(std::fabs(toPointer.x), std::fabs(toPointer.y));
    if (!std::isfinite(reach) || reach < 1e-5f) return;
    if (reach > kFarthest) m = from + toPointer * (kFarthest / reach);
    m_path = {};
    m_showing = false;
    if (!shot || m.y <= kLaunchLine) return;
    if (unwatched) {
        ShotPath::syncAsPredict(*shot);
        return;
    }
    m_path = ShotPath::predict(*shot, m);
    m_showing = true;
    if (line) {
        line->setCount(static_cast<int>(m_path.points.size()));
        for (size_t i = 0; i < m_path.points.size(); ++i)
            line->setPosition(static_cast<int>(i), {m_path.points[i].x, m_path.points[i].y, 0});
    }
}

void DrawLine::update() {
    if (Input::pointerDown()) {
        PressStart::note(Input::pointerPosition());
        draw = PressStart::onField();
    }
    // A release ends the aim, also one in the same frame as its press: the dots went on
    // showing after such a shot.
    if (Input::pointerUp() || !Input::pointerHeld()) draw = false;
    if (!draw) {
        m_showing = false;
        HidePoints();
        return;
    }
    Camera* cam = Camera::main();
    Vector3 m = cam ? cam->screenToWorldPoint(Input::pointerPosition()) : Vector3{};
    // Frozen controls keep the guide as it stands.
    if (mainscript::StopControl) return;
    lastMousePos = {m.x, m.y, 0};
    aimAt(m.xy());
    m_phase = std::fmod(m_phase + kMarch * Time::deltaTime(), kSpacing);
    if (!unwatched) GeneratePositionsPoints();
}

int DrawLine::shownDots() const {
    int n = 0;
    for (auto& p : pointers)
        if (GameObject* o = p.get())
            if (auto* sr = o->getComponent<SpriteRenderer>(); sr && sr->enabled()) ++n;
    return n;
}

}  // namespace bs
