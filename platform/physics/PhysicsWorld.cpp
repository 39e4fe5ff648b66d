#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TrialBody.h"

#include <box2d/box2d.h>
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace bs {

namespace {

// One bitmask per layer: bit b of entry a says that layers a and b collide. It starts with all
// pairs on, and setLayerCollision writes both halves, so it stays symmetric. Being a function
// static, it is shared by all worlds in the process.
std::array<uint32_t, 32>& collisionTable() {
    static std::array<uint32_t, 32> t = [] {
        std::array<uint32_t, 32> a;
        a.fill(0xffffffffu);
        return a;
    }();
    return t;
}
// Shared by all worlds. doStep copies it into the Box2D world before stepping, so a new value
// takes effect with the next step.
Vector2& gravityRef() {
    static Vector2 g{0, -9.81f};
    return g;
}

b2Vec2 v(Vector2 p) { return {p.x, p.y}; }
Vector2 v(b2Vec2 p) { return {p.x, p.y}; }

struct GroupData;

// A shape in some frame (object-local for bodies, root-local for groups).
struct ShapeParams {
    Collider2D::Kind kind = Collider2D::Kind::Circle;
    Vector2 center;
    float radius = 0;
    // Half width and half height, filled only for boxes as radius is only for circles; the unused
    // one stays zero and cannot upset the comparison below.
    Vector2 half;
    float angle = 0;  // radians
    // Compares the floats exactly, so place leaves a collider alone only when its shape has not
    // changed at all.
    bool operator==(const ShapeParams&) const = default;
};

}  // namespace

struct ColliderPlacement {
    enum class Mode { None, OnBody, Static, Group } mode = Mode::None;
    b2Fixture* fixture = nullptr;
    b2Body* staticBody = nullptr;  // own static body (Mode::Static)
    b2Body* body = nullptr;        // body the fixture is on
    GroupData* group = nullptr;
    int32 proxy = -1;
    int groupLayer = 0;  // the layer tree the proxy is in
    int gridCell = -1;   // where it is filed in its layer's square grid (-1: the far list)
    int gridSlot = -1;   // its place in that square's list
    bool disabled = false;  // a switched-off group collider: kept in the tree, never found
    int looseLayer = -1;    // counted in Impl::looseCount under this layer (a body or own static body)
    uint64_t noted = 0;     // the change-record round in which it was last noted
    ShapeParams params;
    b2CircleShape circle;
    b2PolygonShape poly;
    b2AABB box;  // the shape's bounds in its frame, kept with the shape
    bool trigger = false;
    float friction = 0, restitution = 0, density = 0;
    const b2Shape* shape() const {
        return params.kind == Collider2D::Kind::Circle ? static_cast<const b2Shape*>(&circle)
                                                       : static_cast<const b2Shape*>(&poly);
    }
};

PlacementPtr::PlacementPtr() : m_p(std::make_unique<ColliderPlacement>()) {}
// A copied collider gets an empty placement of its own: with the old one's contents, two colliders
// would both think they own the same fixture or proxy.
PlacementPtr::PlacementPtr(const PlacementPtr&) : m_p(std::make_unique<ColliderPlacement>()) {}
PlacementPtr::~PlacementPtr() = default;

namespace {

/// A group layer's colliders filed by their bounds' centre in squares of the group's frame:
/// a small probe (a ball's neighbour query, a cell's query for its ball) looks at the few
/// squares around it instead of walking the layer's tree. Colliders far outside the squares'
/// range are kept in one list that every look goes through.
struct SquareGrid {
    static constexpr float kSide = 0.5f;
    static constexpr int kMaxSide = 512;  ///< squares a side at most; farther goes to the far list
    Vector2 origin;
    int cols = 0, rows = 0;
    std::vector<std::vector<Collider2D*>> squares;
    std::vector<Collider2D*> far;
    /// The largest half size of any collider filed (never shrinks: looks reach at least so far).
    float reach = 0;

    static Vector2 centreOf(const b2AABB& b) { return {(b.lowerBound.x + b.upperBound.x) * 0.5f, (b.lowerBound.y + b.upperBound.y) * 0.5f}; }
    int squareOf(Vector2 p) const {
        float fx = (p.x - origin.x) * (1 / kSide), fy = (p.y - origin.y) * (1 / kSide);
        if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(cols) && fy < static_cast<float>(rows))) return -1;
        return static_cast<int>(fy) * cols + static_cast<int>(fx);  // not negative: truncation is the floor
    }
    void widen(const b2AABB& b) {
        float h = std::max(b.upperBound.x - b.lowerBound.x, b.upperBound.y - b.lowerBound.y) * 0.5f;
        if (h > reach) reach = h;
    }
    std::vector<Collider2D*>& listOf(int sq) { return sq < 0 ? far : squares[static_cast<size_t>(sq)]; }
    void file(Collider2D& c, ColliderPlacement& pl, int sq) {
        auto& l = listOf(sq);
        pl.gridCell = sq;
        pl.gridSlot = static_cast<int>(l.size());
        l.push_back(&c);
    }
    void unfile(ColliderPlacement& pl);
    /// Squares wide enough for `p` and what is filed already, when they stay within bounds.
    void grow(Vector2 p);
    void add(Collider2D& c, ColliderPlacement& pl, const b2AABB& b) {
        widen(b);
        Vector2 p = centreOf(b);
        int sq = squareOf(p);
        if (sq < 0) {
            grow(p);
            sq = squareOf(p);
        }
        file(c, pl, sq);
    }
    void move(Collider2D& c, ColliderPlacement& pl, const b2AABB& b) {
        widen(b);
        Vector2 p = centreOf(b);
        int sq = squareOf(p);
        if (sq == pl.gridCell && sq >= 0) return;
        unfile(pl);
        if (sq < 0) {
            grow(p);
            sq = squareOf(p);
        }
        file(c, pl, sq);
    }
    /// Every collider whose centre lies within the colliders' reach of `box`: all whose bounds
    /// can touch it, and a few more.
    template <class F>
    void query(const b2AABB& box, F&& f) const {
        for (Collider2D* c : far) f(c);
        if (cols == 0) return;
        // A shape the probe's bounds touch has its centre within its half size of them; the
        // slack covers the rounding of the centre.
        float e = reach + 0.01f;
        auto clampTo = [](float v, int n) { return static_cast<int>(std::clamp(std::floor(v), 0.0f, static_cast<float>(n - 1))); };
        float x0 = (box.lowerBound.x - e - origin.x) / kSide, x1 = (box.upperBound.x + e - origin.x) / kSide;
        float y0 = (box.lowerBound.y - e - origin.y) / kSide, y1 = (box.upperBound.y + e - origin.y) / kSide;
        // Outside the squares, or no place at all (not a number): nothing filed there.
        if (!(x1 >= 0 && y1 >= 0 && x0 < static_cast<float>(cols) && y0 < static_cast<float>(rows))) return;
        int cx0 = clampTo(x0, cols), cx1 = clampTo(x1, cols), cy0 = clampTo(y0, rows), cy1 = clampTo(y1, rows);
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x)
                for (Collider2D* c : squares[static_cast<size_t>(y * cols + x)]) f(c);
    }
};

struct GroupData {
    Transform* root = nullptr;
    // One tree per layer: a query for the field's balls never walks its cells.
    std::array<std::unique_ptr<b2DynamicTree>, 32> trees;
    std::array<int, 32> layerCount{};
    std::array<SquareGrid, 32> grids;
    SquareGrid& grid(int layer) { return grids[static_cast<size_t>(layer)]; }
    b2DynamicTree& tree(int layer) {
        auto& t = trees[static_cast<size_t>(layer)];
        if (!t) t = std::make_unique<b2DynamicTree>();
        return *t;
    }
    /// Call `f` with the tree of every layer in `mask` that has one.
    template <class F>
    void forEachTree(uint32_t mask, F&& f) {
        mask &= layerMask();
        for (size_t l = 0; mask; ++l, mask >>= 1)
            if ((mask & 1u) && trees[l]) f(*trees[l]);
    }
    /// Every collider of the layers in `mask` whose bounds touch `box` (group frame).
    template <class F>
    void query(uint32_t mask, const b2AABB& box, F&& f) {
        forEachTree(mask, [&](b2DynamicTree& t) {
            struct Cb {
                b2DynamicTree* t;
                F* f;
                bool QueryCallback(int32 id) {
                    (*f)(static_cast<Collider2D*>(t->GetUserData(id)));
                    return true;
                }
            } cb{&t, &f};
            t.Query(&cb, box);
        });
    }
    template <class F>
    void rayCast(uint32_t mask, const b2RayCastInput& in, F&& f) {
        forEachTree(mask, [&](b2DynamicTree& t) {
            struct Cb {
                b2DynamicTree* t;
                F* f;
                float RayCastCallback(const b2RayCastInput& input, int32 id) {
                    (*f)(input, static_cast<Collider2D*>(t->GetUserData(id)));
                    return input.maxFraction;
                }
            } cb{&t, &f};
            t.RayCast(&cb, in);
        });
    }
    int count = 0;
    /// The layers that have colliders, kept with the counts (every query asks).
    uint32_t layers = 0;
    void countLayer(int layer, int d) {
        int& n = layerCount[static_cast<size_t>(layer)];
        n += d;
        if (n > 0) layers |= 1u << layer;
        else layers &= ~(1u << layer);
    }
    uint32_t layerMask() const { return layers; }
    b2Transform xf() const {
        Vector3 p = root->position();
        b2Transform t;
        // The turn's sine and cosine are kept for the root's last rotation: every query asks,
        // and the field turns seldom.
        Quaternion q = root->rotation();
        if (!turnKnown || !(q == turnOf)) {
            turnKnown = true;
            turnOf = q;
            turn.Set(q.zAngle() * kDeg2Rad);
        }
        t.p.Set(p.x, p.y);
        t.q = turn;
        return t;
    }
    mutable bool turnKnown = false;
    mutable Quaternion turnOf;
    mutable b2Rot turn;
};

