/*
 * Converts between canvas units and screen pixels, works out where objects sit inside their
 * canvas, and decides which canvases are drawn and in what order. Poses are built from the top
 * down: poseOf() collects the transforms between object and canvas, then applies compose() along
 * them starting from rootPose(). awake() and onDestroy() maintain a shared list of canvases, which
 * inDrawOrder() filters through drawnIn() and sorts.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"

namespace bs {

// The smaller ratio wins: 1080 x 2400 pixels gives min(2, 2.5) = 2 and leaves spare height.
float Canvas::screenScale() {
    // Uniform, and the whole reference screen stays visible on any game-screen shape.
    return std::min(static_cast<float>(Screen::width()) / kReferenceWidth,
                    static_cast<float>(Screen::height()) / kReferenceHeight);
}

Vector2 Canvas::canvasToScreen(Vector2 p) {
    float k = screenScale();
    // On a 1080 x 1920 screen the scale is 2, so canvas point (0, 480) lands at pixel (540, 0),
    // the middle of the top edge.
    return {static_cast<float>(Screen::width()) * 0.5f + p.x * k, static_cast<float>(Screen::height()) * 0.5f - p.y * k};
}

Vector2 Canvas::screenToCanvas(Vector2 s) {
    float k = screenScale();
    return {(s.x - static_cast<float>(Screen::width()) * 0.5f) / k, (static_cast<float>(Screen::height()) * 0.5f - s.y) / k};
}

Canvas::Pose Canvas::rootPose() const {
    if (mode == Mode::Screen || !attached()) return {};
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    return {t.position().xy(), {s.x, s.y}, t.angleZ()};
}

Canvas::Pose Canvas::compose(const Pose& parent, const Transform& child) {
    Vector3 lp = child.localPosition(), ls = child.localScale();
    float a = parent.angle * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    // The parent's scale stretches the child's position before the parent's angle turns it; the
    // other order would misplace children of unevenly scaled, rotated parents.
    Vector2 q{lp.x * parent.scale.x, lp.y * parent.scale.y};
    Pose out;
    out.position = parent.position + Vector2{q.x * cs - q.y * sn, q.x * sn + q.y * cs};
    out.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    out.angle = parent.angle + child.localRotation().zAngle();
    return out;
}

Canvas::Pose Canvas::poseOf(const GameObject& o) const {
    if (!attached()) return {};
    std::vector<const Transform*> chain;
    const Transform* root = &transform();
    for (const Transform* t = &o.transform(); t && t != root; t = t->parent()) chain.push_back(t);
    // The chain is empty when `o` is the canvas object itself; the second test catches a walk that
    // ran off the top without meeting this canvas.
    if (chain.empty() || chain.back()->parent() != root) return rootPose();
    Pose p = rootPose();
    // The chain was collected from the object upwards, so it is read backwards to compose the
    // outermost parent first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = compose(p, **it);
    return p;
}

Canvas* Canvas::of(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

namespace {
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

void Canvas::awake() { registry().push_back(this); }

void Canvas::onDestroy() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Canvas*>& Canvas::all() { return registry(); }

bool Canvas::drawnIn(const Scene& scene) const {
    if (!attached() || gameObject().scene() != &scene) return false;
    const GameObject& o = gameObject();
    if (o.markedForDestroy() || !o.activeInHierarchy() || !enabled()) return false;
    // The search starts at the parent, since of() on this object would find this canvas. It passes
    // over disabled canvases, so one inside a disabled canvas can still be drawn on its own.
    const Transform* up = o.transform().parent();
    return !(up && of(up->gameObject()));  // else the outer canvas draws it
}

std::vector<Canvas*> Canvas::inDrawOrder(const Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : registry())
        if (c->drawnIn(scene)) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        bool sa = a->mode == Mode::Screen, sb = b->mode == Mode::Screen;
        if (sa != sb) return !sa;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    return out;
}

std::string Canvas::pathTo(const GameObject& o) const {
    std::string path;
    if (!attached()) return path;
    const Transform* root = &transform();
    // The walk goes upwards, so each name is put in front; the canvas object itself gives an empty
    // path.
    for (const Transform* t = &o.transform(); t && t != root; t = t->parent())
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace bs
