#pragma once
/// A picture drawn at start: its pixels and its size in world units at scale 1 (the
/// renderer stretches the texture to that size).
#include <string>

#include "platform/render/Image.h"
#include "platform/core/Math.h"

namespace bs {

struct Picture {
    std::string name;
    Image image;
    Vector2 size;
};

}  // namespace bs
