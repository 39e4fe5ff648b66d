/*
 * Prepares the mode panel each time it is enabled and plays the first swish sound. Stop() plays
 * the second one, sets the state to Playing and hides the panel.
 */
#include "flow/PreTutorial.h"

#include "field/LevelData.h"
#include "flow/GamePlay.h"
#include "flow/SoundBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIImage.h"

namespace bs {

void PreTutorial::onEnable() {
    // Clearing first means a panel without children does not keep an earlier handle.
    image.reset();
    Transform* picture = transform().find("ModeImage");
    if (!picture && transform().childCount() > 0)
        picture = transform().child(0);
    if (picture)
        image = picture->gameObject().getRef<UIImage>();
    // A negative mode would become a huge index, so the single upper check rejects it too.
    const size_t mode = static_cast<size_t>(LevelData::mode);
    if (UIImage* img = image.get(); img && mode < pictures.size()) {
        img->sprite = pictures[mode];
        img->setNativeSize();
    }
    if (SoundBase* sb = SoundBase::Instance.get(); sb && !sb->swish.empty()) SoundBase::play(sb->swish[0]);
}

void PreTutorial::remapRefs(RefRemapper& r) { r(image); }

void PreTutorial::Stop() {
    if (SoundBase* sb = SoundBase::Instance.get(); sb && sb->swish.size() > 1) SoundBase::play(sb->swish[1]);
    GamePlay::GameStatus(GameState::Playing);
    gameObject().setActive(false);
}

}  // namespace bs
