#pragma once
/// The mode explanation panel "PreTutorial": each time it shows, the image of its child
/// "ModeImage" (else of its first child) shows
/// the picture of the level's mode; its button calls Stop(), which starts play.
/// On the level that brings a new kind of special ball (its tutorial page is one of
/// `introPages`), the child "SpecialIntro" shows that page's picture and words instead of
/// the mode picture.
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
    /// Tutorial pages (as Tutorial::pageFor numbers them) that introduce a special ball, with
    /// every page's words and picture.
    std::vector<int> introPages;
    std::vector<std::string> introLabels, introPictures;
    /// The tutorial page shown on the card now, -1 for none.
    int introShown() const { return m_intro; }

    void onEnable() override;
    void remapRefs(RefRemapper& r) override;
    /// Closes the panel and sets the game state to Playing.
    void Stop();

private:
    int m_intro = -1;
    void showIntro();
};

}  // namespace bs
