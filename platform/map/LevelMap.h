#pragma once
/// The level-selection map: a scrolling path of level nodes from level 1 at the bottom up to
/// the last level file present. Each node is an object "Level" followed by its number, with a
/// child "Lock" shown while the level is locked and the children "Star1".."Star3" showing the
/// stars stored under "Level.{0:000}.StarsCount". Level 1 is open; a level opens when the one
/// before it has at least one stored star or a stored best score ("Score" + number) above 0.
/// The map scrolls by dragging, the mouse wheel and the keys (Up, Down, Page Up, Page Down,
/// Home, End); it opens centred on the next level to play (the lowest open level without
/// stars, else the level last chosen), which is highlighted. A tap on an open node that did
/// not start over the interface raises the level-selected notification with its number; a
/// tap on a locked node, over the interface or at the end of a drag does not.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class LevelMap : public Behaviour<LevelMap> {
public:
    using SelectListener = std::function<void(const void* sender, int level)>;

    // ---- content ----
    /// Levels on the map; 0 counts the level files "Levels/1", "Levels/2", … present.
    int levelCount = 0;
    /// World units between two nodes along the path, and how far it winds to either side.
    float spacing = 1.75f;
    float amplitude = 1.7f;
    /// Radius of a node for taps, in world units.
    float nodeRadius = 0.55f;
    std::string nodeSprite = "map_node", lockedSprite = "map_node", lockSprite = "icon_lock", starOnSprite = "star_on",
                starOffSprite = "star_off", glowSprite, pathSprite = "map_path";
    /// A picture that tiles upwards under the whole path, `backgroundHeight` world units tall.
    std::string backgroundSprite;
    float backgroundHeight = 15;
    /// Called once for every node made, to dress it (its number label, decorations).
    std::function<void(GameObject& node, int level)> decorateNode;
    /// Called with the level when a press lands on a locked node, so that the player is told
    /// why it does not open (the map itself selects nothing then).
    std::function<void(int level)> onLockedPress;

    /// Names of a node ("Level7") and of its children: the lock, the star slots and the
    /// stars, each slot and star followed by 1..3.
    static constexpr const char* kNodePrefix = "Level";
    static constexpr const char* kLock = "Lock";
    static constexpr const char* kSlotPrefix = "Slot";
    static constexpr const char* kStarPrefix = "Star";

    /// The map's level-selected notification. Returns a handle for unsubscribe (never 0).
    static int subscribe(SelectListener l);
    static void unsubscribe(int handle);

    /// The map on screen, or nullptr.
    static LevelMap* current();
    /// The store's stars of a level, brought into 0..3 (a repaired value is put back into the
    /// store in memory, with one log line).
    static int storedStars(int level);
    /// The lock rule on the stored progress.
    static bool lockedByStore(int level);
    /// Consecutive level files from 1 in the level folder.
    static int levelFilesPresent();

    int levels() const { return static_cast<int>(m_nodes.size()); }
    bool isLocked(int level) const;
    int stars(int level) const;
    /// The node that opened highlighted (0 when the map is empty).
    int highlighted() const { return m_highlight; }
    Vector2 nodePosition(int level) const;
    GameObject* node(int level) const;
    /// The camera's height over level 1's row: what scrolling changes.
    float scroll() const { return m_scroll; }
    /// Scrolls at once (clamped to the path), and so does the scroll target.
    void setScroll(float y);
    /// Moves the scroll target; the view glides there.
    void scrollBy(float dy);
    /// Centres the view on a level at once.
    void centreOn(int level);
    /// A press on a node: raises the notification when the level is open; false otherwise (a
    /// locked level's press goes to `onLockedPress`).
    bool pressNode(int level);
    /// Reads locks and stars from the store again.
    void refresh();

    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    void build();
    void handlePointer(float dt);
    void handleKeys();
    int nodeAt(Vector2 world) const;
    float clampScroll(float y) const;
    void applyScroll();

    struct NodeInfo {
        Ref<GameObject> obj;
        bool locked = true;
        int stars = 0;
    };
    std::vector<NodeInfo> m_nodes;
    Ref<GameObject> m_glow;
    std::vector<Ref<GameObject>> m_tiles;
    int m_highlight = 0;
    float m_scroll = 0, m_target = 0, m_velocity = 0;
    // A press in progress.
    bool m_pressing = false, m_dragging = false, m_overUi = false;
    Vector2 m_pressAt, m_lastAt;
    float m_pressScroll = 0;
    float m_pulse = 0;
    // The ring's pulse: its strength (1 full, 0 at rest) and the calm seconds behind it.
    static constexpr float kCalmAfter = 4.0f;
    float m_pulseStrength = 1, m_calm = 0;
    bool m_pulseShown = true;
    Vector2 m_calmPointer;
};

}  // namespace bs
