#include "app/AutoPlayer.h"

#include "app/Recorder.h"
#include "content/HudLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "field/BallKinds.h"
#include "field/Grid.h"
#include "field/Layer.h"
#include "field/LockLevelRounded.h"
#include "field/LevelData.h"
#include "field/ObjectNames.h"
#include "field/creatorBall.h"
#include "flow/GamePlay.h"
#include "flow/InitScript.h"
#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIButton.h"
#include "shot/mainscript.h"

namespace bs {

namespace {

constexpr float kContact = 0.5f;      // centre distance at which a shot touches a field ball
constexpr float kWallInner = 3.87f;   // inner faces of the side walls
constexpr float kShotRadius = 0.25f;
constexpr float kLaunchLine = -2.5f;
constexpr float kFireWall = 3.6f;     // the fire ball is turned back by code here
constexpr float kLightReach = 0.8f;   // a shot this close to a light ball sets it off
constexpr float kBlastReach = 1.2f;   // the rainbow blast reaches balls whose shapes it overlaps
constexpr float kCellReach = 1.95f;   // the cell search looks no further from the stop point
constexpr float kNearRings = 0.65f;   // the cell search's two nearest rings end here
constexpr float kHold = 0.9f;         // balls this close hold each other up
constexpr float kGroupReach = 1.0f;   // balls of a colour this close make one group
constexpr float kNoTurn = 1e-3f;      // a smaller turn of the round field is none
constexpr float kSlack = 0.05f;       // margin of the bucket look-ups over each exact test

bool shown(const std::string& panel) { return UI::isShown(panel); }

/// A field ball as the planner sees it: its tag is a number of the plan's tag table, with
/// the kinds that matter to a shot read once from the name.
struct FieldBall {
    Vector2 pos;
    int tag = 0;
    bool target = false;
    bool immune = false;  ///< no colour, rainbow or fire pops it
    bool light = false;
    bool hole = false;    ///< a black hole
    bool centre = false;  ///< the centre ball, which holds a round field
};

/// Points in square buckets of side 1, so that "which points are near here" looks at a few
/// buckets instead of every point. A look-up hands over every point whose bucket meets the
/// rectangle; callers keep their exact tests.
class Buckets {
public:
    template <class Pos>
    void build(size_t n, Pos pos) {
        m_start.clear();
        m_items.clear();
        m_nx = m_ny = 0;
        if (n == 0)
            return;
        float x1 = pos(0).x, y1 = pos(0).y;
        m_x0 = x1;
        m_y0 = y1;
        for (size_t i = 1; i < n; ++i) {
            const Vector2 p = pos(i);
            m_x0 = std::min(m_x0, p.x), m_y0 = std::min(m_y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        m_nx = static_cast<int>(x1 - m_x0) + 1;
        m_ny = static_cast<int>(y1 - m_y0) + 1;
        m_of.resize(n);
        for (size_t i = 0; i < n; ++i) {
            // Every point lies at or beyond the corner: truncation is the floor here.
            const Vector2 p = pos(i);
            const int c = std::min(static_cast<int>(p.x - m_x0), m_nx - 1);
            const int r = std::min(static_cast<int>(p.y - m_y0), m_ny - 1);
            m_of[i] = index(c, r);
        }
        fill(n);
    }
    /// The buckets of points that were `parent`'s (`kept`: each parent point's index here, -1
    /// when gone; the kept points come first, in order) and new ones after them, in the
    /// parent's squares: false, with nothing built, when a new point lies before its corner.
    template <class Pos>
    bool derive(const Buckets& parent, const std::vector<int>& kept, size_t n, Pos pos) {
        size_t keptCount = 0;
        for (int k : kept)
            if (k >= 0) ++keptCount;
        if (parent.m_nx == 0 || keptCount == 0)
            return false;
        for (size_t i = keptCount; i < n; ++i) {
            const Vector2 p = pos(i);
            if (!(p.x >= parent.m_x0 && p.y >= parent.m_y0))
                return false;
        }
        m_x0 = parent.m_x0, m_y0 = parent.m_y0, m_nx = parent.m_nx, m_ny = parent.m_ny;
        m_of.resize(n);
        for (size_t o = 0; o < kept.size(); ++o)
            if (kept[o] >= 0)
                m_of[static_cast<size_t>(kept[o])] = parent.m_of[o];
        for (size_t i = keptCount; i < n; ++i) {
            const Vector2 p = pos(i);
            m_of[i] = index(std::min(static_cast<int>(p.x - m_x0), m_nx - 1), std::min(static_cast<int>(p.y - m_y0), m_ny - 1));
        }
        fill(n);
        return true;
    }
    /// Calls `f(index)` for the points in buckets meeting [lo, hi].
    template <class F>
    void near(Vector2 lo, Vector2 hi, F&& f) const {
        if (m_nx == 0 || hi.x < m_x0 || hi.y < m_y0)
            return;
        const int c0 = column(lo.x), c1 = column(hi.x), r0 = row(lo.y), r1 = row(hi.y);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const int b = index(c, r);
                for (int k = m_start[static_cast<size_t>(b)]; k < m_start[static_cast<size_t>(b) + 1]; ++k)
                    f(m_items[static_cast<size_t>(k)]);
            }
    }
    template <class F>
    void near(Vector2 at, float reach, F&& f) const {
        near(at - Vector2{reach, reach}, at + Vector2{reach, reach}, f);
    }

private:
    /// Files the `n` points by their buckets in `m_of`.
    void fill(size_t n) {
        m_start.assign(static_cast<size_t>(m_nx * m_ny) + 1, 0);
        for (size_t i = 0; i < n; ++i)
            ++m_start[static_cast<size_t>(m_of[i]) + 1];
        for (size_t b = 1; b < m_start.size(); ++b)
            m_start[b] += m_start[b - 1];
        m_items.resize(n);
        m_next.assign(m_start.begin(), m_start.end() - 1);
        for (size_t i = 0; i < n; ++i)
            m_items[static_cast<size_t>(m_next[static_cast<size_t>(m_of[i])]++)] = static_cast<int>(i);
    }
    int column(float x) const { return std::clamp(static_cast<int>(std::floor(x - m_x0)), 0, m_nx - 1); }
    int row(float y) const { return std::clamp(static_cast<int>(std::floor(y - m_y0)), 0, m_ny - 1); }
    int index(int c, int r) const { return r * m_nx + c; }
    float m_x0 = 0, m_y0 = 0;
    int m_nx = 0, m_ny = 0;
    std::vector<int> m_start, m_items, m_of, m_next;
};

/// Where one direction of the fan goes in a world: the straight pieces of its path (each
/// piece's start, direction and the length it may run before a wall, the top or the way
/// out), what it stops at and the cell it takes.
struct Path {
    static constexpr int kMaxPieces = 3;
    bool ok = false;  ///< it stops in the field (not out, not a third bounce)
    Vector2 stop;
    int hit = -1;      ///< the ball it touches, -1 for the top
    float touch = 0;   ///< how far along its last piece it touches `hit`
    int bounces = 0;
    int cell = -1;     ///< the cell it takes, -1 when none is near enough
    int pieces = 0;    ///< pieces traced: the last one is where it stopped or left
    std::array<Vector2, kMaxPieces> start, dir;
    std::array<float, kMaxPieces> reach{};
};

/// What the planner sees of the field at one moment.
struct World {
    std::vector<FieldBall> field;
    struct Cell {
        Vector2 pos;
    };
    std::vector<Cell> cells;  ///< the free cells
    Vector2 from;             ///< the catapult
    float topY = 0;           ///< a shot stops at the top here (hanging field)
    bool rounded = false;
    Vector2 centre;  ///< the flower of the round field
    Vector2 pivot;   ///< what the round field turns about
    /// The tag table: per tag number, the kinds a ball of that tag is (for a ball the plan
    /// adds), and the number of the rainbow ball, which matches every colour.
    std::vector<FieldBall> tagKinds;
    int rainbow = -1;
    // Made by prepare(): buckets of the balls and the cells, and each ball's neighbours
    // within kGroupReach (`close` when within kHold too), in one list.
    Buckets ballBuckets, cellBuckets;
    float lowest = 0;  ///< the lowest ball's height
    std::vector<int> nearStart, nearBall;
    std::vector<char> nearClose;
    std::vector<Path> paths;  ///< a world after a shot: the fan's paths in it
};

/// Builds the look-up structures of a world whose balls and cells are in place.
/// The neighbours of ball `i` found in the buckets, as (ball, within kHold) to `f`.
template <class F>
void neighboursOf(const World& w, size_t i, F&& f) {
    const auto& field = w.field;
    w.ballBuckets.near(field[i].pos, kGroupReach + kSlack, [&](int j) {
        if (static_cast<size_t>(j) == i)
            return;
        const Vector2 v = field[static_cast<size_t>(j)].pos - field[i].pos;
        if (v.sqrMagnitude() > kGroupReach * kGroupReach + kSlack)
            return;  // clearly too far
        const float d = v.magnitude();
        if (d <= kGroupReach)
            f(j, d <= kHold);
    });
}

/// Builds the look-up structures of a world whose balls and cells are in place. With a
/// `parent` whose balls kept their places (`kept`: each parent ball's index here, -1 when it
/// has gone, the balls here after them new), the neighbours of kept balls are taken from it.
void prepare(World& w, const World* parent = nullptr, const std::vector<int>* kept = nullptr,
             const std::vector<int>* keptCells = nullptr) {
    const auto& field = w.field;
    auto ballAt = [&](size_t i) { return field[i].pos; };
    auto cellAt = [&](size_t i) { return w.cells[i].pos; };
    if (!parent || !w.ballBuckets.derive(parent->ballBuckets, *kept, field.size(), ballAt))
        w.ballBuckets.build(field.size(), ballAt);
    if (!parent || !keptCells || !w.cellBuckets.derive(parent->cellBuckets, *keptCells, w.cells.size(), cellAt))
        w.cellBuckets.build(w.cells.size(), cellAt);
    w.lowest = 1e9f;
    for (const auto& b : field) w.lowest = std::min(w.lowest, b.pos.y);
    w.nearStart.assign(1, 0);
    w.nearBall.clear();
    w.nearClose.clear();
    if (!parent) {
        for (size_t i = 0; i < field.size(); ++i) {
            neighboursOf(w, i, [&](int j, bool close) {
                w.nearBall.push_back(j);
                w.nearClose.push_back(close);
            });
            w.nearStart.push_back(static_cast<int>(w.nearBall.size()));
        }
        return;
    }
    // The new balls' neighbours, and each new ball in its kept neighbours' lists (after
    // their old neighbours, in the new balls' order).
    size_t firstNew = 0;
    for (int k : *kept)
        if (k >= 0) ++firstNew;
    struct Link {
        int from, to;
        bool close;
    };
    std::vector<Link> fresh, toKept;  // from a new ball; to a kept one
    for (size_t i = firstNew; i < field.size(); ++i)
        neighboursOf(w, i, [&](int j, bool close) {
            fresh.push_back({static_cast<int>(i), j, close});
            if (static_cast<size_t>(j) < firstNew) toKept.push_back({j, static_cast<int>(i), close});
        });
    std::stable_sort(toKept.begin(), toKept.end(), [](const Link& a, const Link& b) { return a.from < b.from; });
    w.nearBall.reserve(parent->nearBall.size() + 2 * fresh.size());
    w.nearClose.reserve(parent->nearBall.size() + 2 * fresh.size());
    w.nearStart.reserve(field.size() + 1);
    size_t next = 0;
    for (size_t o = 0; o < kept->size(); ++o) {
        const int at = (*kept)[o];
        if (at < 0)
            continue;
        for (int n = parent->nearStart[o]; n < parent->nearStart[o + 1]; ++n) {
            const int j = (*kept)[static_cast<size_t>(parent->nearBall[static_cast<size_t>(n)])];
            if (j < 0)
                continue;
            w.nearBall.push_back(j);
            w.nearClose.push_back(parent->nearClose[static_cast<size_t>(n)]);
        }
        for (; next < toKept.size() && toKept[next].from == at; ++next) {
            w.nearBall.push_back(toKept[next].to);
            w.nearClose.push_back(toKept[next].close);
        }
        w.nearStart.push_back(static_cast<int>(w.nearBall.size()));
    }
    for (size_t i = firstNew, f = 0; i < field.size(); ++i) {
        for (; f < fresh.size() && fresh[f].from == static_cast<int>(i); ++f) {
            w.nearBall.push_back(fresh[f].to);
            w.nearClose.push_back(fresh[f].close);
        }
        w.nearStart.push_back(static_cast<int>(w.nearBall.size()));
    }
}

/// Reused buffers of one plan, so that a candidate shot allocates nothing.
struct Scratch {
    std::vector<char> removed, dropped, held;
    std::vector<char> inGroup, touched;
    std::vector<int> stack, group, touchedNow;
};

/// Where a shot from `p` along `dir` first touches the ball at `at`, as a distance along
/// `dir` (0 when it starts touching); false when it passes.
inline bool touchAt(Vector2 p, Vector2 dir, Vector2 at, float& t) {
    const Vector2 d = p - at;
    const float b = Vector2::dot(d, dir);
    const float c = d.sqrMagnitude() - kContact * kContact;
    if (c > 0 && b > 0)
        return false;  // outside and moving away
    const float disc = b * b - c;
    if (disc < 0)
        return false;
    t = c <= 0 ? 0.0f : -b - std::sqrt(disc);
    return true;
}

/// The shot's path: straight lines between the side walls (at most two bounces), until it
/// touches a ball or the top. `ok` stays false when it would need a third bounce or leaves
/// the field. Each straight piece is met in closed form with the balls near it, a stretch
/// of about one unit at a time, until a stretch holds the first touch; of equal touches the
/// ball listed first counts. So the ball touched is the first by (distance, list order) of
/// all the balls: the same as a look at every ball.
void trace(Vector2 from, Vector2 dir, const World& w, Path& path) {
    constexpr float kStretch = 1.0f;
    const auto& field = w.field;
    const float wall = kWallInner - kShotRadius;
    const float topY = w.topY;
    Vector2 p = from;
    for (int bounce = 0; bounce < Path::kMaxPieces; ++bounce) {
        if (dir.y <= 0) return;
        float tWall = 1e9f;
        if (dir.x > 1e-6f) tWall = (wall - p.x) / dir.x;
        if (dir.x < -1e-6f) tWall = (-wall - p.x) / dir.x;
        tWall = std::max(tWall, 0.0f);
        const float tTop = (topY - 0.4f - p.y) / dir.y;
        const float tOut = (12 - p.y) / dir.y;
        const float reach = std::min({tWall, tTop, tOut});
        path.start[static_cast<size_t>(bounce)] = p;
        path.dir[static_cast<size_t>(bounce)] = dir;
        path.reach[static_cast<size_t>(bounce)] = reach;
        path.pieces = bounce + 1;
        float best = reach;
        int ball = -1;
        auto meet = [&](int k) {
            float t = 0;
            if (!touchAt(p, dir, field[static_cast<size_t>(k)].pos, t))
                return;
            if (t < best || (t == best && ball >= 0 && k < ball)) {
                best = t;
                ball = k;
            }
        };
        // No ball is touched before the path comes within reach of the lowest one.
        const float pad = kContact + kSlack;
        for (float t0 = std::max(0.0f, std::min((w.lowest - pad - p.y) / dir.y, reach));;) {
            const float t1 = std::min(t0 + kStretch, reach);
            const Vector2 a = p + dir * t0, e = p + dir * t1;
            w.ballBuckets.near(Vector2{std::min(a.x, e.x) - pad, std::min(a.y, e.y) - pad},
                               Vector2{std::max(a.x, e.x) + pad, std::max(a.y, e.y) + pad}, meet);
            // A ball not met yet is touched, if at all, beyond this stretch.
            if ((ball >= 0 && best <= t1) || t1 >= reach)
                break;
            t0 = t1;
        }
        if (ball >= 0) {
            path.ok = true;
            path.stop = p + dir * best;
            path.hit = ball;
            path.touch = best;
            path.bounces = bounce;
            return;
        }
        if (best == tTop && tTop <= tWall) {
            path.ok = true;
            path.stop = p + dir * tTop;
            path.hit = -1;
            path.bounces = bounce;
            return;
        }
        if (best == tOut) return;
        p = p + dir * tWall;
        dir.x = -dir.x;
    }
}

/// The fire ball's path: through the field, turned back at the walls, popping the first nine
/// balls it touches (animals, fillers and the centre ball do not count) and stopping at the
/// tenth or at the top; a black hole swallows it (`hole`). Returns false when it would leave
/// the field without stopping. Balls touched in the same step count in their list order.
bool traceFire(Vector2 from, Vector2 dir, const World& w, Vector2& stop, std::vector<char>& popped, int& hole,
               Scratch& scratch) {
    const auto& field = w.field;
    Vector2 p = from;
    auto& touched = scratch.touched;
    touched.assign(field.size(), 0);
    auto& now = scratch.touchedNow;
    int used = 0;
    for (int i = 0; i < 1200; ++i) {
        p += dir * 0.04f;
        if ((p.x <= -kFireWall && dir.x < 0) || (p.x >= kFireWall && dir.x > 0)) dir.x = -dir.x;
        if (p.y >= w.topY - 0.4f) {
            stop = p;
            return true;
        }
        now.clear();
        w.ballBuckets.near(p, kContact + kSlack, [&](int k) {
            if (touched[static_cast<size_t>(k)])
                return;
            Vector2 d = field[static_cast<size_t>(k)].pos - p;
            if (std::fabs(d.x) >= kContact || std::fabs(d.y) >= kContact)
                return;
            now.push_back(k);
        });
        std::sort(now.begin(), now.end());
        for (int k : now) {
            touched[static_cast<size_t>(k)] = 1;
            if (field[static_cast<size_t>(k)].hole) {
                hole = k;  // swallowed
                stop = p;
                return true;
            }
            if (field[static_cast<size_t>(k)].immune)
                continue;
            if (++used == 10) {
                stop = p;
                return true;
            }
            popped[static_cast<size_t>(k)] = 1;
        }
        if (p.y >= 5 || p.y <= -10) return false;
    }
    return false;
}

/// What a shot does to the field: the balls it removes at once (popped, or a light's row set
/// falling) and the balls left without hold afterwards.
struct Outcome {
    int popped = 0;   ///< balls popped
    int cutOff = 0;   ///< balls that fall: cut off, or in a light's row
    int targets = 0;  ///< level targets among them (popped ones; falling ones in the Animals mode)
};

/// The outcome of removing `scratch.removed`; `gone` gets every ball that leaves.
Outcome outcome(const World& w, Scratch& scratch, std::vector<char>& gone) {
    const auto& field = w.field;
    const auto& removed = scratch.removed;
    Outcome o;
    gone = removed;
    const bool animals = LevelData::mode == ModeGame::Animals;
    // Every light that goes off drops its row.
    auto& dropped = scratch.dropped;
    dropped.assign(field.size(), 0);
    for (size_t i = 0; i < field.size(); ++i)
        if (removed[i] && field[i].light)
            for (size_t k = 0; k < field.size(); ++k)
                if (!removed[k] && std::fabs(field[k].pos.y - field[i].pos.y) < 0.2f) dropped[k] = 1;
    for (size_t i = 0; i < field.size(); ++i) {
        if (removed[i]) {
            ++o.popped;
            if (field[i].target) ++o.targets;
        }
        if (dropped[i]) {
            gone[i] = 1;
            ++o.cutOff;
            if (animals && field[i].target) ++o.targets;
        }
    }
    if (o.popped == 0 && o.cutOff == 0) return o;
    // Balls left hanging once those have gone: what the anchors hold through touching balls.
    auto& held = scratch.held;
    held.assign(field.size(), 0);
    auto& stack = scratch.stack;
    stack.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        if (removed[i] || dropped[i]) continue;
        bool anchor = w.rounded ? field[i].centre : w.topY - field[i].pos.y <= 0.5f;
        if (anchor) {
            held[i] = 1;
            stack.push_back(static_cast<int>(i));
        }
    }
    while (!stack.empty()) {
        const size_t a = static_cast<size_t>(stack.back());
        stack.pop_back();
        for (int n = w.nearStart[a]; n < w.nearStart[a + 1]; ++n) {
            const size_t i = static_cast<size_t>(w.nearBall[static_cast<size_t>(n)]);
            if (w.nearClose[static_cast<size_t>(n)] && !held[i] && !removed[i] && !dropped[i]) {
                held[i] = 1;
                stack.push_back(static_cast<int>(i));
            }
        }
    }
    for (size_t i = 0; i < field.size(); ++i)
        if (!removed[i] && !dropped[i] && !held[i]) {
            gone[i] = 1;
            ++o.cutOff;
            if (animals && field[i].target) ++o.targets;
        }
    return o;
}

/// The boost the ball carries, as its look and flag tell.
enum class Load { none, rainbow, fire };

Load loadOf(GameObject& shot) {
    auto* b = shot.getComponent<ball>();
    if (!b) return Load::none;
    if (b->fireBall) return Load::fire;
    auto* sr = shot.getComponent<SpriteRenderer>();
    if (sr && !b->boosts.empty() && sr->sprite == b->boosts[0]) return Load::rainbow;
    return Load::none;
}

/// Tag names to the numbers of a world's tag table.
class TagNames {
public:
    explicit TagNames(World& w) : m_w(w) {}
    int id(const std::string& name) {
        for (size_t i = 0; i < m_names.size(); ++i)
            if (m_names[i] == name)
                return static_cast<int>(i);
        FieldBall kinds;
        kinds.tag = static_cast<int>(m_names.size());
        const BallKind kind = BallKinds::ofTag(name);
        kinds.immune = !BallKinds::of(kind).burnable;
        kinds.light = kind == BallKind::light;
        kinds.hole = kind == BallKind::black_hole;
        kinds.centre = kind == BallKind::centerball;
        m_names.push_back(name);
        m_w.tagKinds.push_back(kinds);
        return kinds.tag;
    }

private:
    World& m_w;
    std::vector<std::string> m_names;
};

/// The field now; `colours` get their tag numbers in `ids` (for the balls a plan adds).
World snapshot(mainscript& ms, creatorBall& cb, Vector2 from, const std::vector<std::string>& colours,
               std::vector<int>& ids) {
    World w;
    TagNames names(w);
    w.from = from;
    w.rainbow = names.id(BallKinds::of(BallKind::rainbow).tag);
    if (GameObject* holder = ms.Balls.get())
        for (Transform* ch : holder->transform().children()) {
            GameObject& o = ch->gameObject();
            if (o.layer() != layerIndex(Layer::Ball)) continue;
            auto* b = o.getComponent<ball>();
            // A rainbow ball matches every shot, whatever colour the last one lent it.
            bool wild = o.name().find("Rainbow") != std::string::npos;
            FieldBall fb = w.tagKinds[static_cast<size_t>(wild ? w.rainbow : names.id(o.tag()))];
            fb.pos = ch->position().xy();
            fb.target = b && b->isTarget;
            w.field.push_back(fb);
        }
    for (const auto& c : colours)
        ids.push_back(names.id(c));
    w.rounded = LevelData::mode == ModeGame::Rounded;
    w.topY = ms.TopBorder ? ms.TopBorder->transform().position().y : 6.1f;
    if (w.rounded) w.topY = 100;  // the round field has no top to stop at
    for (auto& r : cb.squares)
        if (GameObject* c = r.get())
            if (auto* g = c->getComponent<Grid>())
                if (g->Busy() == nullptr)
                    w.cells.push_back({c->transform().position().xy()});
    if (GameObject* f = Scene::current().findWithTag("centerball")) w.centre = f->transform().position().xy();
    if (LockLevelRounded* wheel = LockLevelRounded::Instance.get()) w.pivot = wheel->transform().position().xy();
    prepare(w);
    return w;
}

/// The ring of width 0.2 (from 0.45 out) around `stop` a cell at `c` lies in; false beyond
/// the cell search's reach.
inline bool ringOf(Vector2 c, Vector2 stop, int& ring) {
    const float d2 = (c - stop).sqrMagnitude();
    if (d2 >= kCellReach * kCellReach)
        return false;
    const float d = std::sqrt(d2);
    ring = d < 0.45f ? 0 : static_cast<int>(std::floor((d - 0.45f) / 0.2f)) + 1;
    return true;
}

/// The cell search: the highest free cell near the stop point, widening as needed. In one
/// pass: the ring nearest the stop point that has a free cell, and in it the highest cell
/// (of equal ones the one listed first). -1 when no cell is near enough.
int cellFor(const World& w, Vector2 stop) {
    int chosen = -1;
    int chosenRing = 1 << 20;
    auto consider = [&](int i) {
        const Vector2 c = w.cells[static_cast<size_t>(i)].pos;
        int ring = 0;
        if (!ringOf(c, stop, ring))
            return;
        if (ring < chosenRing) {
            chosen = i;
            chosenRing = ring;
            return;
        }
        if (ring > chosenRing)
            return;
        const float y = w.cells[static_cast<size_t>(chosen)].pos.y;
        if (c.y > y || (c.y == y && i < chosen))
            chosen = i;
    };
    // The two nearest rings first: a free cell there settles it, as every cell outside
    // that box is in a farther ring.
    w.cellBuckets.near(stop, kNearRings + kSlack, consider);
    if (chosenRing > 1) {
        chosen = -1;
        chosenRing = 1 << 20;
        w.cellBuckets.near(stop, kCellReach + kSlack, consider);
    }
    return chosen;
}

/// Where a shot along `dir` goes in `w`, and the cell it takes.
Path pathOf(const World& w, Vector2 dir) {
    Path path;
    trace(w.from, dir, w, path);
    if (path.ok)
        path.cell = cellFor(w, path.stop);
    return path;
}

/// How a world after a shot (made by after(), the field not turned) is the world before:
/// the balls and cells kept, in their order, and the few new ones after them.
struct Change {
    std::vector<int> keptBall;  ///< each ball's index after the shot, -1 when it has gone
    std::vector<int> keptCell;  ///< each free cell's index after the shot, -1 when taken
    int added = -1;             ///< the shot's own ball where it stays, -1 when none
    int firstFreed = 0;         ///< the cells freed by the balls that went start here
    Vector2 freedLo, freedHi;   ///< the corners of the box around the freed cells
};

/// The path of one direction in `n`, the world after a shot, from its path `old` in the
/// world before. Every ball of `n` but the added one was there before, in the same order,
/// so the first ball touched is the one touched before, if it stayed, unless the added ball
/// comes first (it is listed last, so it loses a tie); the cell taken is likewise the one
/// taken before, if it is still free, unless a freed cell comes first (listed after it).
/// Where neither tells, the path is traced in `n` itself.
Path pathAfter(const Path& old, const World& n, const Change& ch) {
    if (old.ok && old.hit >= 0 && ch.keptBall[static_cast<size_t>(old.hit)] < 0)
        return pathOf(n, old.dir[0]);
    Path path = old;
    if (old.ok)
        path.hit = old.hit >= 0 ? ch.keptBall[static_cast<size_t>(old.hit)] : -1;
    bool moved = false;  // it now stops at the added ball
    if (ch.added >= 0) {
        const Vector2 at = n.field[static_cast<size_t>(ch.added)].pos;
        for (int k = 0; k < old.pieces; ++k) {
            const size_t i = static_cast<size_t>(k);
            const bool last = k + 1 == old.pieces;
            // What the added ball has to beat on this piece.
            const float before = last && old.ok && old.hit >= 0 ? old.touch : old.reach[i];
            float t = 0;
            if (touchAt(old.start[i], old.dir[i], at, t) && t < before) {
                path.ok = true;
                path.stop = old.start[i] + old.dir[i] * t;
                path.hit = ch.added;
                path.touch = t;
                path.bounces = k;
                path.pieces = k + 1;
                moved = true;
                break;
            }
        }
    }
    if (!path.ok)
        return path;
    if (moved || old.cell < 0 || ch.keptCell[static_cast<size_t>(old.cell)] < 0) {
        path.cell = cellFor(n, path.stop);
        return path;
    }
    // The cell taken before, still free, against the freed cells (none near: it stays).
    int chosen = ch.keptCell[static_cast<size_t>(old.cell)];
    path.cell = chosen;
    const Vector2 s = path.stop;
    constexpr float kFar = kCellReach + kSlack;
    if (static_cast<size_t>(ch.firstFreed) == n.cells.size() || s.x < ch.freedLo.x - kFar ||
        s.x > ch.freedHi.x + kFar || s.y < ch.freedLo.y - kFar || s.y > ch.freedHi.y + kFar)
        return path;
    int chosenRing = 0;
    ringOf(n.cells[static_cast<size_t>(chosen)].pos, path.stop, chosenRing);
    for (size_t i = static_cast<size_t>(ch.firstFreed); i < n.cells.size(); ++i) {
        const Vector2 c = n.cells[i].pos;
        int ring = 0;
        if (!ringOf(c, path.stop, ring) || ring > chosenRing)
            continue;
        if (ring < chosenRing || c.y > n.cells[static_cast<size_t>(chosen)].pos.y) {
            chosen = static_cast<int>(i);
            chosenRing = ring;
        }
    }
    path.cell = chosen;
    return path;
}

/// The fan's 121 directions, from 36 to 144 degrees.
const std::array<Vector2, 121>& fanDirections() {
    static const std::array<Vector2, 121> dirs = [] {
        std::array<Vector2, 121> d{};
        for (int k = 0; k <= 120; ++k) {
            float deg = 36.0f + 108.0f * static_cast<float>(k) / 120.0f;
            d[static_cast<size_t>(k)] = {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
        }
        return d;
    }();
    return dirs;
}

/// The paths of the fan's directions in `w`.
std::vector<Path> pathsOf(const World& w) {
    std::vector<Path> paths;
    paths.reserve(fanDirections().size());
    for (const Vector2 dir : fanDirections())
        paths.push_back(pathOf(w, dir));
    return paths;
}

/// What one way of shooting removes; shots that land in the same cell share it.
struct Effect {
    Outcome o;
    int sameColour = 0;
    std::vector<char> gone;  ///< field balls it removes (popped, dropped or cut off)
};

/// One way to shoot a ball, and what it does.
struct Shot {
    AutoPlayer::Plan plan;
    int effect = 0;  ///< in the fan's effects
    float value = 0;
};

/// Every direction of the fan for one ball, and the effects they have.
struct Fan {
    std::vector<Shot> shots;
    std::vector<Effect> effects;
};

/// A single figure for a shot: targets weigh most, then what leaves the field, then groups
/// built for later shots and a high (hanging) or central (round) place.
float valueOf(const AutoPlayer::Plan& p, const World& w) {
    if (p.lost) return -20;
    float v = 25.0f * static_cast<float>(p.targets) + static_cast<float>(p.popped) + 1.5f * static_cast<float>(p.cutOff);
    if (p.popped == 0 && p.cutOff == 0) v += 0.4f * static_cast<float>(std::min(p.sameColour, 2));
    v += w.rounded ? -0.05f * (p.cell - w.centre).magnitude() : 0.05f * p.cell.y;
    return v;
}

/// A plain ball of `colour` that takes the cell at `cell`: its group pops when it makes three
/// (chains of touching balls of its colour, rainbow balls match), and a light next to it goes off.
Effect plainEffect(const World& w, int colour, Vector2 cell, Scratch& scratch) {
    const auto& field = w.field;
    auto matches = [&](size_t i) { return field[i].tag == colour || field[i].tag == w.rainbow; };
    auto& removed = scratch.removed;
    removed.assign(field.size(), 0);
    auto& group = scratch.group;
    group.clear();
    auto& inGroup = scratch.inGroup;
    inGroup.assign(field.size(), 0);
    w.ballBuckets.near(cell, kHold + kSlack, [&](int k) {
        const size_t i = static_cast<size_t>(k);
        if (matches(i) && (field[i].pos - cell).magnitude() <= kHold) {
            inGroup[i] = 1;
            group.push_back(k);
        }
    });
    Effect e;
    e.sameColour = static_cast<int>(group.size());
    for (size_t g = 0; g < group.size(); ++g) {
        const size_t a = static_cast<size_t>(group[g]);
        for (int n = w.nearStart[a]; n < w.nearStart[a + 1]; ++n) {
            const size_t i = static_cast<size_t>(w.nearBall[static_cast<size_t>(n)]);
            if (!inGroup[i] && matches(i)) {
                inGroup[i] = 1;
                group.push_back(static_cast<int>(i));
            }
        }
    }
    bool any = group.size() + 1 >= 3;
    if (any)
        removed = inGroup;
    w.ballBuckets.near(cell, kLightReach + kSlack, [&](int k) {
        const size_t i = static_cast<size_t>(k);
        if (field[i].light && (field[i].pos - cell).magnitude() <= kLightReach) {
            removed[i] = 1;
            any = true;
        }
    });
    // Most cells remove nothing: nothing pops, nothing falls.
    if (!any)
        e.gone.assign(field.size(), 0);
    else
        e.o = outcome(w, scratch, e.gone);
    return e;
}

/// Every direction of the fan for a ball of `colour` carrying `load`, with its outcome.
/// The fan's paths, when given, are those of `w`.
Fan shotsFor(const World& w, int colour, BoostType load, Scratch& scratch, const std::vector<Path>* paths = nullptr) {
    Fan fan;
    const auto& field = w.field;
    const bool plain = load == BoostType::FiveBallsBoost;
    std::vector<int> ofCell(plain ? w.cells.size() : 0, -1);  // a plain ball's effect per cell
    int nothing = -1;                                         // a swallowed plain ball's
    fan.shots.reserve(121);
    for (size_t k = 0; k < fanDirections().size(); ++k) {
        const Vector2 dir = fanDirections()[k];
        Vector2 stop;
        int hit = -1;
        int bounces = 0;
        int chosen = -1;
        if (load == BoostType::FireBallBoost) {
            scratch.removed.assign(field.size(), 0);
            if (!traceFire(w.from, dir, w, stop, scratch.removed, hit, scratch))
                continue;
            chosen = cellFor(w, stop);
        } else {
            Path own;
            const Path& path = paths ? (*paths)[k] : (own = pathOf(w, dir));
            if (!path.ok)
                continue;
            stop = path.stop;
            hit = path.hit;
            bounces = path.bounces;
            chosen = path.cell;
        }
        // A black hole swallows an ordinary shot or a rainbow ball.
        bool lost = hit >= 0 && field[static_cast<size_t>(hit)].hole;
        if (chosen < 0)
            continue;
        Vector2 cell = w.cells[static_cast<size_t>(chosen)].pos;

        int effect = 0;
        if (plain) {
            int& known = lost ? nothing : ofCell[static_cast<size_t>(chosen)];
            if (known < 0) {
                known = static_cast<int>(fan.effects.size());
                if (lost) {
                    Effect e;
                    e.gone.assign(field.size(), 0);
                    fan.effects.push_back(std::move(e));
                } else {
                    fan.effects.push_back(plainEffect(w, colour, cell, scratch));
                }
            }
            effect = known;
        } else {
            auto& removed = scratch.removed;
            if (load != BoostType::FireBallBoost)
                removed.assign(field.size(), 0);
            if (load == BoostType::ColorBallBoost && !lost)
                w.ballBuckets.near(stop, kBlastReach + kSlack, [&](int b) {
                    const size_t i = static_cast<size_t>(b);
                    if (!field[i].immune && (field[i].pos - stop).magnitude() <= kBlastReach)
                        removed[i] = 1;
                });
            Effect e;
            e.o = outcome(w, scratch, e.gone);
            effect = static_cast<int>(fan.effects.size());
            fan.effects.push_back(std::move(e));
        }
        const Effect& e = fan.effects[static_cast<size_t>(effect)];
        Shot s;
        s.effect = effect;
        float height = w.rounded ? -(cell - w.centre).magnitude() : cell.y;
        float len = std::max(6.0f, (kLaunchLine + 0.6f - w.from.y) / std::max(dir.y, 0.05f));
        s.plan = {true,       w.from + dir * len, stop,   cell,        e.o.popped,
                  e.o.cutOff, e.sameColour,       height, e.o.targets, lost};
        s.plan.bounces = bounces;
        s.value = valueOf(s.plan, w);
        fan.shots.push_back(s);
    }
    return fan;
}

/// The turn a round field makes when a shot lands at `at` (the wheel's own rule), in degrees
/// clockwise.
float turnFor(const World& w, Vector2 at) {
    float a = 0.25f * Vector2::angle(w.from - at, at - w.pivot);
    return w.pivot.x < at.x ? -a : a;
}

/// Turns the field's balls and cells clockwise by `degrees` about the pivot.
void turn(World& w, float degrees) {
    if (std::fabs(degrees) < kNoTurn) return;
    const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    auto rot = [&](Vector2 p) {
        Vector2 d = p - w.pivot;
        return w.pivot + Vector2{d.x * c + d.y * s, -d.x * s + d.y * c};
    };
    for (auto& b : w.field) b.pos = rot(b.pos);
    for (auto& cell : w.cells) cell.pos = rot(cell.pos);
    w.centre = rot(w.centre);
}

/// The field after a shot: what it removes is gone, the ball sits in its cell (unless it
/// popped or was swallowed), and a round field has turned. `paths` are the fan's paths in
/// `w`; the world after gets its own (`n.paths`).
World after(const World& w, const Fan& fan, const Shot& s, int colour, const std::vector<Path>& paths) {
    const std::vector<char>& gone = fan.effects[static_cast<size_t>(s.effect)].gone;
    World n;
    n.from = w.from;
    n.topY = w.topY;
    n.rounded = w.rounded;
    n.centre = w.centre;
    n.pivot = w.pivot;
    n.tagKinds = w.tagKinds;
    n.rainbow = w.rainbow;
    Change ch;
    ch.keptBall.assign(w.field.size(), -1);
    n.field.reserve(w.field.size() + 1);
    for (size_t i = 0; i < w.field.size(); ++i)
        if (!gone[i]) {
            ch.keptBall[i] = static_cast<int>(n.field.size());
            n.field.push_back(w.field[i]);
        }
    const bool stays = !s.plan.lost && s.plan.popped == 0;
    if (stays) {
        FieldBall b = w.tagKinds[static_cast<size_t>(colour)];
        b.pos = s.plan.cell;
        ch.added = static_cast<int>(n.field.size());
        n.field.push_back(b);
    }
    // The cells it freed (where removed balls sat) open; the one it took closes.
    ch.keptCell.assign(w.cells.size(), -1);
    n.cells.reserve(w.cells.size() + w.field.size());
    for (size_t i = 0; i < w.cells.size(); ++i)
        if (!stays || (w.cells[i].pos - s.plan.cell).sqrMagnitude() > 0.01f) {
            ch.keptCell[i] = static_cast<int>(n.cells.size());
            n.cells.push_back(w.cells[i]);
        }
    ch.firstFreed = static_cast<int>(n.cells.size());
    ch.freedLo = {1e9f, 1e9f};
    ch.freedHi = {-1e9f, -1e9f};
    for (size_t i = 0; i < w.field.size(); ++i)
        if (gone[i]) {
            const Vector2 at = w.field[i].pos;
            n.cells.push_back({at});
            ch.freedLo = {std::min(ch.freedLo.x, at.x), std::min(ch.freedLo.y, at.y)};
            ch.freedHi = {std::max(ch.freedHi.x, at.x), std::max(ch.freedHi.y, at.y)};
        }
    const float degrees = w.rounded && !s.plan.lost ? turnFor(w, s.plan.stop) : 0.0f;
    turn(n, degrees);
    if (std::fabs(degrees) < kNoTurn) {
        // The balls kept their places: their neighbours stay as they were, and so do the
        // paths but where the shot changed what they meet.
        prepare(n, &w, &ch.keptBall, &ch.keptCell);
        n.paths.reserve(paths.size());
        for (const Path& p : paths)
            n.paths.push_back(pathAfter(p, n, ch));
    } else {
        prepare(n);
        n.paths = pathsOf(n);
    }
    return n;
}

/// The best value a ball of `colour` can reach on a world after a shot.
float bestValue(const World& w, int colour, Scratch& scratch) {
    float best = -100;
    for (const Shot& s : shotsFor(w, colour, BoostType::FiveBallsBoost, scratch, &w.paths).shots)
        best = std::max(best, s.value);
    return best;
}

/// The best shot of `first` followed by the best of `second` on the field it leaves; the
/// second counts a little less (it may be recoloured, the field may have moved). `paths`
/// are the fan's paths in `w`.
std::pair<const Shot*, float> bestPair(const World& w, const Fan& fan, int first, int second, Scratch& scratch,
                                       const std::vector<Path>& paths) {
    constexpr size_t kLookedAhead = 4;
    constexpr float kLater = 0.7f;
    std::vector<const Shot*> order;
    order.reserve(fan.shots.size());
    for (const Shot& s : fan.shots)
        order.push_back(&s);
    // The few best first shots, each once per cell (neighbouring directions often agree).
    std::stable_sort(order.begin(), order.end(), [](const Shot* a, const Shot* b) { return a->value > b->value; });
    std::vector<const Shot*> picked;
    for (const Shot* s : order) {
        bool same = false;
        for (const Shot* p : picked)
            if ((p->plan.cell - s->plan.cell).sqrMagnitude() < 0.01f && p->plan.popped == s->plan.popped) same = true;
        if (!same) picked.push_back(s);
        if (picked.size() == kLookedAhead) break;
    }
    const Shot* best = nullptr;
    float bestTotal = -1e9f;
    for (const Shot* s : picked) {
        float total =
            s->value + (second < 0 ? 0.0f : kLater * bestValue(after(w, fan, *s, first, paths), second, scratch));
        if (total > bestTotal + 1e-4f) {
            bestTotal = total;
            best = s;
        }
    }
    return {best, bestTotal};
}

/// The colour of the ball waiting behind the catapult's, empty when there is none.
std::string waitingTag(mainscript& ms) {
    if (GameObject* box = ms.boxSecond.get())
        if (auto* g = box->getComponent<Grid>())
            if (GameObject* b = g->Busy()) return b->tag();
    return "";
}

// How a novice plays: the hand misses by up to a few degrees, a bank shot or the swap comes
// to mind only now and then.
constexpr float kNoviceAimError = 3.0f;  // degrees either way, drawn per shot
constexpr float kNoviceBanks = 0.15f;    // share of shots on which it thinks of a bank
constexpr float kNoviceSwaps = 0.1f;     // share of shots on which it thinks of the swap
constexpr float kNoviceSwapMargin = 1.0f;

/// The best shot of the fan that lands where the player can see (below `visibleTop`), off a
/// wall only when `banks`; failing that, any shot that lands in view, then any at all.
const Shot* noviceChoice(const Fan& fan, float visibleTop, bool banks) {
    auto best = [&](bool walls, bool anywhere) {
        const Shot* b = nullptr;
        for (const Shot& s : fan.shots) {
            if ((s.plan.bounces > 0 && !walls) || (s.plan.cell.y > visibleTop && !anywhere))
                continue;
            if (!b || s.value > b->value + 1e-4f)
                b = &s;
        }
        return b;
    };
    const Shot* s = best(banks, false);
    if (!s) s = best(true, false);
    if (!s) s = best(true, true);
    return s;
}

}  // namespace

AutoPlayer::Plan AutoPlayer::novicePlan(std::mt19937_64& rng, bool maySwap) {
    mainscript* ms = mainscript::Instance.get();
    creatorBall* cb = creatorBall::Instance.get();
    GameObject* shot = ms ? ms->catapultBall() : nullptr;
    if (!cb || !shot) return {};
    // Every draw is taken each shot, in one order, so that a game repeats with its seed.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const bool banks = unit(rng) < kNoviceBanks;
    const bool thinksOfSwap = unit(rng) < kNoviceSwaps;
    const float miss = std::uniform_real_distribution<float>(-kNoviceAimError, kNoviceAimError)(rng) * kDeg2Rad;
    const std::string colour = shot->tag(), next = waitingTag(*ms);
    std::vector<int> ids;
    const World w = snapshot(*ms, *cb, shot->transform().position().xy(), {colour, next}, ids);
    float visibleTop = 1e9f;
    if (HudLayout::View v; HudLayout::view(v)) visibleTop = v.topBar;
    Scratch scratch;
    const std::vector<Path> paths = pathsOf(w);
    const Fan now = shotsFor(w, ids[0], BoostType::FiveBallsBoost, scratch, &paths);
    const Shot* best = noviceChoice(now, visibleTop, banks);
    if (maySwap && thinksOfSwap && !next.empty() && next != colour) {
        const Fan other = shotsFor(w, ids[1], BoostType::FiveBallsBoost, scratch, &paths);
        if (const Shot* o = noviceChoice(other, visibleTop, banks); o && (!best || o->value > best->value + kNoviceSwapMargin)) {
            Plan p = o->plan;
            p.swap = true;
            return p;
        }
    }
    if (!best) return {};
    Plan p = best->plan;
    const Vector2 d = p.aim - w.from;
    const float c = std::cos(miss), s = std::sin(miss);
    p.aim = w.from + Vector2{d.x * c - d.y * s, d.x * s + d.y * c};
    return p;
}

AutoPlayer::Plan AutoPlayer::plan() {
    mainscript* ms = mainscript::Instance.get();
    GameObject* shot = ms ? ms->catapultBall() : nullptr;
    return shot ? plan(loadOf(*shot) == Load::fire      ? BoostType::FireBallBoost
                       : loadOf(*shot) == Load::rainbow ? BoostType::ColorBallBoost
                                                        : BoostType::FiveBallsBoost)
                : Plan{};
}

AutoPlayer::Plan AutoPlayer::plan(BoostType load) { return plan(load, true); }

AutoPlayer::Plan AutoPlayer::plan(BoostType load, bool maySwap) {
    mainscript* ms = mainscript::Instance.get();
    creatorBall* cb = creatorBall::Instance.get();
    if (!ms || !cb) return {};
    GameObject* shot = ms->catapultBall();
    if (!shot) return {};
    const std::string colour = shot->tag();
    // A boost is spent on its own merit; a plain ball is planned with the one after it.
    const std::string next = waitingTag(*ms);
    std::vector<int> ids;
    const World w = snapshot(*ms, *cb, shot->transform().position().xy(), {colour, next}, ids);
    const int colourId = ids[0], nextId = next.empty() ? -1 : ids[1];
    Scratch scratch;
    // Both balls fly the same paths on this field.
    const std::vector<Path> paths = load == BoostType::FireBallBoost ? std::vector<Path>{} : pathsOf(w);
    const std::vector<Path>* given = paths.empty() ? nullptr : &paths;
    const Fan now = shotsFor(w, colourId, load, scratch, given);
    if (now.shots.empty())
        return {};
    if (load != BoostType::FiveBallsBoost || next.empty()) {
        const Shot* best = &now.shots.front();
        for (const Shot& s : now.shots)
            if (s.value > best->value + 1e-4f) best = &s;
        return best->plan;
    }
    auto [keep, keepTotal] = bestPair(w, now, colourId, nextId, scratch, paths);
    if (maySwap && next != colour) {
        // The waiting ball first: worth a swap only when it does clearly better.
        constexpr float kSwapMargin = 0.5f;
        const Fan swapped = shotsFor(w, nextId, load, scratch, given);
        if (!swapped.shots.empty()) {
            auto [other, otherTotal] = bestPair(w, swapped, nextId, colourId, scratch, paths);
            if (other && otherTotal > keepTotal + kSwapMargin) {
                Plan p = other->plan;
                p.swap = true;
                return p;
            }
        }
    }
    return keep ? keep->plan : Plan{};
}

namespace {
int& shotCount() {
    static int n = 0;
    return n;
}
}  // namespace

void AutoPlayer::act(const std::string& action) {
    if (Recorder* r = Recorder::current()) r->call(action);
    perform(action);
}

void AutoPlayer::press(const std::string& path) {
    if (Recorder* r = Recorder::current()) r->button(path);
    UIButton::clickPath(path);
}

bool AutoPlayer::perform(const std::string& action) {
    if (action == "ChangeBoost") {
        mainscript* m = mainscript::Instance.get();
        if (m) m->ChangeBoost();
        return m != nullptr;
    }
    static const std::pair<const char*, BoostType> kBoosts[] = {{"SpendBoost FiveBallsBoost", BoostType::FiveBallsBoost},
                                                                {"SpendBoost ColorBallBoost", BoostType::ColorBallBoost},
                                                                {"SpendBoost FireBallBoost", BoostType::FireBallBoost}};
    InitScript* is = InitScript::Instance.get();
    for (const auto& [name, t] : kBoosts)
        if (action == name) {
            if (is) is->SpendBoost(t);
            return is != nullptr;
        }
    return false;
}

void AutoPlayer::shootAtRandom(uint64_t seed) {
    m_random = true;
    m_rng.seed(seed);
}

void AutoPlayer::playLikeNovice(uint64_t seed) {
    m_novice = true;
    m_rng.seed(seed);
}

int AutoPlayer::shotsThisRun() { return shotCount(); }

namespace {
// A few moves stay in hand, so the lose test never fires and the win sequence stays short.
constexpr float kMovesKept = 5;
}  // namespace

bool AutoPlayer::movesRunLow() {
    return GamePlay::GameStatus() == GameState::Playing && LevelData::LimitAmount() < kMovesKept;
}

void AutoPlayer::keepMovesUp() {
    if (movesRunLow())
        LevelData::setLimitAmount(kMovesKept);
}

bool AutoPlayer::spendBoosts() {
    InitScript* is = InitScript::Instance.get();
    mainscript* ms = mainscript::Instance.get();
    GameObject* shot = ms ? ms->catapultBall() : nullptr;
    if (!is || !shot || GamePlay::GameStatus() != GameState::Playing) return false;
    auto has = [&](BoostType t) { return is->boostCount(t) > 0; };
    // Five more moves before the last one is spent.
    if (LevelData::LimitAmount() <= 1 && has(BoostType::FiveBallsBoost)) {
        act("SpendBoost FiveBallsBoost");
        return true;
    }
    if (loadOf(*shot) != Load::none) return false;
    // A boost only where the plain shot would do nothing, and only when it clears enough.
    Plan plain = plan(BoostType::FiveBallsBoost);
    if (plain.valid && (plain.targets > 0 || plain.popped > 0 || plain.cutOff > 0)) return false;
    auto worth = [](const Plan& p) { return p.valid && !p.lost ? p.targets * 10 + p.popped + p.cutOff : 0; };
    int rainbow = has(BoostType::ColorBallBoost) ? worth(plan(BoostType::ColorBallBoost)) : 0;
    int fire = has(BoostType::FireBallBoost) ? worth(plan(BoostType::FireBallBoost)) : 0;
    if (fire >= 6 && fire >= rainbow) {
        act("SpendBoost FireBallBoost");
        return true;
    }
    if (rainbow >= 4) {
        act("SpendBoost ColorBallBoost");
        return true;
    }
    return false;
}

void AutoPlayer::tick() {
    GameState st = GamePlay::GameStatus();
    if (!GamePlay::Instance.get()) return;
    if (st == GameState::PreTutorial && shown(ObjectNames::PreTutorial)) {
        press(ObjectNames::PreTutorialPlay);
        return;
    }
    // Out of moves it declines the continue, so that an automatic game always ends.
    if (shown(ObjectNames::MenuPreGameOver)) {
        press(ObjectNames::MenuPreGameOverGiveUp);
        return;
    }
    mainscript* ms = mainscript::Instance.get();
    Camera* cam = Camera::main();
    if (!ms || !cam) return;
    if (m_phase == Phase::Released) {
        Input::pushPointer(false, cam->worldToScreenPoint({m_aim.x, m_aim.y, 0}));
        m_phase = Phase::Idle;
        m_wait = 3;
        ++m_shots;
        ++shotCount();
        m_swapped = false;
        m_settle = 0;
        return;
    }
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    if (!ms->canLaunch()) return;
    if (m_useBoosts && spendBoosts()) {
        m_wait = 2;  // let the boost settle on the ball before aiming it
        return;
    }
    // A round field still turning from the last shot: let it settle, so the aim holds.
    if (!m_random && LevelData::mode == ModeGame::Rounded && m_settle < kSettleFrames)
        if (LockLevelRounded* wheel = LockLevelRounded::Instance.get()) {
            float left = wheel->newRot.zAngle() - wheel->transform().localRotation().zAngle();
            left = std::fmod(left + 540.0f, 360.0f) - 180.0f;
            if (std::fabs(left) > 0.5f) {
                ++m_settle;
                return;
            }
        }
    Plan p;
    if (m_random) {
        // Any direction a player could aim in, as far up as the aiming line allows.
        std::uniform_real_distribution<float> angle(36.0f, 144.0f);
        const float deg = angle(m_rng);
        p.valid = true;
        p.aim = ms->catapultBall()->transform().position().xy() + Vector2{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)} * 6;
    } else {
        mainscript* m = mainscript::Instance.get();
        GameObject* shot = m->catapultBall();
        const bool plain = loadOf(*shot) == Load::none;
        const bool maySwap = !m_swapped && GamePlay::GameStatus() == GameState::Playing;
        if (m_novice && plain)
            p = novicePlan(m_rng, maySwap);
        else
            p = plain ? plan(BoostType::FiveBallsBoost, maySwap) : plan();
        if (p.swap) {
            // The swap button's own action; then wait for the two balls to change places.
            act("ChangeBoost");
            m_swapped = true;
            m_wait = 30;
            return;
        }
    }
    if (!p.valid) p.aim = ms->catapultBall()->transform().position().xy() + Vector2{0.3f, 6};
    m_aim = p.aim;
    Vector2 screen = cam->worldToScreenPoint({m_aim.x, m_aim.y, 0});
    Input::movePointer(screen);
    Input::pushPointer(true, screen);
    m_phase = Phase::Released;
}

}  // namespace bs
