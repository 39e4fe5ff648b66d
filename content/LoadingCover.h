#pragma once
/// The full-screen cover "Loading" that every scene shows while the next one loads.
#include <string>

#include "platform/core/Scene.h"

namespace bs {

class LoadingCover {
public:
    /// Make the hidden cover (scale 0) on a canvas of its own, over everything.
    static void build(Scene& s);
    /// Show the cover (scale 1) and load the scene at the end of the frame.
    static void loadScene(const std::string& name);
};

}  // namespace bs
