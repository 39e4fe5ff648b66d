#pragma once
/// Fits the orthographic camera to the screen's aspect ratio when the scene starts: a table
/// for the map, another for the game scene (which also asks for 60 frames a second).
#include <optional>

#include "platform/core/Component.h"

namespace bs {

class CameraSize : public Behaviour<CameraSize> {
public:
    void start() override;

    /// Height over width rounded to two decimals, halves to even (1080 x 1920 gives 1.78).
    static float aspect(int width, int height);
    /// The map's camera size for an aspect value (7.1 when no row matches).
    static float mapSize(float r);
    /// The game scene's camera size, or nothing to keep the size the scene set.
    static std::optional<float> gameSize(float r);
};

}  // namespace bs
