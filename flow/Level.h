#pragma once
/// A level button of a level-select screen: unlocked once the previous level has a best
/// score, with as many of its stars "Star1".."Star3" shown as the level's best.
#include <string>

#include "platform/core/Component.h"

namespace bs {

class UIText;

class Level : public Behaviour<Level> {
public:
    /// The level the button opens.
    int number = 1;
    Ref<UIText> label;
    /// Shown while the level is locked.
    Ref<GameObject> lockimage;

    void start() override;
    void remapRefs(RefRemapper& r) override;
    /// Chooses the level as the map does: stores it as "OpenLevel" and opens "MenuPlay".
    void StartLevel();

    /// Settings key of a level's best stars: "Level.007.StarsCount" for level 7.
    static std::string starsKey(int level);
    /// Settings key of a level's best score: "Score7" for level 7.
    static std::string scoreKey(int level);
};

}  // namespace bs
