#pragma once
/// Motion of a score pop-up: from where it appeared it rises `rise` world units and fades out
/// over `life` seconds (its texts and their outlines together).
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class PopupRise : public Behaviour<PopupRise> {
public:
    float rise = 0.8f;
    float life = 1.0f;
    /// Extra scale at the start that settles to 1 in the first quarter of the life: a big
    /// score lands with a punch.
    float punch = 0;

    void start() override;
    void update() override;

private:
    Vector3 m_origin;
    float m_age = 0;
    std::vector<Color> m_textColors, m_outlineColors;
};

}  // namespace bs
