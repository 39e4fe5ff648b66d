/*
 * Holds two maps from template parts to their copies, which the tree copy in Scene::instantiate
 * fills completely before it hands the remapper to the copied components.
 */
#pragma once
/// Remaps references inside a copied template tree to the copy's own parts.
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "platform/core/Ref.h"

namespace bs {

class GameObject;
class Component;

class RefRemapper {
public:
    template <class T>
    void operator()(Ref<T>& r) {
        T* t = r.get();
        if (!t) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto s = findObject(t)) r = Ref<T>(s);
        } else {
            // The cast yields the address of the complete object, so a reference typed as a base
            // class finds the same key. A target outside the tree has no entry, and its reference
            // stays unchanged.
            if (auto c = findComponent(dynamic_cast<const void*>(t))) r = Ref<T>(std::dynamic_pointer_cast<T>(c));
        }
    }
    std::shared_ptr<GameObject> findObject(const GameObject* o) const {
        auto it = m_objects.find(o);
        return it == m_objects.end() ? nullptr : it->second;
    }
    std::shared_ptr<Component> findComponent(const void* c) const {
        auto it = m_components.find(c);
        return it == m_components.end() ? nullptr : it->second;
    }
    std::unordered_map<const GameObject*, std::shared_ptr<GameObject>> m_objects;
    std::unordered_map<const void*, std::shared_ptr<Component>> m_components;
};

}  // namespace bs