void SquareGrid::unfile(ColliderPlacement& pl) {
    if (pl.gridSlot < 0) return;
    auto& l = listOf(pl.gridCell);
    size_t i = static_cast<size_t>(pl.gridSlot);
    if (i + 1 < l.size()) {
        l[i] = l.back();
        l[i]->placement()->gridSlot = static_cast<int>(i);
    }
    l.pop_back();
    pl.gridCell = pl.gridSlot = -1;
}

void SquareGrid::grow(Vector2 p) {
    Vector2 lo = p, hi = p;
    // An axis that holds `p` already keeps its squares; only the other one grows (a field
    // laid row by row grows downwards only).
    bool keepX = false, keepY = false;
    if (cols > 0) {
        const float fx = (p.x - origin.x) * (1 / kSide), fy = (p.y - origin.y) * (1 / kSide);
        keepX = fx >= 0 && fx < static_cast<float>(cols);
        keepY = fy >= 0 && fy < static_cast<float>(rows);
        lo = {std::min(lo.x, origin.x), std::min(lo.y, origin.y)};
        hi = {std::max(hi.x, origin.x + cols * kSide), std::max(hi.y, origin.y + rows * kSide)};
    }
    // Room to spare on every side, so that a field filling up grows the squares seldom.
    float mx = keepX ? 0.0f : (hi.x - lo.x) * 0.25f + 2.0f, my = keepY ? 0.0f : (hi.y - lo.y) * 0.25f + 2.0f;
    float nc = keepX ? static_cast<float>(cols) : std::ceil((hi.x - lo.x + 2 * mx) / kSide);
    float nr = keepY ? static_cast<float>(rows) : std::ceil((hi.y - lo.y + 2 * my) / kSide);
    if (!(nc <= kMaxSide && nr <= kMaxSide)) return;  // too far: it goes to the far list
    std::vector<Collider2D*> all = std::move(far);
    far.clear();
    for (auto& l : squares) all.insert(all.end(), l.begin(), l.end());
    origin = {lo.x - mx, lo.y - my};
    cols = static_cast<int>(nc);
    rows = static_cast<int>(nr);
    squares.assign(static_cast<size_t>(cols * rows), {});
    for (Collider2D* c : all) {
        ColliderPlacement& pl = *c->placement();
        file(*c, pl, squareOf(centreOf(pl.box)));
    }
}

// Stores the parameters and builds the matching Box2D shape and its bounds. Sizes are held at 1e-4
// or more, so a collider of zero size does not become a shape without extent. params keeps the
// values before that limit, since place compares against what the collider asks for.
void buildShape(ColliderPlacement& pl, const ShapeParams& sp) {
    pl.params = sp;
    if (sp.kind == Collider2D::Kind::Circle) {
        pl.circle.m_radius = std::max(sp.radius, 1e-4f);
        pl.circle.m_p = v(sp.center);
    } else if (sp.angle == 0) {
        // An unturned box (every field cell and ball): the corners, normals and bounds Box2D
        // would compute for it, without its general turn and bounds pass. The same numbers:
        // turning by zero and placing at the origin change no bit.
        float hx = std::max(sp.half.x, 1e-4f), hy = std::max(sp.half.y, 1e-4f);
        b2Vec2 c = v(sp.center);
        b2PolygonShape& p = pl.poly;
        p.m_count = 4;
        // Counter-clockwise from the lower left, as Box2D's polygon code expects, and normal i
        // belongs to the edge from vertex i to the next. Centre (1, 2) with half size (0.3, 0.2)
        // gives (0.7, 1.8), (1.3, 1.8), (1.3, 2.2) and (0.7, 2.2).
        p.m_vertices[0].Set(c.x + -hx, c.y + -hy);
        p.m_vertices[1].Set(c.x + hx, c.y + -hy);
        p.m_vertices[2].Set(c.x + hx, c.y + hy);
        p.m_vertices[3].Set(c.x + -hx, c.y + hy);
        p.m_normals[0].Set(0.0f, -1.0f);
        p.m_normals[1].Set(1.0f, 0.0f);
        p.m_normals[2].Set(0.0f, 1.0f);
        p.m_normals[3].Set(-1.0f, 0.0f);
        p.m_centroid = c;
        // Box2D counts a polygon's skin radius in its bounds, so it is added here too; otherwise
        // this shortcut and the general path below would give different boxes for equal shapes.
        pl.box.lowerBound.Set(p.m_vertices[0].x - p.m_radius, p.m_vertices[0].y - p.m_radius);
        pl.box.upperBound.Set(p.m_vertices[2].x + p.m_radius, p.m_vertices[2].y + p.m_radius);
        return;
    } else {
        pl.poly.SetAsBox(std::max(sp.half.x, 1e-4f), std::max(sp.half.y, 1e-4f), v(sp.center), sp.angle);
    }
    // For circles and turned boxes: the identity transform leaves the bounds in the shape's own
    // frame, the same frame the shortcut above uses.
    b2Transform id;
    id.SetIdentity();
    pl.shape()->ComputeAABB(&pl.box, id, 0);
}

// The offset is scaled first, then turned, then moved to pos. Offset (1, 0), scale (2, 1), a
// quarter turn and pos (3, 4) give (2, 0), then (0, 2), and so the centre (3, 6).
ShapeParams shapeIn(const Collider2D& c, Vector2 pos, float angleRad, Vector2 scale) {
    // The collider's offset and size in a frame where its object sits at `pos`, turned by
    // `angleRad`, with `scale`.
    ShapeParams sp;
    sp.kind = c.kind();
    Vector2 off{c.offset().x * scale.x, c.offset().y * scale.y};
    // Field colliders are unturned: no sine and cosine for them (1, and the zero itself).
    float cs = 1, sn = angleRad;
    if (angleRad != 0) {
        cs = std::cos(angleRad);
        sn = std::sin(angleRad);
    }
    sp.center = {pos.x + cs * off.x - sn * off.y, pos.y + sn * off.x + cs * off.y};
    sp.angle = angleRad;
    // A circle stays round under uneven scale, the larger axis deciding: radius 0.5 with scale (2,
    // -3) becomes 1.5. The absolute values keep mirrored objects from getting negative sizes.
    if (c.kind() == Collider2D::Kind::Circle) {
        sp.radius = static_cast<const CircleCollider2D&>(c).radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    } else {
        Vector2 s = static_cast<const BoxCollider2D&>(c).size();
        sp.half = {std::fabs(s.x * scale.x) * 0.5f, std::fabs(s.y * scale.y) * 0.5f};
    }
    return sp;
}

/// The position and scale of `t` in `root`'s frame straight from the local transforms, when
/// nothing from `t` up to the root turns (the field's balls and cells): no trip through world
/// space and back. False when something turns.
bool poseBelowRoot(const Transform& t, const Transform& root, Vector2& pos, Vector2& scale) {
    Vector3 p = t.localPosition(), s = t.localScale();
    // The test is for exact identity, so the slightest turn sends the caller to the way through
    // world space. On false, pos and scale are not written and the caller must fill them itself.
    if (!(t.localRotation() == Quaternion::identity())) return false;
    // Wraps the pose in each parent's scale and offset on the way up: local x 1 under a parent at
    // x 10 with scale 2 becomes 10 + 2 * 1 = 12, and the size doubles. The loop ends on reaching
    // the root, so for an object below it the root's own pose is not folded in.
    for (const Transform* q = t.parent(); q && q != &root; q = q->parent()) {
        if (!(q->localRotation() == Quaternion::identity())) return false;
        Vector3 qs = q->localScale();
        p = q->localPosition() + Vector3::scale(qs, p);
        s = Vector3::scale(qs, s);
    }
    pos = {p.x, p.y};
    scale = {s.x, s.y};
    return true;
}

/// The nearest physics group root at or above `t` (nullptr without one) and, found in the
/// same walk up, poseBelowRoot's answer for it: `posed` tells whether `pos` and `scale` were.
Transform* rootAndPose(Transform& t, Vector2& pos, Vector2& scale, bool& posed) {
    if (t.isPhysicsGroupRoot()) {
        posed = poseBelowRoot(t, t, pos, scale);
        return &t;
    }
    Vector3 p = t.localPosition(), s = t.localScale();
    bool unturned = t.localRotation() == Quaternion::identity();
    for (Transform* q = t.parent(); q; q = q->parent()) {
        if (q->isPhysicsGroupRoot()) {
            posed = unturned;
            if (unturned) {
                pos = {p.x, p.y};
                scale = {s.x, s.y};
            }
            return q;
        }
        if (!unturned) continue;
        if (!(q->localRotation() == Quaternion::identity())) {
            unturned = false;
            continue;
        }
        Vector3 qs = q->localScale();
        p = q->localPosition() + Vector3::scale(qs, p);
        s = Vector3::scale(qs, s);
    }
    posed = false;
    return nullptr;
}

/// Does a circle (in the shape's frame) overlap the shape?
bool circleOverlaps(const ShapeParams& sp, Vector2 c, float r) {
    // Shapes that just touch count as overlapping, for circles and boxes alike.
    Vector2 d = c - sp.center;
    if (sp.kind == Collider2D::Kind::Circle) {
        float rr = r + sp.radius;
        return d.sqrMagnitude() <= rr * rr;
    }
    // Field shapes sit unturned in their root's frame: no turn to undo.
    Vector2 l = d;
    if (sp.angle != 0) {
        float cs = std::cos(sp.angle), sn = std::sin(sp.angle);
        l = {cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
    }
    // The point of the box nearest to the circle's centre. For half size (1, 1) and l = (3, 0.5)
    // it is (1, 0.5), so the circle reaches the box from radius 2 on. A centre inside the box
    // gives distance 0 and overlaps at once.
    Vector2 q{std::clamp(l.x, -sp.half.x, sp.half.x), std::clamp(l.y, -sp.half.y, sp.half.y)};
    return (l - q).sqrMagnitude() <= r * r;
}

// The serials are put in order first, so (a, b) and (b, a) share one key: 7 and 3 give 3 in the
// upper half and 7 in the lower. Keys are distinct as long as serials fit in 32 bits.
uint64_t pairKey(const Collider2D* a, const Collider2D* b) {
    uint64_t sa = a->serial(), sb = b->serial();
    if (sa > sb) std::swap(sa, sb);
    return (sa << 32) ^ sb;
}

}  // namespace

