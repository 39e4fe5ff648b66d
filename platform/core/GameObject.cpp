/*
 * Caches active state and physics parts on each object and reports changes to its scene. Setters
 * return early when the value is unchanged, so the scene hears only of real changes. Component
 * calls reach the scene through the owner; without one, flags are still stored but no timer is
 * made.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"
#include "platform/core/ScenePhysics.h"
#include "platform/core/Time.h"

namespace bs {

GameObject::GameObject(std::string name) : m_name(std::move(name)), m_transform(this) {}

GameObject::~GameObject() = default;

// Reads the parent's cached flag, not the whole chain, so a parent has to be refreshed before its
// children, as the recursion does.
void GameObject::refreshActive() {
    const Transform* p = m_transform.parent();
    m_activeInHierarchy = m_active && (!p || p->gameObject().m_activeInHierarchy);
    for (Transform* c : m_transform.children()) c->gameObject().refreshActive();
}

void GameObject::setActive(bool on) {
    if (on == m_active) return;
    // Under an inactive parent only m_active changes: the hierarchy flag stays false and the scene
    // is not told.
    bool was = m_activeInHierarchy;
    m_active = on;
    refreshActive();
    if (was != m_activeInHierarchy) activeChanged(m_activeInHierarchy);
}

void GameObject::activeChanged(bool nowActive) {
    if (m_scene) m_scene->objectActiveChanged(this, nowActive);
}

void GameObject::setLayer(int layer) {
    if (layer == m_layer) return;
    m_layer = layer;
    if (m_scene && m_physicsCount > 0)
        if (ScenePhysics* world = m_scene->physics()) world->layerChanged(*this);
}

void GameObject::attach(std::shared_ptr<Component> c) {
    c->m_owner = this;
    // Kept because `c` is moved from below; m_physicsParts holds this pointer without owning it,
    // while m_components keeps the component alive.
    Component* raw = c.get();
    raw->m_physicsKind = static_cast<uint8_t>(raw->physicsKind());
    if (raw->m_physicsKind != 0) {
        ++m_physicsCount;
        m_physicsParts.push_back(raw);
    }
    m_components.push_back(std::move(c));
    // Comes last, so the scene receives the component with its owner, physics kind and list
    // entries in place.
    if (m_scene) m_scene->registerComponent(raw);
}

void GameObject::removeComponent(Component* c) {
    if (m_scene) m_scene->destroy(c);
}

// ---- Component ----

Transform& Component::transform() const { return m_owner->transform(); }
const std::string& Component::name() const { return m_owner->name(); }
const std::string& Component::tag() const { return m_owner->tag(); }

bool Component::isActiveAndEnabled() const { return m_enabled && m_owner && m_owner->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (on == m_enabled) return;
    m_enabled = on;
    if (m_owner && m_owner->scene()) m_owner->scene()->componentEnabledChanged(this);
}

void Component::setUpdating(bool on) {
    if (on == !m_updateOff) return;
    m_updateOff = !on;
    if (m_owner && m_owner->scene()) m_owner->scene()->componentUpdatingChanged(this);
}

void Component::invoke(const void* key, float delay, std::function<void()> fn, float repeat) {
    if (!m_owner || !m_owner->scene()) return;
    // The due time is absolute: a delay of 2 at 10 s gives 12. The weak handle keeps the timer
    // from prolonging the object's life.
    m_owner->scene()->scheduler().addTimer(m_owner->weak_from_this(), key, Time::timeD() + delay, repeat,
                                           std::move(fn));
}

// Timers are matched by owning object and key, not by component.
void Component::cancelInvokeKey(const void* key) {
    if (m_owner && m_owner->scene()) m_owner->scene()->scheduler().cancelTimers(m_owner, key);
}

bool Component::isInvokingKey(const void* key) const {
    return m_owner && m_owner->scene() && m_owner->scene()->scheduler().hasTimer(m_owner, key);
}

}  // namespace bs
