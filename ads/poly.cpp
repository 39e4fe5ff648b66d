/*
 * Opens the privacy page from the settings, or nothing without them.
 */
#include "ads/poly.h"

#include "ads/LevelEditorBase.h"
#include "platform/app/Application.h"

namespace bs {

void poly::policy() {
    if (LevelEditorBase* s = LevelEditorBase::get())
        Application::OpenURL(s->privacyURL);
}

}  // namespace bs
