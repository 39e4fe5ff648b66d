#pragma once
/// Base of every behaviour on a scene object. Hooks, in the order the frame loop calls them:
/// `awake` at creation (after the whole scene or template copy exists), `onEnable`, `start`
/// once before the first frame, `fixedUpdate` each physics step, contact callbacks after the
/// step, `update` each frame, `onDisable`, `onDestroy` at removal. A disabled component gets no
/// frame or step calls, but its routines go on.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#include <string>
#include <type_traits>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/RefRemapper.h"

namespace bs {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public std::enable_shared_from_this<Component> {
public:
    enum Callback : unsigned { kUpdate = 1, kFixedUpdate = 2 };

    virtual ~Component() = default;

    GameObject& gameObject() const { return *m_owner; }
    bool attached() const { return m_owner != nullptr; }
    Transform& transform() const;
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    /// Whether the frame loop calls `update` (on by default for a component that has one).
    /// A component with nothing to do for a while (an animator between clips, a field cell)
    /// is passed over at the cost of a flag, without touching it.
    void setUpdating(bool on);
    bool updating() const { return !m_updateOff; }
    const std::string& name() const;
    const std::string& tag() const;
    template <class T>
    T* getComponent() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {}
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionStay2D(const Collision2D&) {}
    /// A particle system on this object had particles collide with `other` this frame; the
    /// system's collision events tell where (ParticleSystem::getCollisionEvents).
    virtual void onParticleCollision(GameObject& /*other*/) {}
    virtual void onDestroy() {}
    /// The object's transform was given another parent, or none (Transform::setParent).
    virtual void onParentChanged() {}
    /// Lower runs first (start, update, fixedUpdate); equal orders run in creation order.
    virtual int executionOrder() const { return 0; }
    /// Still gets `update` while the engine is paused (see Engine::setPaused).
    virtual bool updatesWhilePaused() const { return false; }
    /// What the physics world needs to know without a cast: 1 collider, 2 rigid body.
    virtual int physicsKind() const { return 0; }
    /// Point references into a copied template at the copy's own parts.
    virtual void remapRefs(RefRemapper&) {}
    virtual std::shared_ptr<Component> clone() const = 0;

    /// Call `fn` after `delay` seconds of game time (then every `repeat` seconds if > 0).
    /// Timed calls die with the object; `key` lets a caller cancel them.
    void invoke(const void* key, float delay, std::function<void()> fn, float repeat = 0);
    template <class T>
    void invoke(void (T::*fn)(), float delay) {
        T* self = static_cast<T*>(this);
        invoke(fnKey(fn), delay, [self, fn] { (self->*fn)(); });
    }
    template <class T>
    void invokeRepeating(void (T::*fn)(), float delay, float repeat) {
        T* self = static_cast<T*>(this);
        invoke(fnKey(fn), delay, [self, fn] { (self->*fn)(); }, repeat);
    }
    template <class T>
    void cancelInvoke(void (T::*fn)()) { cancelInvokeKey(fnKey(fn)); }
    template <class T>
    bool isInvoking(void (T::*fn)()) const { return isInvokingKey(fnKey(fn)); }
    void cancelInvokeKey(const void* key);
    bool isInvokingKey(const void* key) const;

    // Runtime bookkeeping (frame loop only).
    unsigned callbackMask() const { return m_mask; }
    uint64_t serial() const { return m_serial; }
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledNotified = false;
    bool m_listed = false;       ///< in the scene's per-frame lists
    bool m_startQueued = false;  ///< waiting in the scene's start queue
    bool m_updateOff = false;    ///< passed over by the per-frame updates (setUpdating)
    uint8_t m_physicsKind = 0;   ///< physicsKind(), kept when the component is attached

protected:
    Component() = default;
    Component(const Component& o) : std::enable_shared_from_this<Component>(), m_enabled(o.m_enabled), m_mask(o.m_mask) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class Scene;
    template <class P>
    static const void* fnKey(P fn) {
        // Member-function pointers have no portable address; key timers by their bytes.
        static_assert(sizeof(P) <= 16);
        static thread_local std::vector<std::pair<std::array<unsigned char, 16>, std::unique_ptr<char>>> keys;
        std::array<unsigned char, 16> bytes{};
        std::memcpy(bytes.data(), &fn, sizeof(P));
        for (auto& k : keys)
            if (k.first == bytes) return k.second.get();
        keys.emplace_back(bytes, std::make_unique<char>());
        return keys.back().second.get();
    }
    GameObject* m_owner = nullptr;
    bool m_enabled = true;
    unsigned m_mask = 0;
    uint64_t m_serial = 0;
};

/// CRTP base that gives a component its copy for templates and records which hooks it has.
template <class D>
class Behaviour : public Component {
public:
    std::shared_ptr<Component> clone() const override { return std::make_shared<D>(static_cast<const D&>(*this)); }
};

template <class T>
constexpr unsigned callbackMaskOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= Component::kFixedUpdate;
    return m;
}

}  // namespace bs

