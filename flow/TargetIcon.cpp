#include "flow/TargetIcon.h"

#include "field/LevelData.h"
#include "flow/InitScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIImage.h"

namespace bs {

void TargetIcon::GetTarget() {
    Scene* s = Scene::currentOrNull();
    int index;
    if (s && s->name() == "map") {
        InitScript* is = InitScript::Instance.get();
        index = static_cast<int>(is ? is->currentTarget : Target::Top);
    } else {
        index = static_cast<int>(LevelData::mode);
    }
    // The two target kinds and the Animals mode (2) have a picture; anything else keeps the one shown.
    if (index >= 0 && index <= 2)
        SetIcon(index);
    else
        m_shown = index;
}

void TargetIcon::update() {
    Scene* s = Scene::currentOrNull();
    if (s && s->name() != "map" && static_cast<int>(LevelData::mode) != m_shown) GetTarget();
}

void TargetIcon::SetIcon(int num) {
    UIImage* img = getComponent<UIImage>();
    if (!img || num < 0 || static_cast<size_t>(num) >= targets.size()) return;
    img->sprite = targets[static_cast<size_t>(num)];
    // The box stays as laid out: a picture at its own size ran over the labels beside it.
    img->preserveAspect = true;
    m_shown = num;
}

}  // namespace bs