struct PhysicsWorld::Impl : public b2ContactFilter, public b2ContactListener {
    b2World world{b2Vec2(0, -9.81f)};
    /// An object to bring up to date, read through its pointer while its handle lives.
    struct Dirty {
        std::weak_ptr<GameObject> ref;
        GameObject* object;
    };
    std::vector<Dirty> dirty;
    /// Emptied storage of the last synced dirty list, kept so a frame's sync allocates nothing.
    std::vector<Dirty> spareDirty;
    std::unordered_map<Transform*, std::unique_ptr<GroupData>> groups;
    /// The groups in the order they were made: walks over the groups (contact pairs, query
    /// results) must not follow the addresses the hash map is keyed by, or a run that
    /// allocated differently before would meet its contacts in another order.
    std::vector<GroupData*> groupList;

    struct Event {
        Collider2D* a;
        Collider2D* b;
        bool trigger;
        bool begin;
        std::vector<Vector2> points;
        Vector2 normal;
    };
    std::vector<Event> events;
    std::unordered_map<uint64_t, std::pair<Collider2D*, Collider2D*>> groupPairs, groupPairsPrev;
    std::unordered_set<uint64_t> beganThisStep;
    std::vector<Collider2D*> groupHits;
    /// The squares' marks of the last `collidersNear` that walked them, and its number.
    std::vector<uint32_t> squareStamps;
    uint32_t squareLook = 0;
    bool stepping = false;

    static b2AABB zeroBox() {
        b2AABB b;
        b.lowerBound.SetZero();
        b.upperBound.SetZero();
        return b;
    }
    // ---- change records for callers that keep query results ----
    /// Where a collider was findable when its record entry was made.
    struct Was {
        bool findable = false;
        Transform* root = nullptr;
        int layer = 0;
        ShapeParams params;
        b2AABB box = zeroBox();
        bool gone = false;  // removed since (the pointer may be reused by a new collider)
        uint64_t serial = 0;  // the collider's, telling a reused pointer from the same collider
        std::weak_ptr<GameObject> object;  // whose collider it is
        /// Found by the same queries, in the same place, as `o` was.
        bool sameAs(const Was& o) const {
            return findable == o.findable && (!findable || (root == o.root && layer == o.layer && params == o.params));
        }
    };
    struct Watch {
        uint32_t mask = 0;
        bool overflow = false;
        std::unordered_map<const Collider2D*, Was> changed;
        /// Objects on the watched layers that moved, changed layer, were switched or came
        /// back, whatever their colliders did.
        std::unordered_map<const GameObject*, std::weak_ptr<GameObject>> objects;
        /// The changes given by the last take: where each collider was findable before and is
        /// now, for telling which queries they can alter.
        struct Taken {
            Was was, now;
        };
        std::vector<Taken> taken;
    };
    static constexpr size_t kWatchLimit = 512;
    /// Rounds of the change records: a new one starts whenever a watcher takes its changes.
    uint64_t noteRound = 1;
    std::vector<Watch> watches;
    /// The number of watches[0]: numbers are never given twice, so a record from a scene
    /// before the last unload finds nothing rather than another's changes.
    int firstWatch = 0;
    /// Placed colliders per layer that are not grouped: their moves are not recorded.
    std::array<int, 32> looseCount{};

    static Was wasOf(const ColliderPlacement& pl) {
        Was w;
        if (pl.mode == ColliderPlacement::Mode::Group && pl.group && !pl.disabled) {
            w.findable = true;
            w.root = pl.group->root;
            w.layer = pl.groupLayer;
            w.params = pl.params;
            w.box = aabbOf(pl);
        }
        return w;
    }
    /// Called before a change that may move, switch or remove `c` (now on `newLayer`).
    void noteChange(const Collider2D& c, ColliderPlacement& pl, int newLayer) {
        // Most calls end here (no watcher, or noted this round already): kept inline.
        if (watches.empty() || pl.noted == noteRound) return;
        noteNewChange(c, pl, newLayer);
    }
    void noteNewChange(const Collider2D& c, ColliderPlacement& pl, int newLayer) {
        uint32_t bits = Layers::bit(newLayer);
        if (pl.mode == ColliderPlacement::Mode::Group) bits |= Layers::bit(pl.groupLayer);
        bool everywhere = true;
        for (auto& w : watches) {
            if (w.overflow) continue;
            if (!(w.mask & bits)) {
                everywhere = false;
                continue;
            }
            auto it = w.changed.find(&c);
            if (it != w.changed.end()) {
                it->second.gone = false;
                continue;
            }
            if (w.changed.size() >= kWatchLimit) {
                w.overflow = true;
                w.changed.clear();
                w.objects.clear();
                continue;
            }
            Was was = wasOf(pl);
            was.object = c.gameObject().weak_from_this();
            was.serial = c.serial();
            w.changed.emplace(&c, std::move(was));
        }
        // Noted in every watcher: later changes this round add nothing.
        if (everywhere) pl.noted = noteRound;
    }
    /// An object brought up to date (or switched), on the layer it is on now.
    void noteObject(GameObject& o) {
        // Once a round is enough: a wobbling ball is brought up to date every step.
        if (o.m_physicsNoted == noteRound) return;
        bool everywhere = true;
        for (auto& w : watches) {
            if (w.overflow) continue;
            if (!(w.mask & Layers::bit(o.layer()))) {
                everywhere = false;
                continue;
            }
            if (w.objects.count(&o)) continue;
            if (w.objects.size() >= kWatchLimit) {
                w.overflow = true;
                w.changed.clear();
                w.objects.clear();
                continue;
            }
            w.objects.emplace(&o, o.weak_from_this());
        }
        // Noted wherever it can be: later notes this round add nothing.
        if (everywhere) o.m_physicsNoted = noteRound;
    }
    void noteGone(const Collider2D& c, ColliderPlacement& pl) {
        if (watches.empty()) return;
        noteChange(c, pl, pl.mode == ColliderPlacement::Mode::Group ? pl.groupLayer : c.gameObject().layer());
        for (auto& w : watches)
            if (auto it = w.changed.find(&c); it != w.changed.end()) it->second.gone = true;
        // Placed again this round, it must be noted again (and no longer gone).
        pl.noted = 0;
    }
    bool anyLoose(uint32_t mask) const {
        for (size_t l = 0; mask; ++l, mask >>= 1)
            if ((mask & 1u) && looseCount[l] > 0) return true;
        return false;
    }
    void setLoose(ColliderPlacement& pl, int layer) {
        if (pl.looseLayer == layer) return;
        if (pl.looseLayer >= 0) --looseCount[static_cast<size_t>(pl.looseLayer)];
        pl.looseLayer = layer;
        if (layer >= 0) ++looseCount[static_cast<size_t>(layer)];
    }

    // The world keeps plain pointers to this object as its filter and listener, so Impl must stay
    // at one address; PhysicsWorld holds it through a unique_ptr.
    Impl() {
        world.SetContactFilter(this);
        world.SetContactListener(this);
        world.SetAllowSleeping(true);
    }

