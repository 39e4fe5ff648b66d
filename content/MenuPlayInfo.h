#pragma once
/// Fills the play menu "MenuPlay" each time it opens: the chosen level ("OpenLevel") in its
/// "Title", its stored stars as "Image/Star1".."Star3" and its best score in "Slot/Score"; the
/// menu comes to the front of its canvas.
#include "platform/core/Component.h"

namespace bs {

class MenuPlayInfo : public Behaviour<MenuPlayInfo> {
public:
    void onEnable() override;
};

}  // namespace bs
