/*
 * Builds world values by combining each local position, rotation and scale with those of the
 * parents, and turns world values back into local ones before storing them. No world value is
 * cached, so a read walks up to the root. The setters report a new value through changed() to the
 * scene's physics, while setWorldFromPhysics writes the fields directly and reports only the
 * children.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/MissingObject.h"
#include "platform/core/Scene.h"
#include "platform/core/ScenePhysics.h"

namespace bs {

namespace {
Vector3 absScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
}  // namespace

void Transform::changed() {
    if (Scene* s = m_owner->scene())
        if (ScenePhysics* world = s->physics()) world->transformChanged(*this);
}

void Transform::setLocalPosition(Vector3 p) {
    // An equal value ends here, so writing the same position every frame costs physics nothing.
    if (p == m_localPos) return;
    m_localPos = p;
    changed();
}

void Transform::setLocalRotation(Quaternion q) {
    if (q == m_localRot) return;
    m_localRot = q;
    changed();
}

void Transform::setLocalScale(Vector3 s) {
    if (s == m_localScale) return;
    m_localScale = s;
    changed();
}

Vector3 Transform::position() const {
    if (!m_parent) return m_localPos;
    return m_parent->transformPoint(m_localPos);
}

Quaternion Transform::rotation() const {
    if (!m_parent) return m_localRot;
    return m_parent->rotation() * m_localRot;
}

Vector3 Transform::lossyScale() const {
    if (!m_parent) return m_localScale;
    // Multiplied axis by axis without regard to rotation: under a parent scaled (2, 1, 1), a child
    // turned a quarter still reports 2 on its own x.
    return Vector3::scale(m_parent->lossyScale(), m_localScale);
}

Vector3 Transform::transformPoint(Vector3 local) const {
    // Scale, then turn, then shift: with scale 2, a quarter turn counter-clockwise and position
    // (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and at last (5, 2, 0).
    Vector3 p = m_localPos + m_localRot * Vector3::scale(m_localScale, local);
    return m_parent ? m_parent->transformPoint(p) : p;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    // Undoes transformPoint in reverse, so the outermost parent comes off first.
    Vector3 p = m_parent ? m_parent->inverseTransformPoint(world) : world;
    Vector3 q = m_localRot.inverse() * (p - m_localPos);
    // An axis scaled to zero cannot be undone; it gives 0 instead of an infinity.
    auto inv = [](float s) { return std::fabs(s) > 1e-12f ? 1.0f / s : 0.0f; };
    return {q.x * inv(m_localScale.x), q.y * inv(m_localScale.y), q.z * inv(m_localScale.z)};
}

void Transform::setPosition(Vector3 p) {
    setLocalPosition(m_parent ? m_parent->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quaternion q) {
    setLocalRotation(m_parent ? (m_parent->rotation().inverse() * q).normalized() : q);
}

void Transform::rotateZ(float degrees) { setLocalRotation((m_localRot * Quaternion::euler(degrees)).normalized()); }

void Transform::setAsLastSibling() {
    if (!m_parent) return;
    auto& v = m_parent->m_children;
    auto it = std::find(v.begin(), v.end(), this);
    // Moves this one to the end and keeps the order of the rest: B in A, B, C, D gives A, C, D, B.
    if (it != v.end()) std::rotate(it, it + 1, v.end());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent || parent == this) return;
    if (parent && parent->isChildOf(this)) return;  // would make a cycle
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // The world pose has to be read while the old parent is still linked.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (m_parent) {
        auto& v = m_parent->m_children;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    bool wasActive = m_owner->activeInHierarchy();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    m_owner->refreshActive();
    if (worldPositionStays) {
        // Written to the fields directly, so that physics hears of the move once, from changed()
        // below, with the whole pose in place.
        m_localPos = parent ? parent->inverseTransformPoint(wp) : wp;
        m_localRot = parent ? (parent->rotation().inverse() * wr).normalized() : wr;
        Vector3 ps = parent ? absScale(parent->lossyScale()) : Vector3{1, 1, 1};
        // A world scale of 3 under a parent of scale 2 becomes 1.5; under a parent scale near zero
        // the world scale is stored undivided.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        m_localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    bool nowActive = m_owner->activeInHierarchy();
    if (wasActive != nowActive) m_owner->activeChanged(nowActive);
    changed();
    for (size_t i = 0; i < m_owner->components().size(); ++i) m_owner->components()[i]->onParentChanged();
}

// Goes down one name per round, looking at direct children only; among children of the same name
// the first wins. An empty path gives this transform itself.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : cur->m_children)
            if (c->m_owner->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::findRequired(std::string_view path, const std::source_location& where) const {
    Transform* t = find(path);
    if (!t) MissingObject::report(path, m_owner->name(), where);
    return t;
}

bool Transform::isChildOf(const Transform* ancestor) const {
    // Starts at the parent, so a transform does not count as its own child.
    for (const Transform* p = m_parent; p; p = p->m_parent)
        if (p == ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!m_parent) return 0;
    auto& v = m_parent->m_children;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::setWorldFromPhysics(Vector2 p, float angleDeg, bool setAngle) {
    // Physics knows only x and y; the world z is carried over from the present position.
    Vector3 wp{p.x, p.y, position().z};
    m_localPos = m_parent ? m_parent->inverseTransformPoint(wp) : wp;
    if (setAngle) {
        Quaternion wr = Quaternion::euler(angleDeg);
        m_localRot = m_parent ? (m_parent->rotation().inverse() * wr).normalized() : wr;
    }
    // Children with colliders of their own follow the body.
    for (auto* c : m_children) c->changed();
}

}  // namespace bs
