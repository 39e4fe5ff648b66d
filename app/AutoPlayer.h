#pragma once
/// The automatic player for headless runs: presses through the panels as a player would
/// and aims like a careful player. For a fan of aim directions it follows the aim geometry
/// (at most one wall bounce), finds the cell the ball would take, and prefers the shot that
/// pops level targets, then the biggest group, then the one that cuts off the most balls,
/// then one next to its own colour. Deterministic: it uses no randomness.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace bs {

class AutoPlayer {
public:
    struct Plan {
        bool valid = false;
        Vector2 aim;       ///< world point to release at
        Vector2 stop;      ///< where the ball is expected to stop
        Vector2 cell;      ///< the cell it is expected to take
        int popped = 0;    ///< field balls the group would pop
        int cutOff = 0;    ///< balls that would fall
        int sameColour = 0;
        float height = 0;
        int targets = 0;   ///< level targets among the popped balls
    };

    /// Feed input for the coming frame.
    void tick();
    /// The best shot for the ball now in the catapult.
    static Plan plan();
    int shots() const { return m_shots; }

private:
    enum class Phase { Idle, Released } m_phase = Phase::Idle;
    Vector2 m_aim;
    int m_wait = 0;
    int m_shots = 0;
};

}  // namespace bs
