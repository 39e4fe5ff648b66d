#pragma once
/// The map's offer to resume the attempt that was still running when the game last ended:
/// "Resume level N?" with "Resume" and "Start again".
#include "platform/core/Scene.h"

namespace bs {

class ResumePanel {
public:
    /// Shows "ResumeAttempt" on a canvas of its own over the map when an attempt is waiting;
    /// builds nothing otherwise.
    static void build(Scene& s);
};

}  // namespace bs