    static Collider2D* colliderOf(b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    }
    /// Collects the colliders of Box2D's own tree, on the mask's layers, that `probe` placed at
    /// `px` overlaps.
    template <class Shape>
    struct OverlapQuery : b2QueryCallback {
        std::vector<Collider2D*>* out = nullptr;
        uint32_t mask = 0;
        const Shape* probe = nullptr;
        const b2Transform* px = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (c && (mask & Layers::bit(c->gameObject().layer())) &&
                b2TestOverlap(probe, 0, f->GetShape(), 0, *px, f->GetBody()->GetTransform()))
                out->push_back(c);
            return true;
        }
    };

    // Box2D asks this before it makes a contact. Fixtures of one rigidbody do not meet, and the
    // rest go by the layer table. An existing contact is not asked about again until its fixtures
    // are refiltered, which layerChanged does.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        if (!a || !b) return false;
        if (a->attachedRigidbody() && a->attachedRigidbody() == b->attachedRigidbody()) return false;
        return PhysicsWorld::layersCollide(a->gameObject().layer(), b->gameObject().layer());
    }

    void BeginContact(b2Contact* c) override {
        if (!stepping) return;
        Collider2D* a = colliderOf(c->GetFixtureA());
        Collider2D* b = colliderOf(c->GetFixtureB());
        if (!a || !b) return;
        // One sensor is enough to make the contact a trigger. Box2D works out no contact points
        // for sensors, so only solid contacts get theirs filled in.
        Event e{a, b, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(), true, {}, {}};
        if (!e.trigger) fillPoints(c, e);
        beganThisStep.insert(pairKey(a, b));
        events.push_back(std::move(e));
    }

    // Only the first pointCount entries of the world manifold are set, so the loop goes by the
    // manifold's own count.
    static void fillPoints(b2Contact* c, Event& e) {
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        int n = c->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i) e.points.push_back(v(wm.points[i]));
        e.normal = v(wm.normal);
    }

    // ---- placement ----
    b2Body* bodyOf(Rigidbody2D* rb) { return rb ? static_cast<b2Body*>(rb->m_body) : nullptr; }

    Rigidbody2D* liveBody(GameObject& o) {
        for (Component* c : o.physicsParts())
            if (c->m_physicsKind == 2)
                if (auto* rb = static_cast<Rigidbody2D*>(c); rb->m_body && rb->isActiveAndEnabled()) return rb;
        return nullptr;
    }

    void unplace(Collider2D& c) {
        ColliderPlacement* pl = c.placement();
        if (!pl) return;
        // Any collider may be in a record (one never placed is noted when its object changes).
        noteGone(c, *pl);
        setLoose(*pl, -1);
        if (pl->fixture && pl->body) pl->body->DestroyFixture(pl->fixture);
        pl->fixture = nullptr;
        if (pl->staticBody) world.DestroyBody(pl->staticBody);
        pl->staticBody = nullptr;
        pl->body = nullptr;
        if (pl->group) {
            GroupData* g = pl->group;
            g->tree(pl->groupLayer).DestroyProxy(pl->proxy);
            g->grid(pl->groupLayer).unfile(*pl);
            g->countLayer(pl->groupLayer, -1);
            --g->count;
            pl->group = nullptr;
            pl->proxy = -1;
            if (g->count <= 0) {
                std::erase(groupList, g);
                groups.erase(g->root);
            }
        }
        pl->mode = ColliderPlacement::Mode::None;
    }

    // Box2D copies the shape, so a later buildShape does not reach an existing fixture and a
    // changed shape needs a new one. The user data is the way back to the collider for colliderOf.
    b2Fixture* makeFixture(b2Body* body, Collider2D& c, ColliderPlacement& pl) {
        b2FixtureDef fd;
        fd.shape = pl.shape();
        fd.isSensor = c.isTrigger();
        fd.friction = c.friction();
        fd.restitution = c.bounciness();
        // Contacts that close more slowly than this do not bounce, so slow touches come to rest.
        fd.restitutionThreshold = 0.5f;
        fd.density = c.density();
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        pl.trigger = c.isTrigger();
        pl.friction = c.friction();
        pl.restitution = c.bounciness();
        pl.density = c.density();
        return body->CreateFixture(&fd);
    }

    bool materialChanged(const Collider2D& c, const ColliderPlacement& pl) const {
        return pl.trigger != c.isTrigger() || pl.friction != c.friction() || pl.restitution != c.bounciness() ||
               pl.density != c.density();
    }

    void place(Collider2D& c) {
        ColliderPlacement* pl = c.placement();
        GameObject& o = c.gameObject();
        bool wanted = c.m_awoken && c.enabled() && o.activeInHierarchy() && !o.markedForDestroy();
        if (!wanted) {
            // Never placed (a ball's circle until launch): nothing to take out.
            if (pl->mode == ColliderPlacement::Mode::None) {
                // Watchers hear of it all the same: its object may be on their layers with
                // nothing that queries find.
                noteChange(c, *pl, o.layer());
                setLoose(*pl, -1);
                return;
            }
            // A field collider that is switched off keeps its place in the group's tree and
            // is only skipped: the cells are switched on and off together around every shot.
            if (pl->mode == ColliderPlacement::Mode::Group && !o.markedForDestroy()) {
                if (!pl->disabled) noteChange(c, *pl, pl->groupLayer);
                pl->disabled = true;
                return;
            }
            unplace(c);
            return;
        }
        const bool wasDisabled = pl->disabled;
        Transform& t = o.transform();
        Rigidbody2D* rb = liveBody(o);
        if (rb) {
            pl->disabled = false;
            Vector3 ls = t.lossyScale();
            ShapeParams sp = shapeIn(c, {0, 0}, 0, {ls.x, ls.y});
            b2Body* body = bodyOf(rb);
            if (pl->mode == ColliderPlacement::Mode::OnBody && pl->body == body && pl->params == sp &&
                !materialChanged(c, *pl)) {
                setLoose(*pl, o.layer());
                return;
            }
            unplace(c);
            buildShape(*pl, sp);
            pl->fixture = makeFixture(body, c, *pl);
            pl->body = body;
            pl->mode = ColliderPlacement::Mode::OnBody;
            setLoose(*pl, o.layer());
            return;
        }
        Vector2 pos, scale;
        bool posed = false;
        if (Transform* root = rootAndPose(t, pos, scale, posed)) {
            Vector3 rs = rootScale(*root);
            float ang = 0;
            if (!posed) {
                Vector3 rp = root->inverseTransformPoint(t.position());
                ang = (t.angleZ() - root->angleZ()) * kDeg2Rad;
                Vector3 ls = t.lossyScale();
                auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
                scale = {div(ls.x, rs.x), div(ls.y, rs.y)};
                pos = {rp.x, rp.y};
            }
            // Positions below the root are in its unscaled frame.
            pos = {pos.x * rs.x, pos.y * rs.y};
            ShapeParams sp = shapeIn(c, pos, ang, scale);
            int layer = o.layer();
            if (pl->mode == ColliderPlacement::Mode::Group && pl->group && pl->group->root == root) {
                GroupData* g = pl->group;
                if (pl->params == sp && pl->groupLayer == layer) {
                    if (wasDisabled) noteChange(c, *pl, layer);
                    pl->disabled = false;
                    pl->trigger = c.isTrigger();
                    return;
                }
                noteChange(c, *pl, layer);
                pl->disabled = false;
                if (pl->groupLayer != layer) {
                    g->tree(pl->groupLayer).DestroyProxy(pl->proxy);
                    g->grid(pl->groupLayer).unfile(*pl);
                    g->countLayer(pl->groupLayer, -1);
                    buildShape(*pl, sp);
                    pl->proxy = g->tree(layer).CreateProxy(aabbOf(*pl), &c);
                    g->grid(layer).add(c, *pl, aabbOf(*pl));
                    g->countLayer(layer, 1);
                    pl->groupLayer = layer;
                } else {
                    b2AABB old = aabbOf(*pl);
                    buildShape(*pl, sp);
                    b2AABB now = aabbOf(*pl);
                    g->tree(layer).MoveProxy(pl->proxy, now, now.GetCenter() - old.GetCenter());
                    g->grid(layer).move(c, *pl, now);
                }
                pl->trigger = c.isTrigger();
                return;
            }
            unplace(c);
            pl->disabled = false;
            noteChange(c, *pl, layer);
            auto& gptr = groups[root];
            if (!gptr) {
                gptr = std::make_unique<GroupData>();
                gptr->root = root;
                groupList.push_back(gptr.get());
            }
            GroupData* g = gptr.get();
            buildShape(*pl, sp);
            pl->proxy = g->tree(layer).CreateProxy(aabbOf(*pl), &c);
            g->grid(layer).add(c, *pl, aabbOf(*pl));
            pl->groupLayer = layer;
            pl->group = g;
            pl->mode = ColliderPlacement::Mode::Group;
            pl->trigger = c.isTrigger();
            g->countLayer(layer, 1);
            ++g->count;
            return;
        }
        // Static collider with a body of its own at the object's world pose.
        pl->disabled = false;
        Vector3 wp = t.position();
        float ang = t.angleZ() * kDeg2Rad;
        Vector3 ls = t.lossyScale();
        ShapeParams sp = shapeIn(c, {0, 0}, 0, {ls.x, ls.y});
        if (pl->mode == ColliderPlacement::Mode::Static && pl->params == sp && !materialChanged(c, *pl)) {
            b2Vec2 bp = pl->staticBody->GetPosition();
            if (bp.x != wp.x || bp.y != wp.y || pl->staticBody->GetAngle() != ang)
                pl->staticBody->SetTransform(b2Vec2(wp.x, wp.y), ang);
            setLoose(*pl, o.layer());
            return;
        }
        unplace(c);
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position.Set(wp.x, wp.y);
        bd.angle = ang;
        pl->staticBody = world.CreateBody(&bd);
        buildShape(*pl, sp);
        pl->fixture = makeFixture(pl->staticBody, c, *pl);
        pl->body = pl->staticBody;
        pl->mode = ColliderPlacement::Mode::Static;
        setLoose(*pl, o.layer());
    }

    /// A grouped collider that was only switched on or off keeps its shape and place: only
    /// its flag changes (the field's 781 cells are switched around every shot).
    bool switchOnly(Collider2D& c) {
        ColliderPlacement* pl = c.placement();
        // False tells the caller to use place or the queue: a collider outside a group, or one
        // about to be destroyed, needs more than a flag.
        if (pl->mode != ColliderPlacement::Mode::Group || !pl->group || c.gameObject().markedForDestroy()) return false;
        const bool wanted = c.m_awoken && c.isActiveAndEnabled();
        // disabled is the opposite of wanted, so equality here means that the flag is already
        // right.
        if (wanted == !pl->disabled) return true;
        // Noted while the old flag still stands, as the record must show whether queries found the
        // collider before.
        noteChange(c, *pl, pl->groupLayer);
        pl->disabled = !wanted;
        return true;
    }

    static b2AABB aabbOf(const ColliderPlacement& pl) { return pl.box; }

    // Makes, updates or destroys the Box2D body to match its component, carrying the object's pose
    // into Box2D; the way back is in doStep. Each group of values is compared first, because
    // setting them wakes the body and would keep a resting one from sleeping.
    void syncBody(Rigidbody2D& rb) {
        GameObject& o = rb.gameObject();
        bool wanted = rb.m_awoken && rb.isActiveAndEnabled() && !o.markedForDestroy();
        b2Body* body = bodyOf(&rb);
        if (!wanted) {
            if (body) destroyBody(rb);
            return;
        }
        Vector3 wp = o.transform().position();
        float ang = o.transform().angleZ() * kDeg2Rad;
        if (!body) {
            b2BodyDef bd;
            bd.type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
            bd.position.Set(wp.x, wp.y);
            bd.angle = ang;
            bd.gravityScale = rb.gravityScale();
            bd.fixedRotation = rb.freezeRotation();
            bd.linearDamping = rb.linearDrag();
            // Velocities set while there was no body wait in the pending fields, and the new body
            // starts with them.
            bd.linearVelocity = v(rb.m_pendingVelocity);
            bd.angularVelocity = rb.m_pendingAngular * kDeg2Rad;
            bd.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
            body = world.CreateBody(&bd);
            // Must be set before the colliders are placed: liveBody looks at m_body and would not
            // find the new body otherwise.
            rb.m_body = body;
            // The object's colliders move onto the new body.
            for (auto& c : o.components())
                if (auto* col = dynamic_cast<Collider2D*>(c.get())) place(*col);
            return;
        }
        b2BodyType type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
        if (body->GetType() != type || body->GetGravityScale() != rb.gravityScale() ||
            body->IsFixedRotation() != rb.freezeRotation() || body->GetLinearDamping() != rb.linearDrag()) {
            body->SetType(type);
            body->SetGravityScale(rb.gravityScale());
            body->SetFixedRotation(rb.freezeRotation());
            body->SetLinearDamping(rb.linearDrag());
            // A sleeping body would not notice that gravity now pulls it.
            body->SetAwake(true);
        }
        b2Vec2 bp = body->GetPosition();
        // With frozen rotation a turn of the object alone does not count as a move; the angle is
        // then taken over only together with a new position.
        if (bp.x != wp.x || bp.y != wp.y || (!rb.freezeRotation() && body->GetAngle() != ang)) {
            body->SetTransform(b2Vec2(wp.x, wp.y), ang);
            body->SetAwake(true);
        }
    }

    void destroyBody(Rigidbody2D& rb) {
        b2Body* body = bodyOf(&rb);
        if (!body) return;
        // bodyVelocity answers from this while there is no body, and syncBody gives it to the next
        // one.
        rb.m_pendingVelocity = v(body->GetLinearVelocity());
        // Fixtures go with the body; their colliders become unplaced and are placed again
        // as static colliders.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = colliderOf(f)) {
                // The placements let go of the fixtures before DestroyBody frees them; otherwise
                // unplace would destroy them a second time.
                c->placement()->fixture = nullptr;
                c->placement()->body = nullptr;
                c->placement()->mode = ColliderPlacement::Mode::None;
            }
        world.DestroyBody(body);
        // Cleared before the colliders are placed again, so that liveBody no longer finds this
        // body and they go to a group or a static body, or stay out if switched off.
        rb.m_body = nullptr;
        GameObject& o = rb.gameObject();
        for (auto& c : o.components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get())) place(*col);
    }

    /// `moved`: more than a switch of a collider (a move, a new layer, shape or body).
    void markDirty(GameObject& o, bool moved = true) {
        if (moved) o.m_physicsMoved = true;
        if (o.m_physicsDirty) return;
        o.m_physicsDirty = true;
        dirty.push_back({o.weak_from_this(), &o});
    }

    // Queues an object and its descendants that have physics components, since a parent's move
    // shifts them all. The walk ends at group roots: xf reads a root's pose afresh, so the grouped
    // colliders below need no work.
    void walkDirty(Transform& t, bool isStart) {
        if (t.isPhysicsGroupRoot()) {
            // Colliders below a root live in its frame: moving the root moves none of them.
            if (!isStart) return;
            if (t.gameObject().physicsCount() > 0) markDirty(t.gameObject());
            return;
        }
        if (t.gameObject().physicsCount() > 0) markDirty(t.gameObject());
        for (Transform* ch : t.children()) walkDirty(*ch, false);
    }

    /// A sync moves no transform: the roots' scales are worked out once per sync (the wobble
    /// moves dozens of balls below the same root).
    Transform* scaledRoot = nullptr;
    Vector3 scaledRootScale;
    bool syncing = false;
    Vector3 rootScale(Transform& root) {
        if (!syncing) return root.lossyScale();
        if (scaledRoot != &root) {
            scaledRoot = &root;
            scaledRootScale = root.lossyScale();
        }
        return scaledRootScale;
    }

    void syncAll() {
        if (dirty.empty()) return;
        syncing = true;
        scaledRoot = nullptr;
        // The list to sync takes the dirty objects; marks made while syncing go into the spare
        // storage, which becomes the new dirty list.
        std::vector<Dirty> list;
        list.swap(spareDirty);
        list.swap(dirty);
        for (auto& w : list) {
            if (w.ref.expired()) continue;
            GameObject* o = w.object;
            o->m_physicsDirty = false;
            if (!watches.empty()) noteObject(*o);
            const bool moved = o->m_physicsMoved;
            o->m_physicsMoved = false;
            const std::vector<Component*>& parts = o->physicsParts();
            for (size_t i = 0; i < parts.size(); ++i)
                if (Component* k = parts[i]; k->m_physicsKind == 2)
                    syncBody(*static_cast<Rigidbody2D*>(k));
            for (size_t i = 0; i < parts.size(); ++i)
                if (Component* k = parts[i]; k->m_physicsKind == 1) {
                    auto* c = static_cast<Collider2D*>(k);
                    if (!moved && switchOnly(*c)) continue;
                    place(*c);
                }
        }
        syncing = false;
        list.clear();
        if (list.capacity() > spareDirty.capacity())
            spareDirty.swap(list);
    }

    // ---- contacts with grouped colliders ----
    void groupContacts() {
        groupPairsPrev.swap(groupPairs);
        groupPairs.clear();
        if (groups.empty()) return;
        auto& table = collisionTable();
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() == b2_staticBody) continue;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                Collider2D* fc = colliderOf(f);
                if (!fc) continue;
                int fl = fc->gameObject().layer();
                b2AABB fb = f->GetAABB(0);
                for (GroupData* g : groupList) {
                    if ((table[static_cast<size_t>(fl)] & g->layerMask()) == 0) continue;
                    b2Transform gx = g->xf();
                    b2AABB local = toLocal(fb, gx);
                    std::vector<Collider2D*>& hits = groupHits;  // one list for every fixture
                    hits.clear();
                    g->query(table[static_cast<size_t>(fl)], local, [&](Collider2D* c) { hits.push_back(c); });
                    for (Collider2D* gc : hits) {
                        if (gc->placement()->disabled) continue;
                        if (!PhysicsWorld::layersCollide(fl, gc->gameObject().layer())) continue;
                        const ColliderPlacement* gp = gc->placement();
                        if (!b2TestOverlap(gp->shape(), 0, f->GetShape(), 0, gx, b->GetTransform())) continue;
                        uint64_t key = pairKey(fc, gc);
                        if (groupPairs.count(key)) continue;
                        groupPairs[key] = {fc, gc};
                        bool trigger = f->IsSensor() || gc->isTrigger();
                        bool begin = !groupPairsPrev.count(key);
                        Event e{fc, gc, trigger, begin, {}, {}};
                        if (!trigger) contactPoints(gp, gx, f, b->GetTransform(), e);
                        events.push_back(std::move(e));
                    }
                }
            }
        }
    }

    // Box2D has no contact for these pairs, so the manifold is worked out here with the routine
    // for the two shape types; a ball's circle against a grouped box, for example, goes in with
    // the box first. When the routine yields no points, e.points stays empty.
    static void contactPoints(const ColliderPlacement* gp, const b2Transform& gx, b2Fixture* f,
                              const b2Transform& bx, Event& e) {
        b2Manifold m;
        const b2Shape* sa = gp->shape();
        const b2Shape* sb = f->GetShape();
        bool aCircle = sa->GetType() == b2Shape::e_circle, bCircle = sb->GetType() == b2Shape::e_circle;
        if (aCircle && bCircle)
            b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), gx, static_cast<const b2CircleShape*>(sb), bx);
        else if (!aCircle && bCircle)
            b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), gx,
                                      static_cast<const b2CircleShape*>(sb), bx);
        else if (aCircle && !bCircle)
            b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), bx,
                                      static_cast<const b2CircleShape*>(sa), gx);
        else
            b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), gx, static_cast<const b2PolygonShape*>(sb), bx);
        b2WorldManifold wm;
        wm.Initialize(&m, gx, sa->m_radius, bx, sb->m_radius);
        for (int i = 0; i < m.pointCount; ++i) e.points.push_back(v(wm.points[i]));
        e.normal = v(wm.normal);
    }

    // Brings all four corners into the frame and encloses them. The result can be larger than the
    // true area but not smaller: a 2 by 2 square seen from a frame turned by 45 degrees becomes
    // about 2.83 by 2.83, so a finer test has to follow.
    static b2AABB toLocal(const b2AABB& box, const b2Transform& xf) {
        b2Vec2 c[4] = {box.lowerBound, {box.upperBound.x, box.lowerBound.y}, box.upperBound,
                       {box.lowerBound.x, box.upperBound.y}};
        b2AABB out;
        out.lowerBound = out.upperBound = b2MulT(xf, c[0]);
        for (int i = 1; i < 4; ++i) {
            b2Vec2 p = b2MulT(xf, c[i]);
            out.lowerBound = b2Min(out.lowerBound, p);
            out.upperBound = b2Max(out.upperBound, p);
        }
        return out;
    }

    // The events are moved out first, so the list being walked is not the one that new events go
    // into. Both sides get each event, the second with the normal reversed.
    void deliver() {
        auto list = std::move(events);
        events.clear();
        for (auto& e : list) {
            send(*e.a, *e.b, e, false);
            send(*e.b, *e.a, e, true);
        }
    }

    static void send(Collider2D& self, Collider2D& other, const Event& e, bool flipNormal) {
        GameObject& o = self.gameObject();
        // Checked anew for each send, because a callback earlier in the list may have marked
        // either object for destruction.
        if (o.markedForDestroy() || other.gameObject().markedForDestroy()) return;
        Collision2D col;
        // Trigger callbacks receive only the other collider, so nothing is filled in for them.
        if (!e.trigger) {
            col.collider = &other;
            col.otherCollider = &self;
            col.gameObject = &other.gameObject();
            col.rigidbody = other.attachedRigidbody();
            col.contacts = e.points;
            col.normal = flipNormal ? -e.normal : e.normal;
        }
        // Components may be added while callbacks run: take the count first.
        size_t n = o.components().size();
        // The second test ends the loop early if a callback has removed components.
        for (size_t i = 0; i < n && i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            if (!c->m_started && !c->m_awoken) continue;
            if (e.trigger) {
                if (e.begin)
                    c->onTriggerEnter2D(other);
                else
                    c->onTriggerStay2D(other);
            } else {
                if (e.begin)
                    c->onCollisionEnter2D(col);
                else
                    c->onCollisionStay2D(col);
            }
        }
    }

    // One step in a fixed order: sync the scene into Box2D, step, write the poses back, gather
    // continuing contacts, sync again, find contacts with grouped colliders, and deliver.
    // Callbacks run last, when the poses are final; objects they move are queued for the next
    // sync.
    void doStep(float dt) {
        syncAll();
        Vector2 g = gravityRef();
        world.SetGravity(b2Vec2(g.x, g.y));
        beganThisStep.clear();
        stepping = true;
        // Eight velocity and three position iterations for Box2D's solver.
        world.Step(dt, 8, 3);
        stepping = false;
        // Bodies drive their transforms.
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() == b2_staticBody) continue;
            auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
            // A sleeping body has not moved, so its transform is left alone and its children are
            // not queued for nothing.
            if (!rb || !b->IsAwake()) continue;
            rb->transform().setWorldFromPhysics(v(b->GetPosition()), b->GetAngle() * kRad2Deg, !b->IsFixedRotation());
        }
        // Continuing Box2D contacts.
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            Collider2D* a = colliderOf(c->GetFixtureA());
            Collider2D* b = colliderOf(c->GetFixtureB());
            // A contact that began in this step is in Box2D's list too; skipping it keeps enter
            // and stay from both being sent in one step.
            if (!a || !b || beganThisStep.count(pairKey(a, b))) continue;
            Event e{a, b, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(), false, {}, {}};
            if (!e.trigger) fillPoints(c, e);
            events.push_back(std::move(e));
        }
        syncAll();  // write-back moved children of bodies
        groupContacts();
        deliver();
    }
};

PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Only the frame loop gives a scene its world, and it gives a PhysicsWorld.
PhysicsWorld* PhysicsWorld::of(Scene& s) { return static_cast<PhysicsWorld*>(s.physics()); }

void PhysicsWorld::step(float dt) { m->doStep(dt); }
void PhysicsWorld::sync() { m->syncAll(); }

void PhysicsWorld::transformChanged(Transform& t) { m->walkDirty(t, true); }
// Refilter makes Box2D ask ShouldCollide again about existing contacts, which would otherwise go
// on under the old layer's rules. A grouped collider has no fixture and changes trees at the next
// sync.
void PhysicsWorld::layerChanged(GameObject& o) {
    for (auto& c : o.components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()))
            if (col->placement()->fixture) col->placement()->fixture->Refilter();
    m->markDirty(o);
}
void PhysicsWorld::objectActiveChanged(GameObject& o) { m->markDirty(o, false); }
void PhysicsWorld::colliderChanged(Collider2D& c) { m->markDirty(c.gameObject()); }
// With a move still pending the shortcut is not taken: the collider's place must be worked out
// anyway, so the switch waits in the queue with it.
void PhysicsWorld::colliderSwitched(Collider2D& c) {
    // A placed field collider takes the switch at once (every query and step would see it
    // first anyway): no sync pass over hundreds of cells afterwards.
    if (!c.gameObject().m_physicsMoved && m->switchOnly(c)) {
        if (!m->watches.empty()) m->noteObject(c.gameObject());
        return;
    }
    m->markDirty(c.gameObject(), false);
}
// Done at once and not queued, because fixtures and proxies point to the collider and must not
// outlast it.
void PhysicsWorld::removeCollider(Collider2D& c) { m->unplace(c); }
void PhysicsWorld::rigidbodyChanged(Rigidbody2D& rb) { m->markDirty(rb.gameObject()); }
void PhysicsWorld::removeRigidbody(Rigidbody2D& rb) { m->destroyBody(rb); }

