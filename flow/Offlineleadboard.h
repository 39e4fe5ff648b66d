#pragma once
/// The best score of the chosen level: each time it shows, the label "Slot/Score" below it
/// shows the score stored under "Score" followed by the number in "OpenLevel"; hidden, the
/// label is emptied.
#include "platform/core/Component.h"

namespace bs {

class UIText;

class Offlineleadboard : public Behaviour<Offlineleadboard> {
public:
    Ref<UIText> label;

    void onEnable() override;
    void onDisable() override;
    void remapRefs(RefRemapper& r) override;
};

}  // namespace bs
