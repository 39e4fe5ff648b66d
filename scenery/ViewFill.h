#pragma once
/// Makes a backdrop sprite (a sky, a menu's background) cover the main camera's whole view on
/// every screen shape, growing uniformly where the view is larger than the picture. Works on
/// the sprite's `size` (taken from the picture when left at zero), so scale changes made
/// elsewhere (showing or hiding a sky) still apply. Looks again whenever the camera's view
/// changes.
#include "platform/core/Component.h"

namespace bs {

class ViewFill : public Behaviour<ViewFill> {
public:
    /// Only across: the picture keeps its height (a ground along the bottom of the view).
    bool acrossOnly = false;

    void start() override;
    void update() override;
    /// Resize for the view now.
    void fit();

private:
    Vector2 m_size;  ///< the sprite's own size, as the scene made it
    float m_cameraSize = -1, m_halfWidth = -1, m_cameraY = 0;
};

}  // namespace bs
