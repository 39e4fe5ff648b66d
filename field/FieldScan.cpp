#include "field/FieldScan.h"

#include <algorithm>
#include <cmath>

#include "field/FieldHooks.h"
#include "field/Grid.h"
#include "field/Layer.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"

namespace bs {

namespace {
/// Slack for the field frame's rounding: positions are compared in it after a trip through
/// world space, which may differ in the last bits from one scroll to the next.
constexpr float kSlack = 1e-3f;

/// Side of the squares the changes are sorted into (a ball's reach spans at most two).
constexpr float kSquare = 1.0f;
/// A ball's own query finds it when one of its colliders lies within this reach of its
/// origin; through that collider a change near the ball leads to it. A ball that does not
/// find itself is looked at every time.
constexpr float kOriginReach = FieldScan::kNearRadius;

/// The full scan's set: active balls on the ball layer.
bool scanned(const GameObject& o) {
    return !o.markedForDestroy() && o.layer() == layerIndex(Layer::Ball) && o.activeInHierarchy();
}

bool moved(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) > kSlack || std::fabs(a.y - b.y) > kSlack; }

/// The cell's balls as the full re-scan gives them: the cell, its sorting order and the
/// ball's row offset.
void giveToCell(Grid& g, GameObject& o) {
    g.Busy(&o);
    FieldHooks::setRowOffset(o, g.offset);
}
}  // namespace

Transform* FieldScan::groupRootOf(Transform* t) {
    for (; t; t = t->parent())
        if (t->isPhysicsGroupRoot())
            return t;
    return nullptr;
}

bool FieldScan::begin(Record& rec, Scene& s, Transform* root, uint64_t& previous, std::vector<GameObject*>* objects) {
    previous = rec.last;
    rec.last = ++s_passes;
    PhysicsWorld* w = PhysicsWorld::of(s);
    m_changes.clear();
    if (objects)
        objects->clear();
    m_cols = m_rows = 0;
    m_rootPos = {};
    m_root = nullptr;
    m_cos = 1;
    m_sin = 0;
    if (!w || !root)
        return false;
    // A record outlives its watch only if its scan outlived a scene unload; it starts afresh.
    if (rec.world != w || !w->hasWatch(rec.watch)) {
        rec.world = w;
        rec.watch = w->watchChanges(layerBit(Layer::Ball));
    }
    Vector3 p = root->position();
    float a = root->angleZ() * kDeg2Rad;
    m_rootPos = p.xy();
    m_root = root;
    Vector3 rs = root->lossyScale();
    m_rootScale = {rs.x, rs.y};
    m_cos = std::cos(a);
    m_sin = std::sin(a);
    bool known = w->takeChanges(rec.watch, *root, m_changes, objects);
    index();
    return known;
}

void FieldScan::index() {
    m_cols = m_rows = 0;
    m_squareStart.clear();
    m_squareItems.clear();
    if (m_changes.empty())
        return;
    Vector2 lo = m_changes.front().lo, hi = m_changes.front().hi;
    for (auto& b : m_changes) {
        lo = {std::min(lo.x, b.lo.x), std::min(lo.y, b.lo.y)};
        hi = {std::max(hi.x, b.hi.x), std::max(hi.y, b.hi.y)};
    }
    m_origin = lo;
    auto span = [](float d) { return std::clamp(static_cast<int>(d / kSquare) + 1, 1, 256); };
    m_cols = span(hi.x - lo.x);
    m_rows = span(hi.y - lo.y);
    auto col = [&](float x) { return std::clamp(static_cast<int>((x - m_origin.x) / kSquare), 0, m_cols - 1); };
    auto row = [&](float y) { return std::clamp(static_cast<int>((y - m_origin.y) / kSquare), 0, m_rows - 1); };
    // Count per square, then fill one list for all squares.
    size_t squares = static_cast<size_t>(m_cols * m_rows);
    m_squareStart.assign(squares + 1, 0);
    auto each = [&](auto&& f) {
        for (uint32_t i = 0; i < m_changes.size(); ++i) {
            const auto& b = m_changes[i];
            for (int y = row(b.lo.y); y <= row(b.hi.y); ++y)
                for (int x = col(b.lo.x); x <= col(b.hi.x); ++x)
                    f(static_cast<size_t>(y * m_cols + x), i);
        }
    };
    each([&](size_t sq, uint32_t) { ++m_squareStart[sq + 1]; });
    for (size_t i = 1; i <= squares; ++i)
        m_squareStart[i] += m_squareStart[i - 1];
    m_squareItems.resize(m_squareStart[squares]);
    m_squareFill.assign(m_squareStart.begin(), m_squareStart.end() - 1);
    each([&](size_t sq, uint32_t i) { m_squareItems[m_squareFill[sq]++] = i; });
}

