#pragma once
/// The looks of the special balls and boosts: the templates "Specials/<tag>" that a level's
/// specials file places, one per special row of BallKinds (the filler "empty" is the builder's own), the boost effects "Particles/Fireball" and "Particles/Rainbow", and the
/// electric liana shown while the liana boost is on.
#include "platform/core/Scene.h"

namespace bs {

class SpecialBalls {
public:
    /// `ballParts` builds the parts every ball has (sprite, colour look, ball, catapult
    /// component, shapes, animator); each special is a ball with its own tag, name, picture
    /// and idle animation.
    static void defineTemplates(void (*ballParts)(GameObject& root, Scene& holder));
    /// The object "ElectricLiana" (hidden): a vine strung across the field with a current
    /// flickering in it and sparks jumping off it.
    static GameObject* buildLiana(Scene& s, Vector3 at);
};

}  // namespace bs
