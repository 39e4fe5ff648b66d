#pragma once
/// A named place in a score board ("Slot" of the best-score panel); it has no behaviour.
#include <string>

#include "platform/core/Component.h"

namespace bs {

class Slot : public Behaviour<Slot> {
public:
    std::string id;
};

}  // namespace bs