Vector2 FieldScan::fieldPos(const Transform& t) const {
    // Straight from the local transforms when nothing up to the root turns or scales (the
    // field's balls and cells): the same numbers the physics world places their colliders by.
    if (m_root) {
        Vector3 p = t.localPosition();
        bool plain = t.localRotation() == Quaternion::identity();
        for (const Transform* q = t.parent(); plain && q && q != m_root; q = q->parent()) {
            plain = q->localRotation() == Quaternion::identity() && q->localScale() == Vector3{1, 1, 1};
            p = p + q->localPosition();
        }
        if (plain && t.isChildOf(m_root))
            return {p.x * m_rootScale.x, p.y * m_rootScale.y};
    }
    return toField(t.position().xy());
}

Vector2 FieldScan::toField(Vector2 world) const {
    Vector2 d = world - m_rootPos;
    return {m_cos * d.x + m_sin * d.y, -m_sin * d.x + m_cos * d.y};
}

bool FieldScan::touched(Vector2 c, float r) {
    m_touching.clear();
    if (m_changes.empty())
        return false;
    float e = r + kSlack;
    float x0 = (c.x - e - m_origin.x) / kSquare, x1 = (c.x + e - m_origin.x) / kSquare;
    float y0 = (c.y - e - m_origin.y) / kSquare, y1 = (c.y + e - m_origin.y) / kSquare;
    if (x1 < 0 || y1 < 0 || x0 >= static_cast<float>(m_cols) || y0 >= static_cast<float>(m_rows)) {
        // Outside the squares: only a change wider than the squares' range could reach.
        if (m_cols < 256 && m_rows < 256)
            return false;
    }
    auto clampTo = [](float v, int n) { return std::clamp(static_cast<int>(std::floor(v)), 0, n - 1); };
    for (int y = clampTo(y0, m_rows); y <= clampTo(y1, m_rows); ++y)
        for (int x = clampTo(x0, m_cols); x <= clampTo(x1, m_cols); ++x) {
            size_t sq = static_cast<size_t>(y * m_cols + x);
            for (uint32_t k = m_squareStart[sq]; k < m_squareStart[sq + 1]; ++k) {
                const auto& b = m_changes[m_squareItems[k]];
                if (c.x + e >= b.lo.x && c.x - e <= b.hi.x && c.y + e >= b.lo.y && c.y - e <= b.hi.y)
                    m_touching.push_back(b.change);
            }
        }
    return !m_touching.empty();
}

bool FieldScan::altered(const Record& rec, const GameObject& o, Vector2 c, Vector2 last, float r) {
    if (!touched(c, r))
        return false;
    // Moved, however little: the query itself tells.
    if (!(c == last))
        return true;
    // Most changes near a ball during the wobble move colliders that stay within its reach,
    // or outside it: the list stands. The record tells from the colliders alone.
    return rec.world->changesAlterCircle(rec.watch, *m_root, o.transform().position().xy(), r, m_touching);
}

void FieldScan::connectNearBalls(Scene& s, Transform* fieldRoot) {
    uint64_t previous = 0;  // a walk queries every ball: no use for the pass before
    const uint64_t stamped = m_near.last;
    bool known = begin(m_near, s, fieldRoot, previous, &m_changedObjects);
    // A ball's list changes only when a collider within its reach changed, or the ball itself
    // (it moved, changed layer, hid or came back: its colliders changed with it).
    if (known) {
        m_near.last = stamped;
        connectNear(*fieldRoot);
        return;
    }
    // The record cannot tell: every ball is queried, and the pass is the one later lists are
    // kept from.
    m_hidden.clear();
    for (GameObject* o : s.objectsOnLayer(layerIndex(Layer::Ball))) {
        Mark* m = FieldHooks::nearMark(*o);
        if (!m)
            continue;
        FieldHooks::connectNearBalls(*o);
        m->centre = fieldPos(o->transform());
        m->pass = m_near.last;
        if (!m->self)
            m_hidden.push_back(o->ref());
    }
}

