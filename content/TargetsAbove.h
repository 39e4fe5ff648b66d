#pragma once
/// The badge under the top bar that says how many targets (starred top-row balls, animals)
/// hang above what the screen shows of the field, under or beyond the bar: an arrow up and
/// "3 above". It shows only while there is at least one; its picture and text are the child
/// "Badge", its text the child "Badge/Count".
#include "platform/core/Component.h"

namespace bs {

class TargetsAbove : public Behaviour<TargetsAbove> {
public:
    void update() override;
    /// Targets of the field now above the top bar's lower edge (more than half hidden).
    static int count();
    /// The badge's text for a count.
    static std::string text(int n);
};

}  // namespace bs
