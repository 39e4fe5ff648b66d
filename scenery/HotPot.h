#pragma once
/// Marks an object for scene content; it has no fields and does nothing.
#include "platform/core/Component.h"

namespace bs {

class HotPot : public Behaviour<HotPot> {};

}  // namespace bs
