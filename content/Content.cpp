/*
 * Sets up the whole game in one call: the folders' hooks first, then pictures, sounds, templates,
 * adverts and purchases, and last the scene builders under the names by which loadScene finds
 * them.
 */
#include "content/Content.h"

#include "ads/AdsHookup.h"
#include "content/AdvertContent.h"
#include "content/ArtScene.h"
#include "content/EditorScene.h"
#include "content/GameScene.h"
#include "content/MapScene.h"
#include "content/MenuScene.h"
#include "content/StoreTestScene.h"
#include "content/SoundReel.h"
#include "content/Sounds.h"
#include "flow/FlowHookup.h"
#include "flow/GamePlay.h"
#include "platform/app/Engine.h"
#include "platform/shop/TestPurchase.h"
#include "scenery/SceneryHookup.h"
#include "shot/ShotHookup.h"

namespace bs {

void Content::registerAll(const Options& options) {
    // The game folders hand their answers down to the hooks of the folders below them.
    ShotHookup::install();
    FlowHookup::install();
    SceneryHookup::install();
    AdsHookup::install();
    ArtScene::registerPictures();
    Sounds::registerClips();
    GameScene::defineTemplates();
    GameScene::installHooks();
    MapScene::installHooks();
    AdvertContent::registerAll(options.adsSettings);
    Purchases::install(std::make_unique<TestPurchase>(TestPurchase::Look{"panel", "button", 70}));
    GamePlay::devKeys = options.dev;
    Engine::registerScene("menu", MenuScene::build);
    Engine::registerScene("map", MapScene::build);
    Engine::registerScene("game", GameScene::build);
    Engine::registerScene("art", ArtScene::build);
    Engine::registerScene("store", StoreTestScene::build);
    Engine::registerScene("sounds", SoundReel::build);
    // Comes after the plain registrations because it registers "game", "map" and "menu" again, now
    // with builders that add the way back from a test play. It also wraps the stateName and
    // fillDump hooks it finds at this moment, so assigning either of them later would drop the
    // editor's part.
    EditorScene::registerScenes(options.editLevel, options.dev,
                                {{"game", GameScene::build}, {"map", MapScene::build}, {"menu", MenuScene::build}});
}

}  // namespace bs
