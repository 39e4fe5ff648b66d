#pragma once
/// A trial flight of the catapult's ball toward a release point, stepped the way the real
/// flight is: the same launch push, the same speed rule each physics step, the same walls
/// (met by the ball's radius), the same contacts with the field after each step and the same
/// search for a free cell around the point where the ball stops. What the aiming guide shows
/// is therefore where the shot will go and the cell it will snap into, as the field stands now.
#include <vector>

#include "platform/core/Math.h"

namespace bs {

class GameObject;

class ShotPath {
public:
    struct Result {
        /// World points of the path: the start, each bounce, and where the flight ends.
        std::vector<Vector2> points;
        int bounces = 0;
        /// The shot snaps into a cell before more than `maxBounces` bounces (a fire ball or a
        /// shot swallowed by a black hole pops instead: no landing).
        bool lands = false;
        int row = -1, col = -1;
        Vector2 cell;  ///< world position of that cell
    };

    /// The flight of `shot` (the ball in the catapult) released at the world point `release`.
    /// A flight that would bounce more than `maxBounces` times ends at that extra bounce,
    /// without a landing; so does one that leaves the field or pops.
    static Result predict(GameObject& shot, Vector2 release, int maxBounces = 2);
    /// What predict() does to the game without its flight: the physics world takes the
    /// colliders' places now instead of at the next step, which can order that step's contacts
    /// otherwise. A run nobody watches keeps that and skips the rest.
    static void syncAsPredict(GameObject& shot);
};

}  // namespace bs