void FieldScan::connectNear(Transform& root) {
    // A list is kept from the last walk over the field, or from a pass after it; a ball that
    // was away then (off the layer, hidden) comes back with a list nobody kept.
    const uint64_t walk = m_near.last;
    const uint64_t seen = ++s_passes;
    auto redo = [&](GameObject& o, bool always) {
        Mark* m = FieldHooks::nearMark(o);
        if (!m)
            return;
        if (!scanned(o)) {
            m->forget();
            return;
        }
        if (m->seen == seen)
            return;
        const bool kept = m->pass == walk || m->seen > walk;
        m->seen = seen;
        // A ball that stands where its last query looked keeps its list unless a change
        // reached into its circle.
        Vector2 c = fieldPos(o.transform());
        if (always || !kept || !(c == m->centre) || altered(m_near, o, c, m->centre, kNearRadius)) {
            FieldHooks::connectNearBalls(o);
            m->centre = c;
        }
        if (!m->self)
            m_hidden.push_back(o.ref());
    };
    // Balls that no query finds: no change of theirs is recorded, so they are looked at always.
    auto hidden = std::move(m_hidden);
    m_hidden.clear();
    for (auto& r : hidden)
        if (GameObject* o = r.get())
            redo(*o, true);
    for (GameObject* o : m_changedObjects)
        redo(*o, false);
    // Balls within reach of a change, found through their colliders.
    m_near.world->collidersNear(root, m_changes, kNearRadius + kOriginReach + kSlack, layerBit(Layer::Ball), m_candidates);
    for (Collider2D* c : m_candidates)
        if (GameObject& o = c->gameObject(); o.layer() == layerIndex(Layer::Ball))
            redo(o, false);
}

void FieldScan::connectNearBallsFull(Scene& s) {
    for (GameObject* o : s.objectsOnLayer(layerIndex(Layer::Ball)))
        FieldHooks::connectNearBalls(*o);
}

void FieldScan::ballsForCells(Scene& s, Transform* fieldRoot) {
    uint64_t previous = 0;
    bool known = begin(m_cells, s, fieldRoot, previous);
    static std::vector<Collider2D*> hits;  // one list for all the queries of a re-scan
    for (GameObject* cell : s.findGameObjectsWithTag("Mesh")) {
        auto* g = cell->getComponent<Grid>();
        if (!g)
            continue;
        Vector2 c = fieldPos(cell->transform());
        if (!known || g->scanMark.pass != previous || moved(c, g->scanMark.centre) ||
            altered(m_cells, *cell, c, g->scanMark.centre, kCellRadius)) {
            Physics2D::overlapCircleAll(cell->transform().position().xy(), kCellRadius, layerBit(Layer::Ball), hits);
            g->scanHits.clear();
            for (Collider2D* h : hits)
                g->scanHits.push_back(h->gameObject().ref());
            g->scanMark.centre = c;
        }
        g->scanMark.pass = m_cells.last;
        // Given again even when nothing changed: the sorting order follows the cell's height.
        for (auto& r : g->scanHits)
            if (GameObject* o = r.get())
                giveToCell(*g, *o);
    }
}

void FieldScan::ballsForCellsFull(Scene& s) {
    static std::vector<Collider2D*> hits;
    for (GameObject* cell : s.findGameObjectsWithTag("Mesh")) {
        auto* g = cell->getComponent<Grid>();
        if (!g)
            continue;
        Physics2D::overlapCircleAll(cell->transform().position().xy(), kCellRadius, layerBit(Layer::Ball), hits);
        for (Collider2D* h : hits)
            giveToCell(*g, h->gameObject());
    }
}

}  // namespace bs
