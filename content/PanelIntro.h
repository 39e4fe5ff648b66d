#pragma once
/// The opening of a panel: each time the panel shows, its frame "Image" grows from 0.85 to its
/// full size in 0.2 s; at the end the panel's AnimationManager hears OnFinished.
#include "platform/core/Component.h"

namespace bs {

class PanelIntro : public Behaviour<PanelIntro> {
public:
    float length = 0.2f;

    void onEnable() override;
    void update() override;

private:
    float m_t = -1;
};

}  // namespace bs
