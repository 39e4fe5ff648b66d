#pragma once
/// Holds the animator of a character for scene content; `Idle` does nothing.
#include "platform/core/Component.h"

namespace bs {

class Animator;

class CharAnim : public Behaviour<CharAnim> {
public:
    Animator* anim = nullptr;

    void start() override;
    void Idle() {}
};

}  // namespace bs
