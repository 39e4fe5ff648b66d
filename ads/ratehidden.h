#pragma once
/// An object that only makes sense before the player has rated (a rate button): it removes
/// itself at start when "rate" = 1.
#include "platform/core/Component.h"

namespace bs {

class ratehidden : public Behaviour<ratehidden> {
public:
    void start() override;
};

}  // namespace bs
