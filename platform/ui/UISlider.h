#pragma once
/// A horizontal bar: the background picture over the whole UIRect, and the fill picture over
/// the share value / maxValue of it, from the left (inset by `fillPadding` canvas units).
/// Display only; it takes presses so they do not reach the game below.
#include <string>

#include "platform/core/Component.h"

namespace bs {

class UISlider : public Behaviour<UISlider> {
public:
    float value = 0, maxValue = 1;
    std::string background = "scorebar_back", fill = "scorebar_fill";
    Color backgroundColor = Color::white(), fillColor = Color::white();
    Vector2 fillPadding{0, 0};
    /// value / maxValue in [0, 1] (0 when maxValue is not positive).
    float normalized() const;
};

}  // namespace bs
