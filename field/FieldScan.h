#pragma once
/// The two scans of the field after a shot: every ball's neighbour list and every cell's
/// ball. Both are kept from one scan to the next and redone only where a ball or cell
/// collider of the field appeared, moved, was switched or went away since (the physics
/// world records where), with the same results as scanning everything. The full scans stay
/// as the reference, and they run whenever the record cannot tell.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"

namespace bs {

class Collider2D;
class GameObject;
class Scene;
class Transform;

class FieldScan {
public:
    /// Reach of a ball's neighbour query and of a cell's query for its ball.
    static constexpr float kNearRadius = 0.5f;
    static constexpr float kCellRadius = 0.1f;

    /// What a scan last knew of a ball or a cell: the pass that looked and where, in the
    /// field's frame, it stood then. A copy is a new object no pass has looked at.
    struct Mark {
        uint64_t pass = 0;
        Vector2 centre;
        /// The last look that only went near the changes (one look a ball per pass).
        uint64_t seen = 0;
        /// The ball's own query found the ball (one of its colliders lies within its reach).
        bool self = false;
        /// Its result is not kept: the next pass queries again.
        void forget() { pass = seen = 0; }
        Mark() = default;
        Mark(const Mark&) {}
        Mark& operator=(const Mark&) = delete;
    };

    FieldScan() = default;
    /// A copy starts with no record of its own (records are not shared).
    FieldScan(const FieldScan&) {}
    FieldScan& operator=(const FieldScan&) = delete;

    /// Every ball on the ball layer gets its neighbour list (ball::connectNearBalls); only the
    /// lists a change of the field can have touched are queried again.
    void connectNearBalls(Scene& s, Transform* fieldRoot);
    /// The reference: every ball's list from its own query.
    static void connectNearBallsFull(Scene& s);

    /// Every cell tagged "Mesh" is given the balls on it (Grid::Busy, and the ball's row
    /// offset), in the order of the full re-scan; only cells near a change are queried again.
    void ballsForCells(Scene& s, Transform* fieldRoot);
    /// The reference: every cell queried.
    static void ballsForCellsFull(Scene& s);

    /// The physics group root at or above `t`, if any.
    static Transform* groupRootOf(Transform* t);
    /// Pass numbers start again from 0 (a new level: no record of the last one is left).
    static void resetPasses() { s_passes = 0; }
    /// Passes counted since then.
    static uint64_t passes() { return s_passes; }

private:
    struct Record {
        PhysicsWorld* world = nullptr;
        int watch = -1;
        uint64_t last = 0;  ///< the pass number of the last scan
    };
    /// Starts a pass over `rec`: false when every query must be redone. With `objects`, the
    /// objects the changes came from.
    bool begin(Record& rec, Scene& s, Transform* root, uint64_t& previous,
               std::vector<GameObject*>* objects = nullptr);
    /// A pass that looks only near the changes, at the balls they came from and at the balls
    /// no query finds; of those, it queries the ones that moved and the ones a change took a
    /// collider into or out of reach of.
    void connectNear(Transform& root);
    /// The changes whose bounds a circle (field frame) reaches, into `m_touching`; false
    /// when there are none.
    bool touched(Vector2 c, float r);
    /// A query of `rec`'s layers of radius `r` at `o` (at `c` in the field's frame, its last
    /// query at `last`) may find another set than then: a change the circle reaches took a
    /// collider into it or out of it, or `o` moved and such a change reaches it.
    bool altered(const Record& rec, const GameObject& o, Vector2 c, Vector2 last, float r);
    Vector2 toField(Vector2 world) const;
    /// Where `t` stands in the field's frame.
    Vector2 fieldPos(const Transform& t) const;

    /// Sorts the changes into squares of the field, so that a look touches only a few.
    void index();

    Record m_near, m_cells;
    std::vector<PhysicsWorld::ChangeBox> m_changes;
    Vector2 m_origin;
    int m_cols = 0, m_rows = 0;
    std::vector<uint32_t> m_squareStart, m_squareItems, m_squareFill;
    std::vector<GameObject*> m_changedObjects;
    std::vector<Collider2D*> m_candidates;
    std::vector<uint32_t> m_touching;
    /// Balls on the ball layer that their own query does not find: none of their changes is
    /// recorded, so every pass looks at them.
    std::vector<Ref<GameObject>> m_hidden;
    Vector2 m_rootPos, m_rootScale{1, 1};
    const Transform* m_root = nullptr;
    float m_cos = 1, m_sin = 0;
    static inline uint64_t s_passes = 0;
};

}  // namespace bs
