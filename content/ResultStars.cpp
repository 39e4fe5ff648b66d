/*
 * Polls the field controller's star count and switches three children to match, changing only
 * those that differ; with no controller, all three go dark.
 */
#include "content/ResultStars.h"

#include <string>

#include "platform/core/GameObject.h"
#include "shot/mainscript.h"

namespace bs {

void ResultStars::update() {
    mainscript* ms = mainscript::Instance.get();
    const int earned = ms ? ms->stars : 0;
    for (int i = 1; i <= 3; ++i)
        if (Transform* star = transform().find("Star" + std::to_string(i)))
            if (star->gameObject().activeSelf() != (i <= earned)) star->gameObject().setActive(i <= earned);
}

}  // namespace bs
