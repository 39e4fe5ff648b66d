#pragma once
/// Position, rotation (a unit quaternion; the game turns only about z) and scale of a scene
/// object, relative to its parent, with the parent's ordered children.
#include <source_location>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace bs {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_owner; }

    Vector3 localPosition() const { return m_localPos; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return m_localRot; }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return m_localScale; }
    void setLocalScale(Vector3 s);

    /// World position, rotation and (lossy) scale, composed through the parents.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 lossyScale() const;
    /// World z angle in degrees.
    float angleZ() const { return rotation().zAngle(); }
    /// Turn about z by `degrees` in local space.
    void rotateZ(float degrees);

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    Transform* parent() const { return m_parent; }
    /// Re-parent. With `worldPositionStays` the world pose is kept, else the local one.
    void setParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return m_children.size(); }
    Transform* child(size_t i) const { return m_children[i]; }
    const std::vector<Transform*>& children() const { return m_children; }
    /// Child by name or path of names ("Image/Video"), active or not.
    Transform* find(std::string_view path) const;
    /// find() of a child the caller cannot do without; a miss goes to MissingObject (in debug
    /// builds the program stops naming it; in release builds this gives nullptr).
    Transform* findRequired(std::string_view path,
                            const std::source_location& where = std::source_location::current()) const;
    bool isChildOf(const Transform* ancestor) const;
    int siblingIndex() const;
    /// Moves this transform to the end of its parent's children (drawn last, on top).
    void setAsLastSibling();

    /// Colliders below a physics group root are kept in the root's own frame, so moving or
    /// turning the root costs nothing per collider.
    void setPhysicsGroupRoot(bool on) { m_groupRoot = on; }
    bool isPhysicsGroupRoot() const { return m_groupRoot; }

    /// Written only by the physics write-back: set the world pose without marking physics dirty.
    void setWorldFromPhysics(Vector2 p, float angleDeg, bool setAngle);

private:
    friend class GameObject;
    friend class Scene;
    void changed();
    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPos;
    Quaternion m_localRot;
    Vector3 m_localScale{1, 1, 1};
    bool m_groupRoot = false;
};

}  // namespace bs