Vector2 PhysicsWorld::bodyVelocity(const Rigidbody2D& rb) const {
    auto* b = static_cast<b2Body*>(rb.m_body);
    return b ? v(b->GetLinearVelocity()) : rb.m_pendingVelocity;
}
// The pending value is stored even when a body exists. Setting zero does not wake a sleeping body.
void PhysicsWorld::setBodyVelocity(Rigidbody2D& rb, Vector2 vel) {
    rb.m_pendingVelocity = vel;
    if (auto* b = static_cast<b2Body*>(rb.m_body)) {
        b->SetLinearVelocity(b2Vec2(vel.x, vel.y));
        if (vel.sqrMagnitude() > 0) b->SetAwake(true);
    }
}
float PhysicsWorld::bodyAngularVelocity(const Rigidbody2D& rb) const {
    auto* b = static_cast<b2Body*>(rb.m_body);
    return b ? b->GetAngularVelocity() * kRad2Deg : rb.m_pendingAngular;
}
// Degrees per second on the component's side, radians in Box2D: 180 goes in as about 3.14.
void PhysicsWorld::setBodyAngularVelocity(Rigidbody2D& rb, float d) {
    rb.m_pendingAngular = d;
    if (auto* b = static_cast<b2Body*>(rb.m_body)) b->SetAngularVelocity(d * kDeg2Rad);
}
// Syncs first, so a body that is still queued gets made in time. If there is none even then, the
// force is dropped. Box2D adds up forces until the next step uses them.
void PhysicsWorld::addBodyForce(Rigidbody2D& rb, Vector2 f) {
    m->syncAll();
    if (auto* b = static_cast<b2Body*>(rb.m_body)) b->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
}
// No sync happens here, so a density set just before shows only after the next one.
float PhysicsWorld::bodyMass(const Rigidbody2D& rb) const {
    auto* b = static_cast<b2Body*>(rb.m_body);
    return b ? b->GetMass() : 0.0f;
}

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vector2 center, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    overlapCircleAll(center, radius, layerMask, out);
    return out;
}


std::unique_ptr<TrialBody> PhysicsWorld::trial(Rigidbody2D& rb, Vector2 scale) {
    m->syncAll();
    auto t = std::make_unique<TrialBody>();
    b2World& w = t->world();
    w.SetGravity(m->world.GetGravity());
    const int layer = rb.gameObject().layer();
    for (b2Body* b = m->world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_staticBody) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = Impl::colliderOf(f);
            if (f->IsSensor() || !c || !layersCollide(layer, c->gameObject().layer())) continue;
            b2BodyDef bd;
            bd.type = b2_staticBody;
            bd.position = b->GetPosition();
            bd.angle = b->GetAngle();
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = f->GetDensity();
            w.CreateBody(&bd)->CreateFixture(&fd);
        }
    }
    GameObject& o = rb.gameObject();
    const Vector3 wp = o.transform().position();
    b2BodyDef bd;
    bd.type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    bd.position.Set(wp.x, wp.y);
    bd.angle = o.transform().angleZ() * kDeg2Rad;
    bd.gravityScale = rb.gravityScale();
    bd.fixedRotation = rb.freezeRotation();
    bd.linearDamping = rb.linearDrag();
    bd.linearVelocity = v(bodyVelocity(rb));
    b2Body* body = w.CreateBody(&bd);
    for (auto& comp : o.components()) {
        auto* c = dynamic_cast<Collider2D*>(comp.get());
        if (!c) continue;
        ColliderPlacement shape;
        buildShape(shape, shapeIn(*c, {0, 0}, 0, scale));
        b2FixtureDef fd;
        fd.shape = shape.shape();
        fd.isSensor = c->isTrigger();
        fd.friction = c->friction();
        fd.restitution = c->bounciness();
        fd.restitutionThreshold = 0.5f;
        fd.density = c->density();
        body->CreateFixture(&fd);
    }
    t->setBody(body);
    return t;
}

void PhysicsWorld::overlapBoxAll(Vector2 center, Vector2 size, uint32_t layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    m->syncAll();
    b2PolygonShape probe;
    probe.SetAsBox(std::max(size.x * 0.5f, 1e-4f), std::max(size.y * 0.5f, 1e-4f));
    b2Transform px;
    px.Set(b2Vec2(center.x, center.y), 0);
    b2AABB box;
    probe.ComputeAABB(&box, px, 0);
    Impl::OverlapQuery<b2PolygonShape> q;
    q.out = &out;
    q.mask = layerMask;
    q.probe = &probe;
    q.px = &px;
    if (m->anyLoose(layerMask)) m->world.QueryAABB(&q, box);
    for (auto& [root, g] : m->groups) {
        if (!(g->layerMask() & layerMask)) continue;
        b2Transform gx = g->xf();
        g->query(layerMask, Impl::toLocal(box, gx), [&](Collider2D* c) {
            const ColliderPlacement* gp = c->placement();
            if (!gp->disabled && b2TestOverlap(gp->shape(), 0, &probe, 0, gx, px)) out.push_back(c);
        });
    }
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->serial() < b->serial(); });
}

