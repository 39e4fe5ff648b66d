#pragma once
/// Tells the player why a locked map node does not open: the node shakes briefly, a short
/// knock sounds, and a note under the top bar says which level is locked and what opens it,
/// for a moment. Sits on the note, which it shows and hides; the note takes no presses, so
/// the map stays usable under it.
#include <string>

#include "platform/core/Component.h"

namespace bs {

class UIText;

class LockedHint : public Behaviour<LockedHint> {
public:
    Ref<UIText> title, detail;
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kShowSeconds = 1.6f;

    /// Shake `node` (nullptr: none) and show the note for `level`.
    void show(GameObject* node, int level);
    void update() override;
    /// A node still shaking goes back to its place.
    void onDisable() override;
    void remapRefs(RefRemapper& r) override;

private:
    void settle();
    Ref<GameObject> m_node;
    float m_nodeX = 0, m_age = 0;
};

}  // namespace bs
