/*
 * Reads the play menu's contents from the stored preferences at every enable and keeps none of
 * them, so a newly chosen level shows at the next opening.
 */
#include "content/MenuPlayInfo.h"

#include <algorithm>

#include "field/ObjectNames.h"
#include "platform/core/GameObject.h"
#include "platform/map/LevelMap.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/text/Tr.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {
// Null when the path or its UIText is missing; callers then skip that text.
UIText* textAt(Transform& root, std::string_view path) {
    Transform* t = root.find(path);
    return t ? t->gameObject().getComponent<UIText>() : nullptr;
}
}  // namespace

void MenuPlayInfo::onEnable() {
    // Over every button of the map while it is open (the help and character buttons too).
    transform().setAsLastSibling();
    const int level = PlayerPrefs::getInt(StoreKeys::OpenLevel, 1);
    if (UIText* t = textAt(transform(), ObjectNames::Title))
        t->text = fill(tr("Level %d"), level);
    const int stars = LevelMap::storedStars(level);
    // Set both ways, since the level shown before may have left a star on: 2 stored stars show
    // Star1 and Star2 and hide Star3.
    for (int i = 1; i <= 3; ++i)
        if (Transform* star = transform().findRequired(ObjectNames::ImageStar + std::to_string(i)))
            star->gameObject().setActive(i <= stars);
    // A missing, zero or negative score reads as "Not played yet".
    const int best = std::max(0, PlayerPrefs::getInt(StoreKeys::score(level), 0));
    if (UIText* t = textAt(transform(), ObjectNames::SlotScore))
        t->text = best > 0 ? Language::number(best) : tr("Not played yet");
}

}  // namespace bs
