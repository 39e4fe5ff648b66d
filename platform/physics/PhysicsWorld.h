#pragma once
/// The scene's 2D physics on Box2D: bodies, static colliders that follow their transforms,
/// grouped colliders that move with a group root for free, contact callbacks after each step,
/// and queries in a stable order. Box2D stays behind this interface.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collision2D.h"
#include "platform/core/Math.h"
#include "platform/core/ScenePhysics.h"

namespace bs {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Scene;
class Transform;
class TrialBody;

class PhysicsWorld : public ScenePhysics {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The world of this scene, or nullptr when it has none (the template holder).
    static PhysicsWorld* of(Scene& s);

    /// One fixed step: sync moved colliders and bodies, step Box2D, write bodies back to their
    /// transforms, then deliver contact callbacks.
    void step(float dt);
    /// Bring every moved collider and body up to date (also done before each query).
    void sync();

    std::vector<Collider2D*> overlapCircleAll(Vector2 center, float radius, uint32_t layerMask);
    /// The same into a list the caller keeps (cleared first): no allocation per query.
    void overlapCircleAll(Vector2 center, float radius, uint32_t layerMask, std::vector<Collider2D*>& out);
    /// Every collider that an unturned box of `size` centred at `center` touches, tested the
    /// way a body's box collider meets them in a step (so a trial flight sees the contacts a
    /// real one will), by serial, into a list the caller keeps (cleared first).
    void overlapBoxAll(Vector2 center, Vector2 size, uint32_t layerMask, std::vector<Collider2D*>& out);
    /// A trial copy of `rb`'s body, with every collider of its object (switched-off ones
    /// too) as they are at the object scale `scale`, among copies of the fixed solid colliders
    /// it meets (see TrialBody).
    std::unique_ptr<TrialBody> trial(Rigidbody2D& rb, Vector2 scale);
    /// Every collider crossed by the segment from `a` to `b`, nearest first.
    std::vector<RaycastHit2D> linecastAll(Vector2 a, Vector2 b, uint32_t layerMask);
    /// The same into a list the caller keeps (cleared first).
    void linecastAll(Vector2 a, Vector2 b, uint32_t layerMask, std::vector<RaycastHit2D>& out);
    /// Every collider whose bounds touch the box from `lo` to `hi`, with those bounds, into a
    /// list the caller keeps (cleared first), in a stable order. Bounds may be a little loose.
    struct AreaHit {
        Collider2D* collider;
        Vector2 lo, hi;
    };
    void overlapAreaAll(Vector2 lo, Vector2 hi, uint32_t layerMask, std::vector<AreaHit>& out);

    /// Records changes of the colliders on the layers in `layerMask`, for a caller that keeps
    /// the results of its queries and redoes only those a change can touch. Returns the
    /// record's number for `takeChanges`.
    int watchChanges(uint32_t layerMask);
    /// Watches in use; they end when the scene is unloaded.
    size_t watchCount() const;
    /// The watch of that number is still in use.
    bool hasWatch(int watch) const;
    /// Bounds of a change, in a group root's frame, and which change of the last
    /// `takeChanges` it bounds (for `changesAlterCircle`).
    struct ChangeBox {
        Vector2 lo, hi;
        uint32_t change = 0;
    };
    /// Brings the world up to date, then gives the bounds, in `root`'s frame, of every place
    /// where a collider of the record's layers below `root` appeared, moved, was switched on
    /// or off, changed layer or went away since the last call (one box around a collider's
    /// bounds before and after). Returns false when the record cannot tell, and the caller
    /// must redo every query: on the first call, after too many changes, or while colliders
    /// of those layers live outside `root` (on bodies, on their own, below another root).
    /// With `objects`, also the objects whose colliders those were (and objects on the record's
    /// layers whose colliders stay switched off), each alive until the frame ends.
    bool takeChanges(int watch, const Transform& root, std::vector<ChangeBox>& out,
                     std::vector<GameObject*>* objects = nullptr);
    /// Whether any of the changes `which` (numbers from the ChangeBoxes of the record's last
    /// `takeChanges`) makes a circle query at `center` (world) of `radius` on the record's
    /// layers find another set of colliders than before it: a collider entered or left the
    /// circle, or another collider took a gone one's place. Exact for a probe that stayed where
    /// it was; the answers of colliders no change names are the same by definition.
    bool changesAlterCircle(int watch, const Transform& root, Vector2 center, float radius,
                            const std::vector<uint32_t>& which);
    /// Every switched-on collider below `root` on the layers in `layerMask` whose bounds come
    /// within `reach` of one of `boxes` (`root`'s frame), and a few more, each once, in no
    /// particular order, into a list the caller keeps (cleared first). One look for all the
    /// boxes: the squares they cover are walked once however many boxes share them.
    void collidersNear(const Transform& root, const std::vector<ChangeBox>& boxes, float reach, uint32_t layerMask,
                       std::vector<Collider2D*>& out);

    // Notifications from objects and components.
    void transformChanged(Transform& t) override;
    void layerChanged(GameObject& o) override;
    void objectActiveChanged(GameObject& o) override;
    void sceneUnloaded() override;
    void colliderChanged(Collider2D& c);
    /// A collider was switched on or off, nothing else: grouped ones only flip a flag.
    void colliderSwitched(Collider2D& c);
    void removeCollider(Collider2D& c);
    void rigidbodyChanged(Rigidbody2D& rb);
    void removeRigidbody(Rigidbody2D& rb);

    // Body access for Rigidbody2D.
    Vector2 bodyVelocity(const Rigidbody2D& rb) const;
    void setBodyVelocity(Rigidbody2D& rb, Vector2 v);
    float bodyAngularVelocity(const Rigidbody2D& rb) const;
    void setBodyAngularVelocity(Rigidbody2D& rb, float degPerSec);
    void addBodyForce(Rigidbody2D& rb, Vector2 f);
    float bodyMass(const Rigidbody2D& rb) const;


    /// Layer collision table shared by every world.
    static void setLayerCollision(int a, int b, bool collide);
    static bool layersCollide(int a, int b);
    /// Every layer meets every other again.
    static void resetLayerCollisions();
    static void setGravity(Vector2 g);
    static Vector2 gravity();

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

/// Queries of the running scene's physics world.
class Physics2D {
public:
    static std::vector<Collider2D*> overlapCircleAll(Vector2 center, float radius, uint32_t layerMask = 0xffffffffu);
    static void overlapCircleAll(Vector2 center, float radius, uint32_t layerMask, std::vector<Collider2D*>& out);
    static Collider2D* overlapCircle(Vector2 center, float radius, uint32_t layerMask = 0xffffffffu);
    static std::vector<RaycastHit2D> linecastAll(Vector2 a, Vector2 b, uint32_t layerMask = 0xffffffffu);
    static void ignoreLayerCollision(int a, int b, bool ignore = true) { PhysicsWorld::setLayerCollision(a, b, !ignore); }
};

}  // namespace bs
