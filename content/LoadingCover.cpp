/*
 * Puts a full-screen image into a scene at zero scale, and on a scene change finds it by name and
 * scales it up before asking the engine to load.
 */
#include "content/LoadingCover.h"

#include "field/ObjectNames.h"
#include "platform/ui/Canvas.h"
#include "platform/app/Engine.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace bs {

void LoadingCover::build(Scene& s) {
    GameObject* canvas = s.create("LoadingCanvas");
    canvas->addComponent<Canvas>()->sortingOrder = 100;
    GameObject* loading = s.create("Loading", canvas);
    loading->addComponent<UIRect>()->size = {540, 960};
    loading->addComponent<UIImage>()->sprite = "loading";
    loading->transform().setLocalScale({0, 0, 1});
}

void LoadingCover::loadScene(const std::string& name) {
    // When no cover is found, the load still goes ahead uncovered.
    if (GameObject* l = Scene::current().findRequired(ObjectNames::Loading)) l->transform().setLocalScale({1, 1, 1});
    Engine::get().loadScene(name);
}

}  // namespace bs
