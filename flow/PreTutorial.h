#pragma once
/// The mode explanation panel "PreTutorial": each time it shows, the image of its child
/// "ModeImage" (else of its first child) shows
/// the picture of the level's mode; its button calls Stop(), which starts play.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class UIImage;

class PreTutorial : public Behaviour<PreTutorial> {
public:
    /// Picture names, one per ModeGame value.
    std::vector<std::string> pictures;
    /// The image of the child "ModeImage" (else the first child), taken each time the panel shows.
    Ref<UIImage> image;

    void onEnable() override;
    void remapRefs(RefRemapper& r) override;
    /// Closes the panel and sets the game state to Playing.
    void Stop();
};

}  // namespace bs
