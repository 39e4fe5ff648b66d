#include "content/MapScene.h"

#include "content/AdvertContent.h"
#include "content/BoostShopPanel.h"
#include "content/CompaSelectPanel.h"
#include "content/EdgeAnchor.h"
#include "content/GameHooks.h"
#include "content/LoadingCover.h"
#include "content/LockedHint.h"
#include "content/MenuPanels.h"
#include "content/MenuPlayInfo.h"
#include "content/PanelKit.h"
#include "content/ResumePanel.h"
#include "field/LevelData.h"
#include "field/LevelError.h"
#include "field/ObjectNames.h"
#include "flow/AnimationManager.h"
#include "flow/Counter.h"
#include "flow/InitScript.h"
#include "flow/LIFESAddCounter.h"
#include "flow/MapLevelNumber.h"
#include "flow/RewardIcon.h"
#include "flow/SoundBase.h"
#include "flow/TargetIcon.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/map/LevelMap.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "scenery/AutoDestroy.h"
#include "scenery/CameraSize.h"

namespace bs {

namespace {

const Color kBarOutline = Color::hex(0x1F4A17);

void openScene(const char* name) { LoadingCover::loadScene(name); }

GameObject* canvasChild(const char* name) {
    GameObject* canvas = Scene::current().findRequired(ObjectNames::Canvas);
    Transform* t = canvas ? canvas->transform().findRequired(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void numberLabel(Scene& s, GameObject& node) {
    GameObject* o = s.create("Number", &node);
    o->transform().setLocalPosition({-0.1f, 0.0f, 0});
    auto* c = o->addComponent<Canvas>();
    c->mode = Canvas::Mode::World;
    // Left-aligned in a box one digit wide: MapLevelNumber nudges wider numbers left.
    o->addComponent<UIRect>()->size = {20, 40};
    auto* t = o->addComponent<UIText>();
    t->fontSize = 34;
    t->bold = true;
    t->align = UIText::Left;
    t->color = Color::white();
    // The number's brown (126, 67, 42) as its outline, so it reads on the blue node.
    t->outline = Color(126 / 255.0f, 67 / 255.0f, 42 / 255.0f, 1);
    t->outlineWidth = 3;
    o->addComponent<MapLevelNumber>();
    // The lock as a small badge at the node's lower right, so that a locked node still shows
    // its number (dimmed by MapLevelNumber).
    if (Transform* lock = node.transform().findRequired(LevelMap::kLock)) {
        lock->setLocalPosition({0.3f, -0.28f, 0});
        lock->setLocalScale(lock->localScale() * 0.48f);
    }
}

void buildLockedHint(Scene& s, GameObject* canvas, LevelMap& map) {
    // Under the top bar, clear of the help button, on every screen shape.
    GameObject* note = PanelKit::frame(s, "LockedHint", canvas, {0, 220}, {440, 140});
    note->getComponent<UIImage>()->raycastTarget = false;
    note->addComponent<EdgeAnchor>()->inset = 260;
    PanelKit::image(s, "Lock", note, {-150, 0}, {54, 54}, "icon_lock");
    auto* hint = note->addComponent<LockedHint>();
    hint->title = PanelKit::text(s, "Title", note, {30, 16}, {270, 38}, "", 28)->gameObject().getRef<UIText>();
    hint->detail = PanelKit::text(s, "Detail", note, {30, -20}, {270, 28}, "", 20, Color::hex(0x8A6A3A))
                       ->gameObject()
                       .getRef<UIText>();
    for (const char* n : {ObjectNames::Title, ObjectNames::Detail})
        if (Transform* t = note->transform().findRequired(n))
            t->gameObject().getComponent<UIText>()->shrinkToFit = true;
    note->setActive(false);
    Ref<LockedHint> ref = note->getRef<LockedHint>();
    Ref<LevelMap> mapRef = map.gameObject().getRef<LevelMap>();
    map.onLockedPress = [ref, mapRef](int level) {
        LockedHint* h = ref.get();
        LevelMap* m = mapRef.get();
        if (h && m)
            h->show(m->node(level), level);
    };
}

void buildTopBar(Scene& s, GameObject* canvas) {
    GameObject* bar = PanelKit::image(s, "TopBar", canvas, {0, 425}, {540, 110}, "topbar");
    auto* barImg = bar->getComponent<UIImage>();
    barImg->preserveAspect = false;
    barImg->raycastTarget = true;
    auto* anchor = bar->addComponent<EdgeAnchor>();
    anchor->inset = 55;
    anchor->stretchWidth = true;

    // Gems on the left, with a "+" to buy more.
    GameObject* gems = PanelKit::node(s, "GemsBox", bar, {-160, 6}, {190, 64});
    PanelKit::image(s, "GemIcon", gems, {-62, 0}, {56, 56}, "icon_gem");
    PanelKit::outlined(PanelKit::text(s, "Gems", gems, {12, 0}, {100, 44}, "0", 34, Color::white()), kBarOutline, 2.5f)
        ->gameObject()
        .addComponent<Counter>();
    PanelKit::iconButton(s, "BuyGems", gems, {82, 0}, 46, "icon_plus", PanelKit::withClick([] {
                             if (GameObject* shop = canvasChild(ObjectNames::GemsShop)) {
                                 shop->setActive(true);
                             } else if (InitScript* is = InitScript::Instance.get()) {
                                 is->BuyGemPack(100);
                             }
                         }));

    // Lives in the middle: a heart, the count below the cap, the time to the next life or "FULL".
    GameObject* lives = PanelKit::node(s, "LivesBox", bar, {40, 6}, {180, 64});
    PanelKit::image(s, "Heart", lives, {-58, 0}, {60, 60}, "icon_life");
    UIText* count = PanelKit::outlined(PanelKit::text(s, "Lifes", lives, {-58, 1}, {56, 36}, "", 22, Color::white()),
                                       Color::hex(0x7A0E1C), 2.5f);
    count->gameObject().setActive(false);
    UIText* timer = PanelKit::outlined(
        // TRANSLATORS: in the map's top bar when every life is there: about 5 letters.
        PanelKit::text(s, "LifeTimer", lives, {22, 0}, {110, 44}, tr("FULL"), 30, Color::white()), kBarOutline, 2.5f);
    auto* counter = timer->gameObject().addComponent<LIFESAddCounter>();
    counter->lifeCount = count->gameObject().getRef<UIText>();

    // Back to the title screen on the right.
    PanelKit::iconButton(s, "Home", bar, {210, 6}, 70, "icon_home", PanelKit::withClick([] { openScene("menu"); }));
}

void buildMenuPlay(Scene& s, GameObject* canvas) {
    // A dimmed layer over the whole screen keeps presses off the map and its buttons while the
    // menu is open; the wooden frame is its first child, under the menu's contents.
    GameObject* p = PanelKit::card(s, canvas, "MenuPlay", {480, 660});
    p->setActive(false);
    PanelKit::text(s, "Title", p, {0, 264}, {420, 56}, fill(tr("Level %d"), 1), 42);
    GameObject* stars = PanelKit::node(s, "Image", p, {0, 170}, {300, 110});
    for (int i = 0; i < 3; ++i) {
        const float x = 95.0f * static_cast<float>(i - 1);
        const float y = i == 1 ? 14.0f : 0.0f;
        const float size = i == 1 ? 96.0f : 80.0f;
        PanelKit::image(s, "Slot" + std::to_string(i + 1), stars, {x, y}, {size, size}, "star_off");
        PanelKit::image(s, "Star" + std::to_string(i + 1), stars, {x, y}, {size + 4, size + 4}, "star_on")
            ->setActive(false);
    }
    // The goal: its picture and its words (up to three lines).
    PanelKit::image(s, "TargetIcon", p, {0, 74}, {76, 76}, "target_star")->addComponent<TargetIcon>()->targets = {
        "target_star", "ball_centerball", "ball_animal"};
    PanelKit::text(s, "TargetDescription", p, {0, -22}, {420, 96}, "", 23, Color::hex(0x3F8F25))
        ->gameObject()
        .addComponent<Counter>();
    GameObject* slot = PanelKit::node(s, "Slot", p, {0, -130}, {300, 60});
    PanelKit::text(s, "Caption", slot, {0, 16}, {300, 26}, tr("Best score"), 20);
    PanelKit::text(s, "Score", slot, {0, -14}, {300, 36}, "", 30, Color::hex(0xE07A12));
    p->addComponent<AnimationManager>();
    Ref<AnimationManager> am = p->getRef<AnimationManager>();
    // The menu controller plays the click of these two itself.
    PanelKit::button(
        s, "Play", p, {0, -240}, tr("Play"),
        [am] {
            if (AnimationManager* m = am.get())
                m->Play();
        },
        {230, 86}, 86 * 0.4f);
    PanelKit::iconButton(s, "Close", p, {206, 296}, 64, "icon_close", [am] {
        if (AnimationManager* m = am.get())
            m->CloseMenu();
    });
    p->addComponent<MenuPlayInfo>();
}

void buildReward(Scene& s, GameObject* canvas) {
    auto* img = PanelKit::image(s, "Reward", canvas, {0, 60}, {160, 160}, "icon_gem")->getComponent<UIImage>();
    auto* reward = img->gameObject().addComponent<RewardIcon>();
    reward->sprites = {"icon_gem", "icon_life"};
    // Shown for a moment after each reward, then out of the way of the map's nodes.
    img->gameObject().addComponent<AutoDestroy>();
    img->gameObject().setActive(false);
}

std::vector<Target> levelTargets(int count) {
    // The target kind of every level, as a designer would list it, read from the files.
    std::vector<Target> out(static_cast<size_t>(count) + 1, Target::Top);
    for (int n = 1; n <= count; ++n) {
        try {
            out[static_cast<size_t>(n)] = LevelData::GetTarget(n);
        } catch (const LevelError&) {
            // A broken level keeps Top here; the game scene reports it when it is played.
        }
    }
    return out;
}

}  // namespace

void MapScene::build(Scene& s) {
    GameObject* cam = s.create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<Camera>();
    camera->orthographicSize = 7.1f;
    camera->backgroundColor = Color::hex(0x74C956);
    cam->addComponent<CameraSize>();

    GameObject* sound = s.create("SoundBase");
    sound->addComponent<AudioSource>();
    sound->addComponent<SoundBase>();

    GameObject* mapObj = s.create("Map");
    auto* map = mapObj->addComponent<LevelMap>();
    map->nodeSprite = "map_node";
    map->lockedSprite = "map_node_locked";
    map->glowSprite = "map_node_glow";
    map->backgroundSprite = "map_meadow";
    map->decorateNode = [&s](GameObject& node, int) { numberLabel(s, node); };

    GameObject* canvas = s.create("Canvas");
    canvas->addComponent<Canvas>();
    buildReward(s, canvas);
    BoostShopPanel::build(s, canvas);
    buildTopBar(s, canvas);
    CompaSelectPanel::build(s, canvas, {-200, -400}, 85);
    MenuPanels::mapPanels(s, canvas);
    buildLockedHint(s, canvas, *map);
    // Over the map's own buttons, which it covers while open.
    buildMenuPlay(s, canvas);

    // The profile comes last, so that it finds the play menu it hides.
    auto* profile = cam->addComponent<InitScript>();
    profile->targets = levelTargets(LevelMap::levelFilesPresent());
    ResumePanel::build(s);
    LoadingCover::build(s);
    AdvertContent::menuScene(s, true);
}

void MapScene::installHooks() {
    auto& h = GameHooks::get();
    auto fill = h.fillDump;
    h.fillDump = [fill](nlohmann::json& j) {
        if (fill)
            fill(j);
        LevelMap* map = LevelMap::current();
        if (!map || Scene::current().name() != "map")
            return;
        nlohmann::json nodes = nlohmann::json::array();
        for (int n = 1; n <= map->levels(); ++n)
            nodes.push_back({{"level", n}, {"locked", map->isLocked(n)}, {"stars", map->stars(n)}});
        j["map"] = nodes;
        j["map_scroll"] = std::round(map->scroll() * 1000) / 1000;
        j["map_highlight"] = map->highlighted();
    };
    auto tap = h.tapPoint;
    h.tapPoint = [tap](const std::string& name) -> std::optional<Vector2> {
        LevelMap* map = LevelMap::current();
        if (map && Scene::current().name() == "map" && name.rfind("Level", 0) == 0) {
            int n = 0;
            try {
                n = std::stoi(name.substr(5));
            } catch (const std::exception&) {
                n = 0;
            }
            if (n >= 1 && n <= map->levels() && std::to_string(n) == name.substr(5)) {
                Camera* cam = Camera::main();
                if (!cam)
                    return std::nullopt;
                Vector2 p = map->transform().position().xy() + map->nodePosition(n);
                Vector2 at = cam->worldToScreenPoint({p.x, p.y, 0});
                // A node out of sight is first brought into view, as a player would scroll to it.
                const float h = static_cast<float>(Screen::height());
                if (at.y < 0.2f * h || at.y > 0.8f * h) {
                    map->centreOn(n);
                    at = cam->worldToScreenPoint({p.x, p.y, 0});
                }
                return at;
            }
        }
        return tap ? tap(name) : std::nullopt;
    };
}

}  // namespace bs
