#pragma once
/// Removes its object once it has fallen below the screen (height below -10).
#include "platform/core/Component.h"

namespace bs {

class descan : public Behaviour<descan> {
public:
    void update() override;
};

}  // namespace bs
