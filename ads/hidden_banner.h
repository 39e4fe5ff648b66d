#pragma once
/// The banner of a scene outside a level: hidden on the title screen, shown on the map
/// (`visible`). Its scene's start is a moment at which a waiting interstitial may show.
#include "platform/core/Component.h"

namespace bs {

class hidden_banner : public Behaviour<hidden_banner> {
public:
    bool visible = false;

    void awake() override;
    void start() override;
};

}  // namespace bs
