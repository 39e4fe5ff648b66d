#pragma once
/// A bug that gathers in the slots of "Spiders" after combos and scatters when a shot pops
/// nothing. This first version walks to a free slot, can change colour and can leave; its
/// hops, hits and scoring come with the creatures.
#include "platform/core/Component.h"

namespace bs {

class Bug : public Behaviour<Bug> {
public:
    int color = 0;
    int value = 10;

    void start() override;
    void ChangeColor(int c);
    void MoveOut();
    /// Sprite name of a colour number.
    static const char* spriteFor(int c);

private:
    bool m_leaving = false;
};

}  // namespace bs
