#pragma once
/// The picture that shows what a reward granted: entry 0 of `sprites` the gems, entry 1 the lives.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class UIImage;

class RewardIcon : public Behaviour<RewardIcon> {
public:
    std::vector<std::string> sprites;
    /// The image it sets (its own object's when empty).
    Ref<UIImage> icon;

    void awake() override;
    void remapRefs(RefRemapper& r) override;
    /// Shows entry `i` of `sprites`; an index outside the list leaves the picture as it is.
    void SetIconSprite(int i);
};

}  // namespace bs
