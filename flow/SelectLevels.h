#pragma once
/// A marker on the level-selection screen; it has no behaviour.
#include "platform/core/Component.h"

namespace bs {

class SelectLevels : public Behaviour<SelectLevels> {};

}  // namespace bs
