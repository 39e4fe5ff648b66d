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
    /// Outside the map, follows the level's mode: the icon shows before the level is read.
    void update() override;
    /// Shows the picture of the chosen level's target (map) or of the level's mode (other scenes).
    void GetTarget();
    /// The own image shows `targets[num]` fitted into the icon's box (pictures differ in size);
    /// other numbers change nothing.
    void SetIcon(int num);

private:
    int m_shown = -1;
};

}  // namespace bs
