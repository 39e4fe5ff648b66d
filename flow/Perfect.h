#pragma once
/// The banner shown after a large pop: each time it shows it picks one of its pictures at
/// random and hides itself 2 s later.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bs {

class Perfect : public Behaviour<Perfect> {
public:
    /// Picture names to choose from.
    std::vector<std::string> images;

    void onEnable() override { PerfectAction(); }
    Routine PerfectAction();

private:
    int m_shows = 0;
};

}  // namespace bs
