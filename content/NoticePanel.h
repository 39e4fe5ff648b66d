#pragma once
/// A message panel over the whole scene with an OK button that closes it: for the few
/// failures a player must hear of (the settings store cannot be written).
#include <string>

#include "platform/core/Scene.h"

namespace bs {

class NoticePanel {
public:
    /// Shows "Notice" on a canvas of its own above the scene's interface (under the loading
    /// cover); its button "Notice/OK" closes it.
    static void show(Scene& s, const std::string& title, const std::string& message);
    /// Labels do not wrap: the text with its lines broken at blanks to be at most `width`
    /// characters long (a longer word keeps a line of its own).
    static std::string wrapped(const std::string& text, size_t width);
};

}  // namespace bs
