#pragma once
/// What a scene's physics world hears from the scene's objects. The objects live in core/ and
/// know nothing of the physics room: they tell this interface, which the physics world
/// implements. The frame loop hands each scene its world at start (`Scene::setPhysics`).
namespace bs {

class GameObject;
class Transform;

class ScenePhysics {
public:
    virtual ~ScenePhysics() = default;
    /// A transform moved, turned or changed parent; colliders below it follow before the next
    /// step or query.
    virtual void transformChanged(Transform& t) = 0;
    /// An object with colliders moved to another layer (called only for such objects).
    virtual void layerChanged(GameObject& o) = 0;
    /// An object with colliders or a body became active or inactive in the hierarchy.
    virtual void objectActiveChanged(GameObject& o) = 0;
    /// The scene's objects were removed for the next scene; what the world kept for them
    /// (records of their changes) ends with them.
    virtual void sceneUnloaded() {}
};

}  // namespace bs
