#pragma once
/// The "menu" scene: the title and a level picker with the stars won so far.
#include "platform/core/Scene.h"

namespace bs {

class MenuScene {
public:
    static void build(Scene& s);
};

}  // namespace bs