void PhysicsWorld::overlapCircleAll(Vector2 center, float radius, uint32_t layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    m->syncAll();
    b2CircleShape probe;
    probe.m_radius = std::max(radius, 1e-5f);
    probe.m_p.SetZero();
    b2Transform px;
    px.Set(b2Vec2(center.x, center.y), 0);
    b2AABB box;
    box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
    box.upperBound = b2Vec2(center.x + radius, center.y + radius);
    // Queries come in batches of hundreds after every shot: test the shapes as the trees
    // report them, without scratch lists.
    Impl::OverlapQuery<b2CircleShape> q;
    q.out = &out;
    q.mask = layerMask;
    q.probe = &probe;
    q.px = &px;
    // Box2D's own tree holds only colliders on bodies or of their own; skip it when none of
    // the asked layers has one.
    if (m->anyLoose(layerMask)) m->world.QueryAABB(&q, box);
    for (GroupData* g : m->groupList) {
        const uint32_t groupMask = g->layerMask();
        if (!(groupMask & layerMask)) continue;
        b2Transform gx = g->xf();
        b2AABB local = Impl::toLocal(box, gx);
        // The probe in the group's frame: circles and boxes are tested directly, which is
        // several times cheaper than the general shape distance and answers the same.
        b2Vec2 lc = b2MulT(gx, b2Vec2(center.x, center.y));
        Vector2 lp{lc.x, lc.y};
        // The layers' square grids give every collider the tree would, and a few more that
        // the exact test then drops; the answer is put in serial order either way.
        auto test = [&](Collider2D* c) {
            if (!c->placement()->disabled && circleOverlaps(c->placement()->params, lp, radius)) out.push_back(c);
        };
        uint32_t mask = layerMask & groupMask;
        for (size_t l = 0; mask; ++l, mask >>= 1)
            if (mask & 1u) g->grids[l].query(local, test);
    }
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->serial() < b->serial(); });
}

int PhysicsWorld::watchChanges(uint32_t layerMask) {
    Impl::Watch w;
    w.mask = layerMask;
    w.overflow = true;  // nothing is known before the first look
    m->watches.push_back(std::move(w));
    ++m->noteRound;
    return m->firstWatch + static_cast<int>(m->watches.size()) - 1;
}

void PhysicsWorld::sceneUnloaded() {
    m->firstWatch += static_cast<int>(m->watches.size());
    m->watches.clear();
    ++m->noteRound;
}

size_t PhysicsWorld::watchCount() const { return m->watches.size(); }

bool PhysicsWorld::hasWatch(int watch) const {
    return watch >= m->firstWatch && static_cast<size_t>(watch - m->firstWatch) < m->watches.size();
}

bool PhysicsWorld::takeChanges(int watch, const Transform& root, std::vector<ChangeBox>& out,
                               std::vector<GameObject*>* objects) {
    out.clear();
    if (objects) objects->clear();
    m->syncAll();
    const int index = watch - m->firstWatch;
    if (index < 0 || static_cast<size_t>(index) >= m->watches.size()) return false;
    Impl::Watch& w = m->watches[static_cast<size_t>(index)];
    ++m->noteRound;
    auto changed = std::move(w.changed);
    w.changed.clear();
    auto touchedObjects = std::move(w.objects);
    w.objects.clear();
    if (objects)
        for (auto& [key, wo] : touchedObjects)
            if (auto o = wo.lock(); o && !o->markedForDestroy()) objects->push_back(o.get());
    bool known = !w.overflow;
    w.overflow = false;
    // Colliders of these layers outside the root (bodies, static colliders, other groups)
    // move without a record.
    for (size_t l = 0; l < 32; ++l)
        if ((w.mask >> l) & 1u) {
            if (m->looseCount[l] > 0) known = false;
            for (GroupData* g : m->groupList)
                if (g->root != &root && g->layerCount[l] > 0) known = false;
        }
    w.taken.clear();
    if (!known) return false;
    auto add = [&](const b2AABB& b) {
        out.push_back({v(b.lowerBound), v(b.upperBound), static_cast<uint32_t>(w.taken.size() - 1)});
    };
    for (auto& [c, was] : changed) {
        // Objects are freed only between frames: one alive now stays so until the frame ends.
        if (objects)
            if (auto o = was.object.lock(); o && !o->markedForDestroy()) objects->push_back(o.get());
        Impl::Was now;
        if (!was.gone) {
            now = Impl::wasOf(*c->placement());
            now.serial = c->serial();
        }
        // Back where it was (a ball that wobbled and came to rest): nothing changed.
        if (!was.gone && now.sameAs(was) && now.serial == was.serial) continue;
        // Only what the watched layers' queries below `root` find counts.
        auto found = [&](const Impl::Was& x) { return x.findable && x.root == &root && (w.mask & Layers::bit(x.layer)); };
        w.taken.push_back({was, now});
        w.taken.back().was.findable = found(was);
        w.taken.back().now.findable = !was.gone && found(now);
        const bool before = was.findable && (w.mask & Layers::bit(was.layer));
        if (before && was.root != &root) return false;
        const bool after = !was.gone && now.findable && (w.mask & Layers::bit(now.layer));
        if (after && now.root != &root) return false;
        // One box around both places: a wobbling ball moves by little.
        if (before && after) {
            b2AABB both;
            both.Combine(was.box, now.box);
            add(both);
        } else if (before) {
            add(was.box);
        } else if (after) {
            add(now.box);
        }
    }
    return true;
}

bool PhysicsWorld::changesAlterCircle(int watch, const Transform& root, Vector2 center, float radius,
                                      const std::vector<uint32_t>& which) {
    const int index = watch - m->firstWatch;
    if (index < 0 || static_cast<size_t>(index) >= m->watches.size()) return true;
    const Impl::Watch& w = m->watches[static_cast<size_t>(index)];
    m->syncAll();
    auto it = m->groups.find(const_cast<Transform*>(&root));
    if (it == m->groups.end()) return true;
    // The probe in the root's frame, as the circle query places it.
    b2Vec2 lc = b2MulT(it->second->xf(), b2Vec2(center.x, center.y));
    Vector2 lp{lc.x, lc.y};
    for (uint32_t k : which) {
        if (k >= w.taken.size()) return true;
        const auto& t = w.taken[k];
        bool before = t.was.findable && circleOverlaps(t.was.params, lp, radius);
        bool after = t.now.findable && circleOverlaps(t.now.params, lp, radius);
        if (before != after || ((before || after) && t.was.serial != t.now.serial)) return true;
    }
    return false;
}

void PhysicsWorld::collidersNear(const Transform& root, const std::vector<ChangeBox>& boxes, float reach,
                                 uint32_t layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    m->syncAll();
    auto it = m->groups.find(const_cast<Transform*>(&root));
    if (it == m->groups.end()) return;
    GroupData& g = *it->second;
    auto take = [&](Collider2D* c) {
        if (!c->placement()->disabled) out.push_back(c);
    };
    uint32_t mask = layerMask & g.layerMask();
    for (size_t l = 0; mask; ++l, mask >>= 1) {
        if (!(mask & 1u)) continue;
        const SquareGrid& grid = g.grids[l];
        for (Collider2D* c : grid.far) take(c);
        if (grid.cols == 0) continue;
        // Each square once: a square's colliders are filed in it alone. Squares carry the
        // number of the look that last walked them, so nothing is cleared between looks.
        auto& stamps = m->squareStamps;
        if (stamps.size() < grid.squares.size()) stamps.resize(grid.squares.size(), 0);
        const uint32_t look = ++m->squareLook;
        uint32_t* stamp = stamps.data();
        const auto* squares = grid.squares.data();
        // A collider whose bounds come within `reach` has its centre within its half size more.
        const float e = reach + grid.reach + 0.01f;
        const int cols = grid.cols, rows = grid.rows;
        auto clampTo = [](float v, int n) { return static_cast<int>(std::clamp(std::floor(v), 0.0f, static_cast<float>(n - 1))); };
        for (const ChangeBox& b : boxes) {
            float x0 = (b.lo.x - e - grid.origin.x) / SquareGrid::kSide, x1 = (b.hi.x + e - grid.origin.x) / SquareGrid::kSide;
            float y0 = (b.lo.y - e - grid.origin.y) / SquareGrid::kSide, y1 = (b.hi.y + e - grid.origin.y) / SquareGrid::kSide;
            if (!(x1 >= 0 && y1 >= 0 && x0 < static_cast<float>(cols) && y0 < static_cast<float>(rows))) continue;
            const int cx0 = clampTo(x0, cols), cx1 = clampTo(x1, cols), cy1 = clampTo(y1, rows);
            for (int y = clampTo(y0, rows); y <= cy1; ++y) {
                const size_t row = static_cast<size_t>(y) * static_cast<size_t>(cols);
                for (size_t sq = row + static_cast<size_t>(cx0), end = row + static_cast<size_t>(cx1); sq <= end; ++sq) {
                    if (stamp[sq] == look) continue;
                    stamp[sq] = look;
                    for (Collider2D* c : squares[sq]) take(c);
                }
            }
        }
    }
}

std::vector<RaycastHit2D> PhysicsWorld::linecastAll(Vector2 a, Vector2 b, uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    linecastAll(a, b, layerMask, out);
    return out;
}

void PhysicsWorld::linecastAll(Vector2 a, Vector2 b, uint32_t layerMask, std::vector<RaycastHit2D>& out) {
    out.clear();
    m->syncAll();
    // Box2D asserts on a ray without a length; a NaN or infinite end has none either.
    const float lengthSq = (b - a).sqrMagnitude();
    if (!std::isfinite(lengthSq) || lengthSq < 1e-12f) return;
    struct R : b2RayCastCallback {
        uint32_t mask;
        std::vector<RaycastHit2D>* out;
        float len;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = Impl::colliderOf(f);
            if (c && (mask & Layers::bit(c->gameObject().layer())))
                out->push_back({c, v(p), v(n), fraction, fraction * len});
            return 1.0f;  // keep going: every crossing
        }
    } r;
    r.mask = layerMask;
    r.out = &out;
    r.len = (b - a).magnitude();
    m->world.RayCast(&r, v(a), v(b));
    for (GroupData* g : m->groupList) {
        if (!(g->layerMask() & layerMask)) continue;
        b2Transform gx = g->xf();
        b2RayCastInput in;
        in.p1 = b2MulT(gx, v(a));
        in.p2 = b2MulT(gx, v(b));
        in.maxFraction = 1;
        float len = r.len;
        g->rayCast(layerMask, in, [&](const b2RayCastInput& input, Collider2D* c) {
            if (c->placement()->disabled) return;
            b2RayCastOutput o;
            b2Transform ident;
            ident.SetIdentity();
            if (c->placement()->shape()->RayCast(&o, input, ident, 0)) {
                b2Vec2 lp = input.p1 + o.fraction * (input.p2 - input.p1);
                out.push_back({c, v(b2Mul(gx, lp)), v(b2Mul(gx.q, o.normal)), o.fraction, o.fraction * len});
            }
        });
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.fraction != y.fraction) return x.fraction < y.fraction;
        return x.collider->serial() < y.collider->serial();
    });
}

