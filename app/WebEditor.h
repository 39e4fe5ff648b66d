#pragma once
/// The level editor in the browser: the designer's levels kept in the store's folder (mirrored
/// to IndexedDB), "Open" and "Download" of the level's files through the page, and the check
/// played in the page's workers.
#include <string>

namespace bs {

class WebEditor {
public:
    /// Hands the editor its browser side; `dataFolder` is the store's folder.
    static void install(const std::string& dataFolder);
};

}  // namespace bs
