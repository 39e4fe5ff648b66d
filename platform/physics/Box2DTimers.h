#pragma once
/// Box2D times every step for a profile (`b2Profile`) the game never reads, with wall-clock
/// reads for every island of every step: several per cent of a headless game went to them.
/// Once quietened, the program answers the clock reads made from within the Box2D library
/// with zero, without asking the clock; every other caller gets the wall clock as before.
/// Only on Linux with the shared Box2D library; elsewhere nothing changes.
namespace bs {

class Box2DTimers {
public:
    /// From now on Box2D's own clock reads are answered without the clock, where that can be
    /// done; true when it can.
    static bool quieten();
};

}  // namespace bs
