#pragma once
/// A ball's colour look: sprite and tag from its colour, random recolouring of cloud balls,
/// and the clean-up of balls that fell off the field.
#include <string>
#include <vector>

#include "field/GameTypes.h"
#include "platform/core/Component.h"

namespace bs {

class ColorBallScript : public Behaviour<ColorBallScript> {
public:
    /// Sprite names, each "ball_" followed by a colour name (index = sprite number).
    std::vector<std::string> sprites;
    BallColor mainColor = BallColor::blue;

    void SetColor(BallColor color);
    /// Sprite by index; the tag is left alone (cell fillers).
    void SetColor(int spriteIndex);
    void ChangeRandomColor();
    void SetSettings(BallColor) {}
    void update() override;
    void onParentChanged() override;
    /// The colour a ball of `c` shows (for effects).
    static Color colorOf(BallColor c);
};

}  // namespace bs
