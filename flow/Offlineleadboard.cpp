/*
 * Fills the score label when the panel is enabled and empties it when disabled. The label is
 * looked up again on each enable, so onDisable() clears the one found last.
 */
#include "flow/Offlineleadboard.h"

#include <string>

#include "field/ObjectNames.h"
#include "flow/Level.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/text/Tr.h"
#include "platform/ui/UIText.h"

namespace bs {

void Offlineleadboard::onEnable() {
    Transform* t = transform().findRequired(ObjectNames::SlotScore);
    label = t ? t->gameObject().getRef<UIText>() : Ref<UIText>();
    // The inner read gives the chosen level and the outer its score: OpenLevel 7 reads level 7's
    // score key, and a missing score shows as 0.
    if (UIText* l = label.get())
        l->text =
            Language::number(PlayerPrefs::getInt(Level::scoreKey(PlayerPrefs::getInt(StoreKeys::OpenLevel, 0)), 0));
}

void Offlineleadboard::onDisable() {
    if (UIText* l = label.get())
        l->text.clear();
}

void Offlineleadboard::remapRefs(RefRemapper& r) { r(label); }

}  // namespace bs
