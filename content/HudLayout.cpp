#include "content/HudLayout.h"

#include <algorithm>

#include "content/GameHud.h"
#include "field/ObjectNames.h"
#include "field/creatorBall.h"
#include "platform/ads/AdBackEnd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "scenery/CameraSize.h"
#include "scenery/PinToBottom.h"

namespace bs {

namespace {
constexpr float kRefW = Canvas::kReferenceWidth;
constexpr float kRefH = Canvas::kReferenceHeight;
/// The row of boost buttons along the bottom edge.
constexpr const char* kBottomBar[] = {ObjectNames::BoostFiveBalls, ObjectNames::BoostColorBall,
                                      ObjectNames::BoostFireBall, ObjectNames::Combo};
constexpr const char* kTopBar[] = {ObjectNames::TopBar};
constexpr const char* kUnderTopBar[] = {ObjectNames::PauseButton};

/// World y of a canvas y (screen canvas) through the main camera.
float worldY(Camera& cam, float canvasY) { return cam.screenToWorldPoint(Canvas::canvasToScreen({0, canvasY})).y; }

/// Lowest and highest canvas y of the boxes of the named parts that are shown.
template <size_t N>
bool span(GameObject& canvas, const char* const (&names)[N], float& lo, float& hi) {
    bool any = false;
    for (const char* n : names) {
        GameObject* o = GameHud::findPart(canvas, n);
        if (!o || !o->activeInHierarchy())
            continue;
        Rect r = UIRect::of(*o).canvasRect();
        lo = any ? std::min(lo, r.y) : r.y;
        hi = any ? std::max(hi, r.y + r.height) : r.y + r.height;
        any = true;
    }
    return any;
}
}  // namespace

float HudLayout::visibleWidth() { return static_cast<float>(Screen::width()) / Canvas::screenScale(); }
float HudLayout::visibleHeight() { return static_cast<float>(Screen::height()) / Canvas::screenScale(); }

void HudLayout::remember(GameObject* o, int side, int edge) {
    if (!o)
        return;
    Vector3 p = o->transform().localPosition();
    m_parts.push_back({o->ref(), p.x, p.y, side, edge});
}

void HudLayout::start() {
    GameObject& canvas = gameObject();
    GameObject* bar = GameHud::findPart(canvas, ObjectNames::TopBar);
    if (bar) {
        m_topBar = bar->ref();
        remember(bar, 0, 1);
        // The number of moves on the left, the target on the right: they keep to the corners.
        for (const char* n : {ObjectNames::Moves, ObjectNames::MovesCaption})
            remember(GameHud::findPart(*bar, n), -1, 0);
        for (const char* n : {ObjectNames::TargetIcon, ObjectNames::Target, ObjectNames::TargetCaption})
            remember(GameHud::findPart(*bar, n), 1, 0);
    }
    // Buttons under the top bar's corners stay under them.
    for (const char* n : kUnderTopBar)
        if (GameObject* o = GameHud::findPart(canvas, n)) {
            // Under the bar it already moves with it; on the canvas it follows the top edge.
            const bool onBar = bar && o->transform().parent() == &bar->transform();
            remember(o, o->transform().localPosition().x < 0 ? -1 : 1, onBar ? 0 : 1);
        }
    // The hint points at the field above the catapult, wherever the camera shows it.
    if (GameObject* arrows = GameHud::findPart(canvas, ObjectNames::Arrows)) {
        remember(arrows, 0, 0);
        m_parts.back().inWorld = true;
        const float refHalfHeight = 7.1f;  // the camera's size on the reference screen
        m_parts.back().worldY = arrows->transform().localPosition().y / (kRefH * 0.5f) * refHalfHeight;
    }
    for (const char* n : kBottomBar)
        if (GameObject* o = GameHud::findPart(canvas, n))
            remember(o, o->transform().localPosition().x < 0 ? -1 : 1, -1);
    layout();
}

void HudLayout::applyLift(float lift) {
    Camera* cam = Camera::main();
    if (!cam)
        return;
    // The size the camera has without a banner: its fit to this screen where it has one (a
    // turned screen gets a new fit), else what it had before the first lift.
    if (auto* fit = cam->gameObject().getComponent<CameraSize>())
        m_baseSize = fit->fittedSize();
    else if (m_lift <= 0)
        m_baseSize = cam->orthographicSize;
    m_lift = lift;
    // The camera stays where it is (the balls in the catapult ride on it) and only grows, so
    // that the view's old lower edge comes to lie on the banner's upper edge; what shows under
    // the banner lies below the ground, and the band it adds at the top goes under the top bar.
    const float h = visibleHeight();
    const float cover = lift > 0 && lift < 0.25f * h ? lift : 0.0f;
    const float size = m_baseSize / (1 - 2 * cover / h);
    cam->orthographicSize = size;
    if (GameObject* pots = Scene::current().findRequired(ObjectNames::CanvasPots))
        if (auto* pin = pots->getComponent<PinToBottom>())
            pin->above = size - m_baseSize;
}

void HudLayout::update() {
    // A banner shown, hidden or of another height (or a banner over a resized screen).
    const float lift = AdBackEnd::get().bannerCover();
    if (lift != m_lift || (m_lift > 0 && (Screen::width() != m_width || Screen::height() != m_height)))
        applyLift(lift);
    Camera* cam = Camera::main();
    const float size = cam ? cam->orthographicSize : 0, y = cam ? cam->transform().position().y : 0;
    if (Screen::width() != m_width || Screen::height() != m_height || size != m_cameraSize || y != m_cameraY)
        layout();
}

void HudLayout::layout() {
    m_width = Screen::width();
    m_height = Screen::height();
    if (Camera* cam = Camera::main()) {
        m_cameraSize = cam->orthographicSize;
        m_cameraY = cam->transform().position().y;
    }
    const float extraW = std::max(0.0f, visibleWidth() - kRefW) * 0.5f;
    const float extraH = std::max(0.0f, visibleHeight() - kRefH) * 0.5f;
    const float lift = m_lift > 0 && m_lift < 0.25f * visibleHeight() ? m_lift : 0.0f;
    for (Part& p : m_parts) {
        GameObject* o = p.object.get();
        if (!o)
            continue;
        Vector3 at = o->transform().localPosition();
        at.x = p.x + static_cast<float>(p.side) * extraW;
        at.y = p.y + static_cast<float>(p.edge) * extraH + (p.edge < 0 ? lift : 0.0f);
        if (Camera* cam = Camera::main(); cam && p.inWorld)
            at.y = Canvas::screenToCanvas(cam->worldToScreenPoint({0, p.worldY, 0})).y;
        o->transform().setLocalPosition(at);
    }
    if (GameObject* bar = m_topBar.get())
        UIRect::of(*bar).size.x = std::max(kRefW, visibleWidth());
    // The field's top row belongs right under the bar: where the bar's lower edge is, less the
    // gap of the reference screen (its bar edge at 5.562, the field's top at 5.5).
    if (View v; view(v) && m_topBar.get())
        creatorBall::topLimit = std::max(5.5f, v.topBar - 0.062f);
}

bool HudLayout::topBar(float& y) {
    Camera* cam = Camera::main();
    if (!cam)
        return false;
    y = cam->transform().position().y + cam->orthographicSize;
    if (GameObject* canvas = Scene::current().findRequired(ObjectNames::Canvas)) {
        float lo = 0, hi = 0;
        if (span(*canvas, kTopBar, lo, hi))
            y = worldY(*cam, lo);
    }
    return true;
}

bool HudLayout::view(View& out) {
    Camera* cam = Camera::main();
    if (!cam)
        return false;
    Vector3 c = cam->transform().position();
    const float halfH = cam->orthographicSize;
    const float halfW = cam->halfWidth();
    out = {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH, c.y + halfH, c.y - halfH};
    if (GameObject* canvas = Scene::current().findRequired(ObjectNames::Canvas)) {
        float lo = 0, hi = 0;
        if (span(*canvas, kTopBar, lo, hi))
            out.topBar = worldY(*cam, lo);
        if (span(*canvas, kBottomBar, lo, hi))
            out.bottomBar = worldY(*cam, hi);
    }
    return true;
}

}  // namespace bs
