#pragma once
/// Picks a level's scenery when its scene starts: the ground by level number (it repeats every
/// 200 levels), the sky by a roll of 0 to 9 with the tint of every object tagged "thaymau", and
/// whether the rain "rainmod" stays. The scene holds every variant; the others are removed.
#include <array>
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class ground_control : public Behaviour<ground_control> {
public:
    /// Scenery objects tagged "thaymau" (clouds, trees, ground details; never balls, the
    /// catapult or the display), collected at start and tinted to match the sky.
    std::vector<Ref<GameObject>> thaymaus;
    /// The sky roll, 0 to 9.
    int i = 0;
    /// The level number under "OpenLevel".
    int j = 0;

    struct Sky {
        const char* name;
        Vector3 scale;
        std::array<int, 4> tint;  ///< red, green, blue, alpha in 0..255
    };
    /// The sky of a roll 0 to 9 ("day" 0-5, "sunset" 6-7, "night" 8-9).
    static const Sky& skyFor(int roll);
    /// Number of the ground a level keeps, 1 to 10.
    static int groundFor(int level);
    /// Grounds 5 and 10 never have rain.
    static bool groundAllowsRain(int ground) { return ground != 5 && ground != 10; }

    void start() override;
    /// Keeps "ground" + groundFor(j), removes the other nine, and decides the rain.
    void groundcontrol();
    /// Shows the sky of roll `i` at its scale and tints the tagged objects.
    void randomsky();
    /// Removes "rainmod" unless a roll of 0 to 9 comes up 8 or 9.
    void randomrain();
};

}  // namespace bs
