#pragma once
/// Hears of the first save of the settings store that fails after the start, once per run: a
/// headless run fails with it (exit status 1, the reason in the dump), a player is shown the
/// "Notice". A store that was in memory only from the start is said at the start instead.
#include <string>

#include "platform/core/Scene.h"

namespace bs {

class SaveWatch {
public:
    explicit SaveWatch(bool headless) : m_headless(headless) {}
    /// Looks once a frame. Returns the failure for a headless run to fail with, once; in a
    /// window it shows the Notice over `scene` and returns nothing.
    std::string check(Scene& scene);

private:
    bool m_headless;
    bool m_heard = false;
};

}  // namespace bs
