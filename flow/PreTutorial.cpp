/*
 * Dresses the panel each time it is enabled, then hands over to play when Stop() is called.
 * onEnable() sets the mode picture first and showIntro() then decides whether the special card
 * replaces it. The two are never left active together when both objects exist.
 */
#include "flow/PreTutorial.h"

#include <algorithm>

#include "field/LevelData.h"
#include "field/ObjectNames.h"
#include "flow/GamePlay.h"
#include "flow/SoundBase.h"
#include "flow/Tutorial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace bs {

void PreTutorial::onEnable() {
    // Cleared first so that a failed lookup does not leave the image of an earlier showing in use.
    image.reset();
    Transform* picture = transform().findRequired(ObjectNames::ModeImage);
    if (!picture && transform().childCount() > 0)
        picture = transform().child(0);
    if (picture)
        image = picture->gameObject().getRef<UIImage>();
    const size_t mode = static_cast<size_t>(LevelData::mode);
    // A mode without an entry in `pictures` keeps the sprite already there.
    if (UIImage* img = image.get(); img && mode < pictures.size()) {
        img->sprite = pictures[mode];
        img->setNativeSize();
    }
    showIntro();
    if (SoundBase* sb = SoundBase::Instance.get(); sb && !sb->swish.empty()) SoundBase::play(sb->swish[0]);
}

void PreTutorial::showIntro() {
    // Reset before the early returns, so introShown() cannot report the page of an earlier
    // showing.
    m_intro = -1;
    Transform* intro = transform().findRequired(ObjectNames::SpecialIntro);
    if (!intro) return;
    const int page = Tutorial::pageFor(Tutorial::currentLevel());
    // The page must be listed and lie below the shorter of the two lists: with 12 labels and 11
    // pictures, page 11 keeps the mode picture.
    const bool shows = std::find(introPages.begin(), introPages.end(), page) != introPages.end() &&
                       page < static_cast<int>(std::min(introLabels.size(), introPictures.size()));
    intro->gameObject().setActive(shows);
    // Set both ways, because an earlier showing may have hidden the mode picture.
    if (Transform* mode = transform().findRequired(ObjectNames::ModeImage)) mode->gameObject().setActive(!shows);
    if (!shows) return;
    m_intro = page;
    const size_t i = static_cast<size_t>(page);
    if (Transform* t = intro->findRequired(ObjectNames::Text))
        if (auto* label = t->gameObject().getComponent<UIText>()) label->text = introLabels[i];
    if (Transform* p = intro->findRequired(ObjectNames::Picture))
        if (auto* img = p->gameObject().getComponent<UIImage>()) img->sprite = introPictures[i];
}

void PreTutorial::remapRefs(RefRemapper& r) { r(image); }

void PreTutorial::Stop() {
    // Opening plays entry 0 and closing entry 1, hence the check for more than one clip.
    if (SoundBase* sb = SoundBase::Instance.get(); sb && sb->swish.size() > 1) SoundBase::play(sb->swish[1]);
    GamePlay::GameStatus(GameState::Playing);
    gameObject().setActive(false);
}

}  // namespace bs
