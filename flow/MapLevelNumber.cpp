/*
 * Prints a map node's number on its label and keeps the label's colours in step with the node's
 * lock. start() reads the number from the parent's name, places and scales the text, and saves the
 * label's own colours; update() then repaints only when the lock state changes.
 */
#include "flow/MapLevelNumber.h"

#include <charconv>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/map/LevelMap.h"
#include "platform/ui/UIText.h"

namespace bs {

// Shifts add up while a later size replaces an earlier one: 11 gets -0.1 + 0.05 = -0.05, and 211
// gets a shift of -0.22 and size 140, then 150.
MapLevelNumber::Placement MapLevelNumber::placementFor(int n) {
    Placement p;
    if (n >= 10 && n <= 99)
        p.shift -= 0.1f;
    if (n == 1 || n == 11) {
        p.shift += 0.05f;
    } else {
        if (n >= 100 && n <= 998)
            p.shift -= 0.22f;
        if (n >= 200 && n <= 998)
            p.size = 140;
    }
    if (n == 111 || n == 211 || n == 311 || n == 411 || n == 511 || n == 611 || n == 711 || n == 811 || n == 911 ||
        n == 1111)
        p.size = 150;
    if (n >= 1000) {
        p.shift -= 0.32f;
        p.size = 120;
    }
    return p;
}

void MapLevelNumber::start() {
    UIText* t = getComponent<UIText>();
    Transform* parent = transform().parent();
    if (!t || !parent)
        return;
    const std::string& name = parent->gameObject().name();
    int n = 0;
    // The digits start after the five letters of the prefix; n stays 0 when none follow.
    if (name.rfind("Level", 0) == 0)
        std::from_chars(name.data() + 5, name.data() + name.size(), n);
    t->text = std::to_string(n);
    t->keepSize = true;  // placed and sized by the rules above, over the node's picture
    m_baseFont = t->fontSize;
    const Placement p = placementFor(n);
    // Shifts are in the node's units: the text is left-aligned, so wider numbers start further left.
    const Vector3 at = transform().localPosition();
    transform().setLocalPosition({at.x + p.shift, at.y, at.z});
    // A base font of 32 with size 140 becomes 32 * 140 / 160 = 28.
    t->fontSize = m_baseFont * p.size / 160.0f;
    m_color = t->color;
    m_outline = t->outline;
}

void MapLevelNumber::update() {
    Transform* parent = transform().parent();
    if (!parent)
        return;
    Transform* lock = parent->find(LevelMap::kLock);
    const int locked = lock && lock->gameObject().activeSelf() ? 1 : 0;
    // m_locked starts at -1, which equals neither state, so the first update paints.
    if (locked == m_locked)
        return;
    m_locked = locked;
    if (UIText* t = getComponent<UIText>()) {
        t->color = locked ? kLockedColor : m_color;
        t->outline = locked ? kLockedOutline : m_outline;
    }
}

}  // namespace bs
