#pragma once
/// Fits the orthographic camera to the screen's aspect ratio when the scene starts: a table
/// for the map, another for the game scene (which also asks for 60 frames a second). In the
/// game scene the camera grows where needed to show the field's whole width between the walls,
/// and a view that would reach below the ground grows upwards instead. The view is fitted again
/// whenever the screen changes size (a phone turned, a window resized), from the size the scene
/// gave its camera.
#include <optional>

#include "platform/core/Component.h"

namespace bs {

class CameraSize : public Behaviour<CameraSize> {
public:
    void start() override;
    void update() override;

    /// Height over width rounded to two decimals, halves to even (1080 x 1920 gives 1.78).
    static float aspect(int width, int height);
    /// The map's camera size for an aspect value (7.1 when no row matches).
    static float mapSize(float r);
    /// The game scene's camera size, or nothing to keep the size the scene set.
    static std::optional<float> gameSize(float r);
    /// Half the width between the inner faces of the side walls, in world units.
    static constexpr float kFieldHalfWidth = 3.87f;
    /// Half the width every view shows at least: the field and the vines on its walls.
    static constexpr float kViewHalfWidth = kFieldHalfWidth + 0.12f;
    /// World y of the lower edge of the game scene's ground pictures.
    static constexpr float kGroundBottom = -7.6f;
    /// The smallest camera size that shows the field's whole width, with its walls, on a
    /// screen of this size.
    static float widthFit(int width, int height);

    /// The camera size fitted to the screen as it is now (fitting again first after a resize);
    /// a banner's lift is laid on top of it.
    float fittedSize();

private:
    void fit();
    float m_fitted = 0;
    float m_sceneSize = 0;
    int m_width = 0, m_height = 0;
};

}  // namespace bs
