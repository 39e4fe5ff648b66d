#pragma once
/// A short shake of the picture on the main camera: the drawing is shifted, the world and the
/// conversion of screen points are not, so a shake changes nothing of the play.
#include "platform/core/Component.h"

namespace bs {

class CameraShake : public Behaviour<CameraShake> {
public:
    /// Shake the main camera's picture for `seconds`, at first by up to `amplitude` world
    /// units, dying away; a stronger shake under way is kept.
    static void shake(float seconds, float amplitude);

    void update() override;
    /// The shift the picture has now.
    Vector2 offset() const;

private:
    float m_seconds = 0, m_amplitude = 0, m_age = 0;
};

}  // namespace bs