void PhysicsWorld::overlapAreaAll(Vector2 lo, Vector2 hi, uint32_t layerMask, std::vector<AreaHit>& out) {
    out.clear();
    m->syncAll();
    b2AABB box;
    box.lowerBound = b2Vec2(std::min(lo.x, hi.x), std::min(lo.y, hi.y));
    box.upperBound = b2Vec2(std::max(lo.x, hi.x), std::max(lo.y, hi.y));
    struct Q : b2QueryCallback {
        std::vector<AreaHit>* out;
        uint32_t mask;
        b2AABB box;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = Impl::colliderOf(f);
            if (!c || !(mask & Layers::bit(c->gameObject().layer()))) return true;
            const b2AABB& fb = f->GetAABB(0);
            if (b2TestOverlap(fb, box)) out->push_back({c, v(fb.lowerBound), v(fb.upperBound)});
            return true;
        }
    } q;
    q.out = &out;
    q.mask = layerMask;
    q.box = box;
    m->world.QueryAABB(&q, box);
    for (GroupData* g : m->groupList) {
        if (!(g->layerMask() & layerMask)) continue;
        b2Transform gx = g->xf();
        g->query(layerMask, Impl::toLocal(box, gx), [&](Collider2D* c) {
            if (c->placement()->disabled) return;
            b2AABB wb;
            c->placement()->shape()->ComputeAABB(&wb, gx, 0);
            if (b2TestOverlap(wb, box)) out.push_back({c, v(wb.lowerBound), v(wb.upperBound)});
        });
    }
    std::sort(out.begin(), out.end(),
              [](const AreaHit& x, const AreaHit& y) { return x.collider->serial() < y.collider->serial(); });
}

// Writes both directions: (2, 5, false) clears bit 5 of entry 2 and bit 2 of entry 5. Layers
// outside 0 to 31 are ignored. Grouped colliders follow at the next step, while contacts Box2D
// already has keep their earlier answer until they are refiltered or end.
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& t = collisionTable();
    if (collide) {
        t[static_cast<size_t>(a)] |= 1u << b;
        t[static_cast<size_t>(b)] |= 1u << a;
    } else {
        t[static_cast<size_t>(a)] &= ~(1u << b);
        t[static_cast<size_t>(b)] &= ~(1u << a);
    }
}
// Layers outside 0 to 31 collide with nothing; the check also keeps the index and the shift in
// range.
bool PhysicsWorld::layersCollide(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collisionTable()[static_cast<size_t>(a)] >> b) & 1u;
}
void PhysicsWorld::resetLayerCollisions() { collisionTable().fill(0xffffffffu); }
void PhysicsWorld::setGravity(Vector2 g) { gravityRef() = g; }
Vector2 PhysicsWorld::gravity() { return gravityRef(); }

// ---- facade and components ----

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vector2 c, float r, uint32_t mask) {
    return PhysicsWorld::of(Scene::current())->overlapCircleAll(c, r, mask);
}
void Physics2D::overlapCircleAll(Vector2 c, float r, uint32_t mask, std::vector<Collider2D*>& out) {
    PhysicsWorld::of(Scene::current())->overlapCircleAll(c, r, mask, out);
}
// Returns the hit with the lowest serial, not the nearest one, because the list is sorted by
// serial.
Collider2D* Physics2D::overlapCircle(Vector2 c, float r, uint32_t mask) {
    auto v = overlapCircleAll(c, r, mask);
    return v.empty() ? nullptr : v.front();
}
std::vector<RaycastHit2D> Physics2D::linecastAll(Vector2 a, Vector2 b, uint32_t mask) {
    return PhysicsWorld::of(Scene::current())->linecastAll(a, b, mask);
}

namespace {
// Null for an object that is in no scene, so the callers below test the result before using it.
PhysicsWorld* worldOf(const Component& c) {
    Scene* s = c.gameObject().scene();
    return s ? PhysicsWorld::of(*s) : nullptr;
}
}  // namespace

void Collider2D::setTrigger(bool on) {
    if (on == m_trigger) return;
    m_trigger = on;
    shapeChanged();
}
void Collider2D::setOffset(Vector2 o) {
    if (o == m_offset) return;
    m_offset = o;
    shapeChanged();
}
// An unchanged material costs only the queueing: at the next sync materialChanged finds no
// difference and the fixture stays.
void Collider2D::setMaterial(float friction, float bounciness) {
    m_friction = friction;
    m_bounciness = bounciness;
    shapeChanged();
}
void Collider2D::setDensity(float d) {
    m_density = d;
    shapeChanged();
}
// Before the collider has awoken there is nothing to update; place reads all settings afresh when
// it is first wanted.
void Collider2D::shapeChanged() {
    if (attached() && m_awoken)
        if (auto* w = worldOf(*this)) w->colliderChanged(*this);
}
// Goes by the placement, not by the object's components, so it stays null until a sync has put the
// collider on the body.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    const ColliderPlacement* pl = m_placement.get();
    if (pl->mode == ColliderPlacement::Mode::OnBody && pl->body)
        return reinterpret_cast<Rigidbody2D*>(pl->body->GetUserData().pointer);
    return nullptr;
}
// Uses the shape as of the last sync, under the present pose of the root or body. A collider that
// is not placed gets position plus offset, with no turn or scale applied to the offset.
Vector2 Collider2D::worldCenter() const {
    const ColliderPlacement* pl = m_placement.get();
    if (pl->mode == ColliderPlacement::Mode::Group && pl->group) {
        b2Transform gx = pl->group->xf();
        return v(b2Mul(gx, v(pl->params.center)));
    }
    if (pl->body) return v(b2Mul(pl->body->GetTransform(), v(pl->params.center)));
    return transform().position().xy() + offset();
}
void Collider2D::onEnable() {
    if (auto* w = worldOf(*this)) w->colliderSwitched(*this);
}
void Collider2D::onDisable() {
    // Taken out before the next step or query (field colliders only stop answering).
    if (auto* w = worldOf(*this)) w->colliderSwitched(*this);
}
void Collider2D::onDestroy() {
    if (auto* w = worldOf(*this)) w->removeCollider(*this);
}

void CircleCollider2D::setRadius(float r) {
    if (r == m_radius) return;
    m_radius = r;
    shapeChanged();
}
void BoxCollider2D::setSize(Vector2 s) {
    if (s == m_size) return;
    m_size = s;
    shapeChanged();
}

// Copies the settings only. The body pointer and pending velocities are not taken over, as two
// components must not share one Box2D body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Behaviour<Rigidbody2D>(o),
      m_gravityScale(o.m_gravityScale),
      m_kinematic(o.m_kinematic),
      m_freezeRotation(o.m_freezeRotation),
      m_linearDrag(o.m_linearDrag) {}
Rigidbody2D::~Rigidbody2D() = default;

Vector2 Rigidbody2D::velocity() const {
    auto* w = worldOf(*this);
    return w ? w->bodyVelocity(*this) : m_pendingVelocity;
}
// Without a world the value waits in the pending field, and syncBody gives it to the body when one
// is made.
void Rigidbody2D::setVelocity(Vector2 vel) {
    if (auto* w = worldOf(*this))
        w->setBodyVelocity(*this, vel);
    else
        m_pendingVelocity = vel;
}
float Rigidbody2D::angularVelocity() const {
    auto* w = worldOf(*this);
    return w ? w->bodyAngularVelocity(*this) : m_pendingAngular;
}
void Rigidbody2D::setAngularVelocity(float d) {
    if (auto* w = worldOf(*this))
        w->setBodyAngularVelocity(*this, d);
    else
        m_pendingAngular = d;
}
void Rigidbody2D::addForce(Vector2 f) {
    if (auto* w = worldOf(*this)) w->addBodyForce(*this, f);
}
float Rigidbody2D::mass() const {
    auto* w = worldOf(*this);
    return w ? w->bodyMass(*this) : 0.0f;
}
// As with the setters below, Box2D gets the new value in syncBody at the next sync, which also
// wakes the body if the value differs.
void Rigidbody2D::setGravityScale(float g) {
    m_gravityScale = g;
    if (auto* w = worldOf(*this)) w->rigidbodyChanged(*this);
}
void Rigidbody2D::setKinematic(bool k) {
    m_kinematic = k;
    if (auto* w = worldOf(*this)) w->rigidbodyChanged(*this);
}
void Rigidbody2D::setFreezeRotation(bool f) {
    m_freezeRotation = f;
    if (auto* w = worldOf(*this)) w->rigidbodyChanged(*this);
}
void Rigidbody2D::setLinearDrag(float d) {
    m_linearDrag = d;
    if (auto* w = worldOf(*this)) w->rigidbodyChanged(*this);
}
// Syncs at once and does not wait for the next step or query, so the body can be made and the
// object's colliders moved onto it right here.
void Rigidbody2D::onEnable() {
    if (auto* w = worldOf(*this)) {
        w->rigidbodyChanged(*this);
        w->sync();
    }
}
// The body goes immediately; destroyBody keeps its linear velocity for the next one and places the
// object's colliders again without it.
void Rigidbody2D::onDisable() {
    if (auto* w = worldOf(*this)) w->removeRigidbody(*this);
}
// The body may already be gone through onDisable; destroyBody then finds a null pointer and
// returns.
void Rigidbody2D::onDestroy() {
    if (auto* w = worldOf(*this)) w->removeRigidbody(*this);
}

}  // namespace bs
