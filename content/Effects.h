#pragma once
/// Small effect behaviours used by the game's templates.
#include "platform/core/Component.h"

namespace bs {

/// Emits a burst from the particle system on its object when it starts.
class BurstOnStart : public Behaviour<BurstOnStart> {
public:
    int count = 12;
    void start() override;
};

/// Keeps its object active only in round-field levels.
class RoundOnly : public Behaviour<RoundOnly> {
public:
    void start() override;
};

/// Keeps its object active only in hanging-field levels.
class VerticalOnly : public Behaviour<VerticalOnly> {
public:
    void start() override;
};

}  // namespace bs
