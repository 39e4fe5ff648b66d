#include "shot/DrawLine.h"

#include "field/Grid.h"
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/LineRenderer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UI.h"
#include "shot/LinePoint.h"
#include "shot/PressStart.h"
#include "shot/mainscript.h"

namespace bs {

void DrawLine::remapRefs(RefRemapper& r) {
    for (auto& p : pointers) r(p);
    for (auto& p : pointers2) r(p);
}

void DrawLine::awake() {
    line = gameObject().getComponent<LineRenderer>();
    GeneratePoints();
    GeneratePositionsPoints();
    HidePoints();
    Vector3 p = transform().position();
    waypoints[0] = p.xy();
    waypoints[1] = p.xy() + Vector2{0, 5};
}

void DrawLine::GeneratePoints() {
    if (!pointer) return;
    Scene& s = Scene::current();
    auto make = [&] {
        GameObject* d = s.instantiate(*pointer, transform().position(), transform().rotation());
        d->transform().setParent(&transform(), true);
        return d->ref();
    };
    for (auto& p : pointers) p = make();
    for (auto& p : pointers2) p = make();
}

void DrawLine::HidePoints() {
    auto hide = [](auto& dots) {
        for (auto& p : dots)
            if (GameObject* o = p.get())
                if (auto* sr = o->getComponent<SpriteRenderer>()) sr->setEnabled(false);
    };
    hide(pointers);
    hide(pointers2);
}

void DrawLine::GeneratePositionsPoints() {
    if (auto* ms = mainscript::Instance.get())
        if (GameObject* b = ms->catapultBall())
            if (auto* sr = b->getComponent<SpriteRenderer>()) {
                col = sr->sampleColor(0.6f, 0.6f);
                col.a = 1;
            }
    HidePoints();
    auto place = [&](auto& dots, Vector2 from, Vector2 to, float spacing) {
        Vector2 dir = (to - from).normalized();
        float len = (to - from).magnitude();
        GameObject* prev = nullptr;
        for (size_t i = 0; i < dots.size(); ++i) {
            float dist = static_cast<float>(i) * spacing;
            if (!(dist < len)) continue;
            GameObject* d = dots[i].get();
            if (!d) continue;
            Vector2 p = from + dir * dist;
            Vector3 cur = d->transform().position();
            d->transform().setPosition({p.x, p.y, cur.z});
            if (auto* sr = d->getComponent<SpriteRenderer>()) {
                sr->setEnabled(true);
                sr->color = col;
            }
            if (auto* lp = d->getComponent<LinePoint>()) {
                lp->startPoint = p;
                lp->nextPoint = p;
            }
            if (prev)
                if (auto* lp = prev->getComponent<LinePoint>()) lp->nextPoint = p;
            prev = d;
        }
    };
    place(pointers, waypoints[0], waypoints[1], 1.0f / 1.5f);
    place(pointers2, waypoints[1], waypoints[2], 0.5f);
}

void DrawLine::aimAt(Vector2 m) {
    Vector2 own = transform().position().xy();
    if (line) line->setPosition(0, {own.x, own.y, 0});
    Vector2 w0 = own;
    waypoints[0] = w0;
    Vector2 dir = (m - w0).normalized();
    Vector2 end = w0 + dir * 10.0f;
    const int border = Layers::nameToLayer("Border");
    const int ballLayer = Layers::nameToLayer("Ball");
    for (auto& hit : Physics2D::linecastAll(w0, end)) {
        Vector2 p = hit.point;
        GameObject& o = hit.collider->gameObject();
        if (line) line->setPosition(1, {p.x, p.y, 0});
        addAngle = waypoints[1].x < 0 ? -5.0f : 185.0f;
        if (o.layer() == border && o.name() != "GameOverBorder" && o.name() != "borderForRoundedLevels") {
            waypoints[1] = p;
            if (line) line->setPosition(1, {m.x, m.y, 0});
            Vector2 back = w0 - waypoints[1];
            float theta = waypoints[1].x > 0 ? Vector2::angle(back, {0, 1}) : Vector2::angle(back, {0, -1});
            float phi = (theta + addAngle) * kDeg2Rad;
            // (0, 100) turned clockwise by phi.
            waypoints[2] = {100.0f * std::sin(phi), 100.0f * std::cos(phi)};
            if (line) line->setPosition(2, {waypoints[2].x, waypoints[2].y, 0});
            return;
        }
        if (o.layer() == ballLayer) {
            waypoints[1] = p;
            waypoints[2] = p;
            if (line) line->setPosition(2, {p.x, p.y, 0});
            return;
        }
        waypoints[1] = end;
        waypoints[2] = end;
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
        HidePoints();
        return;
    }
    Camera* cam = Camera::main();
    Vector3 m = cam ? cam->screenToWorldPoint(Input::pointerPosition()) : Vector3{};
    if (mainscript::StopControl) return;
    Vector3 mp{m.x, m.y, 0};
    startAnim = lastMousePos == mp;
    lastMousePos = mp;
    aimAt(m.xy());
    if (!startAnim) GeneratePositionsPoints();
}

std::pair<int, int> DrawLine::shownDots() const {
    auto count = [](const auto& dots) {
        int n = 0;
        for (auto& p : dots)
            if (GameObject* o = p.get())
                if (auto* sr = o->getComponent<SpriteRenderer>(); sr && sr->enabled()) ++n;
        return n;
    };
    return {count(pointers), count(pointers2)};
}

}  // namespace bs
