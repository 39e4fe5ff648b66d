/*
 * Shows tutorial pages in one of two ways, chosen by `browse`. When browsing, enabling opens the
 * first page and ShowPage() moves between pages with a page counter. Otherwise start() shows the
 * single page that pageFor() gives for the current level, or starts play at once when there is
 * none.
 */
#include "flow/Tutorial.h"

#include <algorithm>
#include <string>

#include "flow/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "shot/mainscript.h"

namespace bs {

// Pages count from 0, so level 8 gives page 7. From level 11 on they do not follow level order:
// level 13 shows page 10 but level 15 shows page 9.
int Tutorial::pageFor(int level) {
    if (level >= 1 && level <= 8) return level - 1;
    switch (level) {
        case 11: return 8;
        case 13: return 10;  // the first light balls and clouds
        case 14: return 11;  // the first black holes and rainbow balls
        case 15: return 9;
        case 41: return 12;
        default: return -1;
    }
}

int Tutorial::currentLevel() {
    // Outside the game scene (menus, map) there is no field controller; the chosen level stands in.
    if (mainscript* ms = mainscript::Instance.get()) return ms->currentLevel;
    return PlayerPrefs::getInt(StoreKeys::OpenLevel, 1);
}

void Tutorial::onEnable() {
    if (browse) ShowPage(0);
}

void Tutorial::ShowPage(int i) {
    const int count = static_cast<int>(std::min(labels.size(), pictures.size()));
    // Leaving here also keeps the clamp below from getting an upper bound of -1.
    if (count == 0) return;
    // Stepping past either end stays on the end page: with 13 pages, a request for 20 shows page
    // 12, labelled "13 / 13".
    page = std::clamp(i, 0, count - 1);
    const size_t at = static_cast<size_t>(page);
    if (UIText* t = label.get()) t->text = labels[at];
    if (UIImage* img = picture.get()) img->sprite = pictures[at];
    if (UIText* n = pageNumber.get()) n->text = std::to_string(page + 1) + " / " + std::to_string(count);
}

void Tutorial::start() {
    if (browse) return;
    const int page = pageFor(currentLevel());
    // A level without a page must set Playing itself, since the panel hides and nobody can dismiss
    // it.
    if (page < 0) {
        GamePlay::GameStatus(GameState::Playing);
        gameObject().setActive(false);
        return;
    }
    const size_t i = static_cast<size_t>(page);
    // Words and picture are checked separately, so a page missing from one list still shows the
    // other.
    if (UIText* t = label.get(); t && i < labels.size()) t->text = labels[i];
    if (UIImage* img = picture.get(); img && i < pictures.size()) img->sprite = pictures[i];
}

void Tutorial::remapRefs(RefRemapper& r) {
    r(label);
    r(picture);
    r(pageNumber);
}

}  // namespace bs
