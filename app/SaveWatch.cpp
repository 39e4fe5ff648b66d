#include "app/SaveWatch.h"

#include "content/NoticePanel.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/text/Tr.h"

namespace bs {

std::string SaveWatch::check(Scene& scene) {
    const std::string& why = PlayerPrefs::saveFailure();
    if (m_heard || why.empty()) return {};
    m_heard = true;
    const std::string message = "settings store: not saved, " + why;
    if (m_headless) return message;
    // The reason, with its file names, is in the log; the player is told what it means.
    NoticePanel::show(scene, tr("Progress could not be saved"),
                      tr("The game could not save your progress on this device. You can play on, but what you win "
                         "now may not be kept."));
    return {};
}

}  // namespace bs
