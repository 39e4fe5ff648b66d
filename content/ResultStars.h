#pragma once
/// The stars of a result panel: lights its children "Star1".."Star3" up to the stars earned
/// in this level (the field controller's `stars`), each frame while shown.
#include "platform/core/Component.h"

namespace bs {

class ResultStars : public Behaviour<ResultStars> {
public:
    void onEnable() override { update(); }
    void update() override;
};

}  // namespace bs
