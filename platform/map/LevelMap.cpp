/*
 * Builds and runs a scrolling map of level nodes along a winding path. awake creates the sprites,
 * reads locks and stars from the stored preferences and centres the view on the highlighted level.
 * After that update turns pointer, wheel and keys into a scroll target, eases the scroll towards
 * it, then moves the camera and the background tiles. A tap on an open node goes through pressNode
 * to the subscribed listeners, which are shared by all maps. Node positions and scroll are
 * relative to the map's own object, and levels count from 1.
 */
#include "platform/map/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/TextResources.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/ui/UI.h"

namespace bs {

namespace {

struct Listeners {
    std::vector<std::pair<int, LevelMap::SelectListener>> list;
    // Handles rise from 1 and are not reused, so an old handle cannot remove a later listener.
    int next = 1;
};
// A local static is built on first use, so subscribing works even during the start-up of other
// statics.
Listeners& listeners() {
    static Listeners l;
    return l;
}

Ref<LevelMap>& currentMap() {
    static Ref<LevelMap> m;
    return m;
}

constexpr int kMaxLevels = 9999;
// Path dots between two nodes, and the drawing order of the map's layers.
constexpr int kDotsPerGap = 4;
// Higher numbers draw on top: the path lies under the glow, the glow under the node, and the lock
// and stars over it.
constexpr int kOrderPath = 5, kOrderGlow = 8, kOrderNode = 10, kOrderLock = 12, kOrderStar = 13;

GameObject* spriteObject(Scene& s, const std::string& name, GameObject* parent, Vector3 pos, const std::string& pic,
                         int order, float scale = 1) {
    GameObject* o = s.create(name, parent);
    o->transform().setLocalPosition(pos);
    o->transform().setLocalScale({scale, scale, 1});
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite = pic;
    sr->sortingOrder = order;
    return o;
}

}  // namespace

int LevelMap::subscribe(SelectListener l) {
    Listeners& ls = listeners();
    ls.list.emplace_back(ls.next, std::move(l));
    return ls.next++;
}

void LevelMap::unsubscribe(int handle) {
    auto& v = listeners().list;
    // An unknown handle matches nothing and changes nothing.
    v.erase(std::remove_if(v.begin(), v.end(), [handle](auto& p) { return p.first == handle; }), v.end());
}

LevelMap* LevelMap::current() { return currentMap().get(); }

// Reading can also write: a stored value outside 0 to 3 is clamped and saved back, so 7 becomes 3
// and the warning does not come up again at the next read.
int LevelMap::storedStars(int level) {
    const std::string key = StoreKeys::stars(level);
    const int v = PlayerPrefs::getInt(key, 0);
    const int fixed = std::clamp(v, 0, 3);
    if (fixed != v) {
        Log::warning("store: \"" + key + "\" was " + std::to_string(v) + ", repaired to " + std::to_string(fixed));
        PlayerPrefs::setInt(key, fixed);
    }
    return fixed;
}

bool LevelMap::lockedByStore(int level) {
    if (level <= 1)
        return false;
    // A level opens once the one before it has a star or a score above 0. Level 1 has no
    // predecessor and is open from the start.
    return storedStars(level - 1) < 1 && PlayerPrefs::getInt(StoreKeys::score(level - 1), 0) <= 0;
}

// Counts up from level 1 and stops at the first gap: with files 1, 2 and 4 the result is 2. The
// error code overload makes a file system error count as a missing file instead of throwing.
int LevelMap::levelFilesPresent() {
    int n = 0;
    std::error_code ec;
    while (n < kMaxLevels &&
           std::filesystem::is_regular_file(TextResources::fileFor("Levels/" + std::to_string(n + 1)), ec))
        ++n;
    return n;
}

bool LevelMap::isLocked(int level) const {
    // Levels off the map count as locked, which also guards the index below.
    if (level < 1 || level > levels())
        return true;
    return m_nodes[static_cast<size_t>(level - 1)].locked;
}

int LevelMap::stars(int level) const {
    if (level < 1 || level > levels())
        return 0;
    return m_nodes[static_cast<size_t>(level - 1)].stars;
}

Vector2 LevelMap::nodePosition(int level) const {
    // A gentle winding path upwards: a slow sine, so that neighbours never overlap.
    const float t = static_cast<float>(level - 1);
    // Level 1 lies at the map's origin, and each further level is one spacing higher. build
    // repeats this formula for the dots, so a change here has to be made there too.
    return {amplitude * std::sin(t * 0.8f), t * spacing};
}

GameObject* LevelMap::node(int level) const {
    if (level < 1 || level > levels())
        return nullptr;
    return m_nodes[static_cast<size_t>(level - 1)].obj.get();
}

// The order matters: refresh fills in the nodes that build creates, and centreOn needs the
// highlight that refresh picks.
void LevelMap::awake() {
    currentMap() = gameObject().getRef<LevelMap>();
    build();
    refresh();
    centreOn(m_highlight);
}

void LevelMap::onDestroy() {
    // If another map has already registered itself, its entry must survive the end of this one.
    if (currentMap().get() == this)
        currentMap().reset();
}

void LevelMap::build() {
    Scene& s = Scene::current();
    // A positive levelCount takes precedence over counting files; both ways stop at kMaxLevels.
    const int count = levelCount > 0 ? std::min(levelCount, kMaxLevels) : levelFilesPresent();
    GameObject* root = &gameObject();
    m_tiles.clear();
    if (!backgroundSprite.empty())
        for (int i = 0; i < 3; ++i) {
            // The tiles all start at the origin; applyScroll spreads them out around the view.
            GameObject* tile = spriteObject(s, "Meadow", root, {0, 0, 0}, backgroundSprite, i);
            tile->getComponent<SpriteRenderer>()->setSortingLayerName("Background");
            m_tiles.push_back(tile->ref());
        }
    GameObject* path = s.create("Path", root);
    for (int n = 1; n < count; ++n)
        for (int k = 1; k <= kDotsPerGap; ++k) {
            // With four dots per gap the fractions are 0.2, 0.4, 0.6 and 0.8, so no dot falls on a
            // node. Feeding them into the node formula puts the dots on the same curve.
            const float f = static_cast<float>(k) / static_cast<float>(kDotsPerGap + 1);
            const float t = static_cast<float>(n - 1) + f;
            Vector3 at{amplitude * std::sin(t * 0.8f), t * spacing, 0};
            spriteObject(s, "Dot", path, at, pathSprite, kOrderPath, 1.7f);
        }
    if (!glowSprite.empty()) {
        GameObject* glow = spriteObject(s, "Highlight", root, {0, 0, 0}, glowSprite, kOrderGlow);
        m_glow = glow->ref();
    }
    m_nodes.clear();
    m_nodes.reserve(static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n) {
        Vector2 p = nodePosition(n);
        GameObject* o =
            spriteObject(s, kNodePrefix + std::to_string(n), root, {p.x, p.y, 0}, nodeSprite, kOrderNode, 1.25f);
        for (int i = 0; i < 3; ++i) {
            const float x = 0.3f * static_cast<float>(i - 1);
            const float y = i == 1 ? 0.44f : 0.36f;
            // Empty slots lie one layer below the earned stars, at the same spots, so switching on
            // a star covers its slot. They share a layer number with the lock, but refresh does
            // not show both at once.
            spriteObject(s, kSlotPrefix + std::to_string(i + 1), o, {x, y, 0}, starOffSprite, kOrderStar - 1, 0.5f);
            spriteObject(s, kStarPrefix + std::to_string(i + 1), o, {x, y, 0}, starOnSprite, kOrderStar, 0.5f);
        }
        spriteObject(s, kLock, o, {0, 0.02f, 0}, lockSprite, kOrderLock, 0.95f);
        // A node counts as locked, without stars, until refresh has read the store.
        m_nodes.push_back({o->ref(), true, 0});
        if (decorateNode)
            decorateNode(*o, n);
    }
    // A chosen level that no longer exists (or never could) is brought onto the map.
    if (count > 0 && PlayerPrefs::hasKey(StoreKeys::OpenLevel)) {
        const int v = PlayerPrefs::getInt(StoreKeys::OpenLevel, 0);
        // With 20 levels a stored 35 becomes 20 and a stored 0 becomes 1. The count > 0 test above
        // matters, since clamp needs its lower limit not to exceed the upper one.
        const int fixed = std::clamp(v, 1, count);
        if (fixed != v) {
            Log::warning("store: \"OpenLevel\" was " + std::to_string(v) + ", repaired to " + std::to_string(fixed));
            PlayerPrefs::setInt(StoreKeys::OpenLevel, fixed);
        }
    }
}

// Brings locks, stars and highlight in line with the store, and can be run again after the store
// changes. The highlight goes to the lowest open level without stars; an empty map gets 0, meaning
// none.
void LevelMap::refresh() {
    int next = 0;
    for (int n = 1; n <= levels(); ++n) {
        NodeInfo& info = m_nodes[static_cast<size_t>(n - 1)];
        info.locked = lockedByStore(n);
        info.stars = storedStars(n);
        if (!next && !info.locked && info.stars == 0)
            next = n;
        GameObject* o = info.obj.get();
        // The node's object may be gone; its lock and stars have been updated by then, so the
        // queries still answer correctly.
        if (!o)
            continue;
        if (auto* sr = o->getComponent<SpriteRenderer>())
            sr->sprite = info.locked ? lockedSprite : nodeSprite;
        for (int i = 1; i <= 3; ++i) {
            if (Transform* slot = o->transform().find(kSlotPrefix + std::to_string(i)))
                slot->gameObject().setActive(!info.locked);
            if (Transform* star = o->transform().find(kStarPrefix + std::to_string(i)))
                star->gameObject().setActive(i <= info.stars);
        }
        if (Transform* lock = o->transform().find(kLock))
            lock->gameObject().setActive(info.locked);
    }
    if (!next && levels() > 0) {
        // Every open level has stars: the level last chosen, else the highest open one.
        const int chosen = PlayerPrefs::getInt(StoreKeys::OpenLevel, 0);
        if (chosen >= 1 && chosen <= levels() && !isLocked(chosen)) {
            next = chosen;
        } else {
            // Level 1 is the starting value, and the search from the top replaces it with the
            // highest open level.
            next = 1;
            for (int n = levels(); n >= 1; --n)
                if (!isLocked(n)) {
                    next = n;
                    break;
                }
        }
    }
    m_highlight = next;
    if (GameObject* glow = m_glow.get()) {
        glow->setActive(next > 0);
        if (next > 0) {
            Vector2 p = nodePosition(next);
            glow->transform().setLocalPosition({p.x, p.y, 0});
        }
    }
}

float LevelMap::clampScroll(float y) const {
    // The first level sits low on the screen and the last one high, with meadow around them.
    Camera* cam = Camera::main();
    // Without a camera a fixed half-height stands in, so the limits can still be computed.
    const float view = cam ? cam->orthographicSize : 7.1f;
    const float bottom = 0.45f * view;
    // At the lower limit level 1 sits 0.45 of the half-height below the centre, at the upper one
    // the last level sits 0.3 above it. On a short map the upper limit could fall below the lower;
    // max makes them equal, and the map then does not scroll.
    const float top = std::max(bottom, (levels() > 1 ? nodePosition(levels()).y : 0.0f) - 0.3f * view);
    return std::clamp(y, bottom, top);
}

void LevelMap::applyScroll() {
    if (Camera* cam = Camera::main()) {
        Vector3 p = cam->transform().position();
        // Scroll is relative to the map, the camera is placed in the world, so the map's own
        // height is added.
        const float worldY = transform().position().y + m_scroll;
        if (p.y != worldY)
            cam->transform().setPosition({p.x, worldY, p.z});
    }
    // Three tiles of the meadow around the view: the one it is in and its neighbours.
    if (!m_tiles.empty() && backgroundHeight > 0) {
        // Rounds to the nearest tile: with a height of 10 and a scroll of 17 the base is 20, and
        // the three tiles stand at 10, 20 and 30.
        const float base = std::floor(m_scroll / backgroundHeight + 0.5f) * backgroundHeight;
        for (size_t i = 0; i < m_tiles.size(); ++i)
            if (GameObject* t = m_tiles[i].get()) {
                const float y = base + (static_cast<float>(i) - 1.0f) * backgroundHeight;
                if (t->transform().localPosition().y != y)
                    t->transform().setLocalPosition({0, y, 0});
            }
    }
}

// Jumps without easing: scroll and target become equal and any glide ends.
void LevelMap::setScroll(float y) {
    m_scroll = m_target = clampScroll(y);
    m_velocity = 0;
    applyScroll();
}

// Adds to the target, not to the current scroll, so quick key presses add up while the map is
// still moving.
void LevelMap::scrollBy(float dy) { m_target = clampScroll(m_target + dy); }

void LevelMap::centreOn(int level) {
    if (level >= 1 && level <= levels())
        setScroll(nodePosition(level).y);
}

bool LevelMap::pressNode(int level) {
    if (level < 1 || level > levels())
        return false;
    if (isLocked(level)) {
        if (onLockedPress)
            onLockedPress(level);
        return false;
    }
    // A copy: a listener may unsubscribe while the notification goes round.
    auto list = listeners().list;
    // Because the copy is walked, a listener removed during the round by an earlier one is still
    // called this time.
    for (auto& [h, l] : list)
        if (l)
            l(this, level);
    return true;
}

// Finds the nearest node within nodeRadius, or 0 when the point hits none. Shrinking bestD after a
// hit leaves the closest one where circles overlap.
int LevelMap::nodeAt(Vector2 world) const {
    const Vector2 origin = transform().position().xy();
    int best = 0;
    float bestD = nodeRadius;
    for (int n = 1; n <= levels(); ++n) {
        const float d = (origin + nodePosition(n) - world).magnitude();
        if (d <= bestD) {
            bestD = d;
            best = n;
        }
    }
    return best;
}

void LevelMap::handlePointer(float dt) {
    Camera* cam = Camera::main();
    if (!cam)
        return;
    const Vector2 at = Input::pointerPosition();
    // orthographicSize is half the visible height, so twice that is spread over the screen's
    // pixels. The max keeps a height of 0 from dividing by zero.
    const float worldPerPixel = 2.0f * cam->orthographicSize / static_cast<float>(std::max(1, Screen::height()));
    if (Input::pointerDown()) {
        m_pressing = true;
        m_dragging = false;
        // Remembered for the whole press: one that starts on a UI element does not scroll the map,
        // even if the pointer leaves the element.
        m_overUi = UI::isPointerOverElement();
        m_pressAt = m_lastAt = at;
        m_pressScroll = m_scroll;
        m_velocity = 0;
    }
    // On the frame of the release the pointer is no longer held, so pointerUp is needed for the
    // last bit of movement to count.
    if (m_pressing && !m_overUi && (Input::pointerHeld() || Input::pointerUp())) {
        const float dy = at.y - m_pressAt.y;
        // A finger wobbles: a press becomes a drag once it has moved a little way.
        const float threshold = 0.015f * static_cast<float>(Screen::height());
        // On a screen 1000 pixels high the press has to move more than 15 pixels up or down. Once
        // it is a drag it stays one, even when it returns to its start, so it cannot end as a tap.
        if (!m_dragging && std::fabs(dy) > threshold)
            m_dragging = true;
        if (m_dragging) {
            const float before = m_scroll;
            // Dragging down pulls the path down and shows the levels above.
            m_scroll = m_target = clampScroll(m_pressScroll + dy * worldPerPixel);
            if (dt > 0)
                m_velocity = 0.6f * m_velocity + 0.4f * (m_scroll - before) / dt;
        }
        m_lastAt = at;
    }
    if (Input::pointerUp() && m_pressing) {
        if (!m_overUi) {
            if (m_dragging) {
                // Let go while moving: the map glides on a little.
                m_target = clampScroll(m_scroll + m_velocity * 0.3f);
            } else if (!UI::elementAt(at)) {
                Vector3 w = cam->screenToWorldPoint(at);
                if (int n = nodeAt({w.x, w.y}))
                    pressNode(n);
            }
        }
        m_pressing = m_dragging = false;
    }
    // The wheel scrolls wherever the mouse rests, over the top bar too, as the keys do.
    if (const float notches = Input::wheel(); notches != 0)
        scrollBy(notches * spacing);
}

void LevelMap::handleKeys() {
    Camera* cam = Camera::main();
    const float page = cam ? 1.5f * cam->orthographicSize : 10.0f;
    if (Input::keyDown(Key::Up))
        scrollBy(spacing);
    if (Input::keyDown(Key::Down))
        scrollBy(-spacing);
    if (Input::keyDown(Key::PageUp))
        scrollBy(page);
    if (Input::keyDown(Key::PageDown))
        scrollBy(-page);
    if (Input::keyDown(Key::Home))
        m_target = clampScroll(0);
    if (Input::keyDown(Key::End))
        m_target = clampScroll(1e9f);
}

void LevelMap::update() {
    // Input comes first, so that a new target takes effect in this same frame, and applyScroll
    // runs after the easing to show its result.
    const float dt = Time::deltaTime();
    handlePointer(dt);
    handleKeys();
    if (!m_dragging && m_scroll != m_target) {
        // Covers a share of the remaining way: 16 percent at a dt of 0.016. The cap at 1 stops a
        // frame longer than 0.1 seconds from overshooting.
        m_scroll += (m_target - m_scroll) * std::min(1.0f, dt * 10.0f);
        // Easing by shares might never quite arrive; the snap ends it, and the calm check below
        // relies on scroll and target becoming equal.
        if (std::fabs(m_target - m_scroll) < 0.002f)
            m_scroll = m_target;
    }
    applyScroll();
    // The ring pulses while the player is busy and comes to rest after a few calm seconds, so
    // that a map left alone draws nothing; any input or scroll brings the pulse back.
    const Vector2 pointer = Input::pointerPosition();
    const bool busy = Input::pointerHeld() || Input::pointerDown() || Input::wheel() != 0 || m_scroll != m_target ||
                      pointer.x != m_calmPointer.x || pointer.y != m_calmPointer.y;
    m_calmPointer = pointer;
    m_calm = busy ? 0.0f : m_calm + dt;
    const float wanted = m_calm < kCalmAfter ? 1.0f : 0.0f;
    // The strength grows from 0 to 1 in half a second and fades in one second, so the pulse does
    // not jump.
    m_pulseStrength = wanted > m_pulseStrength ? std::min(wanted, m_pulseStrength + dt * 2.0f)
                                               : std::max(wanted, m_pulseStrength - dt);
    // m_pulseShown allows one more pass after the strength has reached 0. That pass sets the scale
    // to exactly 2, and from then on the glow is left untouched.
    if (GameObject* glow = m_glow.get(); glow && glow->activeSelf() && (m_pulseStrength > 0 || m_pulseShown)) {
        m_pulse += dt;
        const float k = 2.0f + 0.15f * m_pulseStrength * std::sin(m_pulse * 4.0f);
        glow->transform().setLocalScale({k, k, 1});
        m_pulseShown = m_pulseStrength > 0;
    }
}

}  // namespace bs
