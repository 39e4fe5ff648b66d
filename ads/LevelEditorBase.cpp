#include "ads/LevelEditorBase.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bs {

void LevelEditorBase::awake() { THIS = gameObject().getRef<LevelEditorBase>(); }

LevelEditorBase* LevelEditorBase::get() {
    if (LevelEditorBase* s = THIS.get())
        return s;
    GameObject* tmpl = Templates::get("LevelEditorBase");
    Scene* scene = Scene::currentOrNull();
    if (!tmpl || !scene)
        return nullptr;
    GameObject* copy = scene->instantiate(*tmpl);
    copy->setName("LevelEditorBase");
    // Awake may wait for the end of a scene build; the copy's component is what counts.
    return copy->getComponent<LevelEditorBase>();
}

}  // namespace bs
