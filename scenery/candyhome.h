#pragma once
/// Throws fruit across the title screen: 0.5 s after its scene starts and then every 2 s, five
/// to seven fruits fly up from below the middle of the screen, each with an impulse of -3 to 3
/// sideways and 10 to 13 upwards (the bound on the count is drawn afresh after every throw).
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class candyhome : public Behaviour<candyhome> {
public:
    /// Fruit templates, from the scene content; each has a 2D rigid body.
    std::vector<GameObject*> traicay;
    /// The last impulse given.
    Vector2 throwForce;

    void start() override;
    /// One volley of fruit.
    void classic_mode();
};

}  // namespace bs
