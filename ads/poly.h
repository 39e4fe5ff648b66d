#pragma once
#include "platform/core/Component.h"

namespace bs {

/// The privacy-policy button.
class poly : public Behaviour<poly> {
public:
    void policy();
};

}  // namespace bs
