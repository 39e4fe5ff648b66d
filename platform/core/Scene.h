#pragma once
/// The running scene: owns every scene object, the waiting routines and the physics world.
/// Creation and removal are deferred the way the frame loop needs: removal takes effect at
/// the end of the frame; components made during a frame start at the next one.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MissingObject.h"
#include "platform/core/Scheduler.h"

namespace bs {

class ScenePhysics;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene that the frame loop runs (there is one at a time).
    static Scene& current();
    static Scene* currentOrNull();
    static void setCurrent(Scene* s);

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }

    /// A new, active object under `parent` (or at the root).
    GameObject* create(std::string name, GameObject* parent = nullptr);
    /// Copy of a template tree at a world position and rotation. References inside the copy
    /// point to the copy's own parts.
    GameObject* instantiate(const GameObject& tmpl, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& tmpl, Transform* parent = nullptr);

    /// Removal at the end of the frame, or `delay` seconds later; children go too.
    void destroy(GameObject* obj, float delay = 0);
    void destroy(Component* c);
    /// Keep this root object (and its children) when another scene is loaded.
    void dontDestroyOnLoad(GameObject* obj);
    bool isPersistent(const GameObject* obj) const;

    // Lookups. By name: active objects only, first in creation order.
    GameObject* find(std::string_view name) const;
    /// find() of an object the caller cannot do without; a miss goes to MissingObject (in
    /// debug builds the program stops naming it; in release builds this gives nullptr).
    GameObject* findRequired(std::string_view name,
                             CodePlace where = {__builtin_FILE(), __builtin_LINE()}) const;
    /// A path of names from a root object ("Canvas/PreTutorial/Play"); active only.
    GameObject* findPath(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> objectsOnLayer(int layer) const;
    template <class T>
    T* findObjectOfType() const {
        for (auto& o : m_objects)
            if (!o->m_marked && o->activeInHierarchy())
                if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : m_objects)
            if (!o->m_marked && o->activeInHierarchy())
                for (auto* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }
    /// Every object now in the scene, in creation order (a copy, safe to hold over frames as refs).
    std::vector<Ref<GameObject>> snapshot() const;
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return m_objects; }
    size_t objectCount() const { return m_objects.size(); }
    /// Changes whenever an object or a component joins or leaves the scene; unique among all
    /// scenes, so that a list built from one scene's contents is known to still hold.
    uint64_t contentsVersion() const { return m_contentsVersion; }

    Scheduler& scheduler() { return *m_scheduler; }
    /// The scene's physics world, or nullptr for a scene without one (the template holder).
    ScenePhysics* physics() { return m_physics.get(); }
    /// Given once at start by whoever runs the scene (the frame loop gives its scene a world).
    void setPhysics(std::unique_ptr<ScenePhysics> world);

    // ---- frame loop internals ----
    /// While building (scene content, template copies) awake is held back until endBuild().
    void beginBuild() { ++m_building; }
    void endBuild();
    bool building() const { return m_building > 0; }
    void registerComponent(Component* c);
    void componentEnabledChanged(Component* c);
    /// A component asked to be passed over by the per-frame updates, or no longer.
    void componentUpdatingChanged(Component* c);
    void objectActiveChanged(GameObject* obj, bool nowActive);
    void runStarts();
    /// Every enabled update; with `pausedOnly`, only those that run while the engine is paused.
    void runUpdates(bool pausedOnly = false);
    void runFixedUpdates();
    /// Removals that are due; returns true if anything was removed.
    bool flushDestroyed();
    /// Unload: remove every object that is not kept across loads, drop routines.
    void unloadAll();
    uint64_t nextSerial() { return ++m_serialCounter; }

private:
    void awakeComponent(Component* c);
    void queueStart(Component* c);
    void removeNow(GameObject* obj);
    void collectSubtree(GameObject* obj, std::vector<GameObject*>& out);
    /// Where `c` stands in `list` (one of the per-frame lists), or the list's end.
    static std::vector<Component*>::iterator placeIn(std::vector<Component*>& list, Component* c);

    std::string m_name;
    std::vector<std::shared_ptr<GameObject>> m_objects;
    std::vector<Component*> m_updateList;
    /// Per entry of m_updateList: the component wants its update (a flag read without
    /// touching the component).
    std::vector<char> m_updateOn;
    std::vector<Component*> m_fixedList;
    /// Per entry of m_fixedList: the component is enabled (the field's stopped balls are not).
    std::vector<char> m_fixedOn;
    std::vector<std::weak_ptr<Component>> m_startPending;
    std::vector<std::weak_ptr<Component>> m_awakePending;
    struct Pending { std::weak_ptr<GameObject> obj; double when; };
    std::vector<Pending> m_destroyQueue;
    /// The soonest `when` in m_destroyQueue: frames before it skip the queue.
    double m_destroySoonest = std::numeric_limits<double>::infinity();
    std::vector<std::weak_ptr<Component>> m_componentDestroyQueue;
    std::vector<GameObject*> m_persistent;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ScenePhysics> m_physics;
    int m_building = 0;
    bool m_listsDirty = false;
    uint64_t m_serialCounter = 0;
    uint64_t m_contentsVersion = newContentsVersion();
    static uint64_t newContentsVersion();
};

/// A reusable object tree outside the running scene (a "prefab"). Changes made to a template at
/// run time show in later copies.
class Templates {
public:
    using Builder = std::function<void(GameObject& root, Scene& holder)>;
    /// Register how to build the template at `path` ("Prefabs/TargetStar"); a redefinition
    /// takes effect at the next get, which builds the template anew.
    static void define(const std::string& path, Builder b);
    /// The template at `path`, built on first use; nullptr when none is defined.
    static GameObject* get(const std::string& path);
    /// A template that is not a resource (a field of a component set by scene content).
    static GameObject* make(const std::string& name, const Builder& b);
    static Scene& holder();
    static void clearInstances();
};

}  // namespace bs
