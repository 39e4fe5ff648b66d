#pragma once
/// The picture of the level's target kind (clear the top, or rescue the flower), chosen each
/// time the icon shows.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class TargetIcon : public Behaviour<TargetIcon> {
public:
    /// Picture names: index 0 clear the top, index 1 rescue.
    std::vector<std::string> targets;

    void onEnable() override { GetTarget(); }
    /// Shows the picture of the chosen level's target (map) or of the level's mode (other scenes).
    void GetTarget();
    /// The own image shows `targets[num]` at the picture's own size; other numbers change nothing.
    void SetIcon(int num);
};

}  // namespace bs
