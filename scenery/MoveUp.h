#pragma once
/// Marks an object for scene content; it has no fields and does nothing.
#include "platform/core/Component.h"

namespace bs {

class MoveUp : public Behaviour<MoveUp> {};

}  // namespace bs
