#pragma once
/// The tutorial panel "Tutorial": when it starts it shows the page of the current level, or,
/// for a level without one, hides itself and lets play go on.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class UIImage;
class UIText;

class Tutorial : public Behaviour<Tutorial> {
public:
    Ref<UIText> label;
    Ref<UIImage> picture;
    /// The pages: picture names and texts; indices 0 to 12 are used.
    std::vector<std::string> pictures;
    std::vector<std::string> labels;

    /// Outside a level (title screen, map) every page can be browsed: the panel opens on the
    /// first page and NextPage/PrevPage turn them; `pageNumber` shows "3 / 13".
    bool browse = false;
    Ref<UIText> pageNumber;
    int page = 0;

    void onEnable() override;
    void start() override;
    void remapRefs(RefRemapper& r) override;
    /// Show page `i` (clamped to the pages there are).
    void ShowPage(int i);
    void NextPage() { ShowPage(page + 1); }
    void PrevPage() { ShowPage(page - 1); }

    /// The page of a level: n - 1 for levels 1 to 8, then 8 to 12 for levels 11, 15, 13, 14
    /// and 41 (the first level of each special ball shows the page about it); -1 for any
    /// other level.
    static int pageFor(int level);
    /// The level whose page shows: the field controller's, else the chosen level "OpenLevel".
    static int currentLevel();
};

}  // namespace bs
