#include "content/Content.h"

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace bs {

namespace {
void emptyScene(Scene& s) {
    GameObject* cam = s.create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
}
}  // namespace

void Content::registerAll(const CommandLine::Options&) {
    Engine::registerScene("menu", emptyScene);
    Engine::registerScene("map", emptyScene);
    Engine::registerScene("game", emptyScene);
}

}  // namespace bs
