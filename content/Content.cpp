#include "content/Content.h"

#include "content/ArtScene.h"
#include "content/GameScene.h"
#include "content/MenuScene.h"
#include "content/Sounds.h"
#include "flow/GamePlay.h"
#include "platform/app/Engine.h"

namespace bs {

void Content::registerAll(const Options& options) {
    ArtScene::registerPictures();
    Sounds::registerClips();
    GameScene::defineTemplates();
    GameScene::installHooks();
    GamePlay::devKeys = options.dev;
    Engine::registerScene("menu", MenuScene::build);
    // The level map comes with the menus; until then the map is the level picker.
    Engine::registerScene("map", MenuScene::build);
    Engine::registerScene("game", GameScene::build);
    Engine::registerScene("art", ArtScene::build);
}

}  // namespace bs
