#pragma once
/// A bare Box2D world laid out like the play field (box cells and ball circles), with no
/// game code: the yardstick the benchmarks compare the game's frame cost against.
#include <memory>

namespace bs {

class PhysicsBaseline {
public:
    enum class Layout { SeparateBodies, OneBody };
    PhysicsBaseline(Layout layout, int boxes, int circles);
    ~PhysicsBaseline();
    /// One 0.02 s step.
    void step();
    /// Move every static shape by dy (separate bodies: each body; one body: the body).
    void moveAll(float dy);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace bs
