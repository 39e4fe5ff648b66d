#pragma once
/// A scene object: name, tag, layer (0..31), active flag, transform and an ordered list of
/// components. Owned by its scene; others hold it through `Ref<GameObject>` handles.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace bs {

class Scene;

/// `dynamic_cast<T*>(c)` for the component lookups, which run thousands of times a frame: the
/// answer for each concrete type is kept in a small table per T (per thread), so the cast
/// runs once per concrete type instead of at every lookup.
template <class T>
T* componentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T> && requires(Component* p) { static_cast<T*>(p); }) {
        struct Entry {
            const std::type_info* type;
            bool is;
        };
        static thread_local Entry table[64];
        const std::type_info* ti = &typeid(*c);
        Entry& e = table[(reinterpret_cast<uintptr_t>(ti) >> 4) & 63];
        if (e.type == ti) return e.is ? static_cast<T*>(c) : nullptr;
        T* t = dynamic_cast<T*>(c);
        e = {ti, t != nullptr};
        return t;
    } else {
        return dynamic_cast<T*>(c);
    }
}

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string t) { m_tag = std::move(t); }
    bool compareTag(std::string_view t) const { return m_tag == t; }
    int layer() const { return m_layer; }
    /// Moving an object to another layer re-filters its colliders before the next step.
    void setLayer(int layer);

    bool activeSelf() const { return m_active; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Recompute the cached active-in-hierarchy flag of this object and its children.
    void refreshActive();
    /// Deactivating hides the object and its children from the frame loop, queries and name
    /// lookups, and ends their routines.
    void setActive(bool on);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }
    uint64_t serial() const { return m_serial; }
    bool markedForDestroy() const { return m_marked; }
    Ref<GameObject> ref() { return Ref<GameObject>(weak_from_this()); }

    template <class T, class... A>
    T* addComponent(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        c->m_mask = callbackMaskOf<T>();
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : m_components)
            if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    Ref<T> getRef() const {
        for (auto& c : m_components)
            if (auto* t = componentCast<T>(c.get())) return Ref<T>(std::shared_ptr<T>(c, t));
        return {};
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// First T on this object or below it (depth first).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : m_transform.children())
            if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : m_components)
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        for (auto* ch : m_transform.children()) ch->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }
    /// Removes the component at the end of the frame.
    void removeComponent(Component* c);

    /// Number of collider components (the physics sync skips objects without any).
    int physicsCount() const { return m_physicsCount; }
    /// The colliders and bodies among the components, in their order: the physics sync of a
    /// moved object looks at these alone.
    const std::vector<Component*>& physicsParts() const { return m_physicsParts; }
    bool m_physicsDirty = false;
    /// Marked dirty for more than a collider switched on or off (moved, re-layered, reshaped).
    bool m_physicsMoved = false;
    /// The physics world's change-record round in which this object was last noted.
    uint64_t m_physicsNoted = 0;

private:
    friend class Scene;
    friend class Transform;
    void attach(std::shared_ptr<Component> c);
    void activeChanged(bool nowActive);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_active = true;
    bool m_activeInHierarchy = true;
    bool m_marked = false;
    int m_physicsCount = 0;
    Transform m_transform;
    Scene* m_scene = nullptr;
    uint64_t m_serial = 0;
    std::vector<std::shared_ptr<Component>> m_components;
    std::vector<Component*> m_physicsParts;
};

template <class T>
T* Component::getComponent() const {
    return m_owner ? m_owner->getComponent<T>() : nullptr;
}

}  // namespace bs
