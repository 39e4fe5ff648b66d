/*
 * Builds the whole game level scene in code and connects it to the program's hooks. Templates for
 * balls, cells, bugs, flyers and particles are defined under string names, and the scene builder
 * later fetches several of them by those names, so the definitions must come first. The builder
 * then creates camera, scenery, field, walls, catapult, pots and display in a fixed order,
 * collecting the objects that later steps need in a Parts record. The field controller is added
 * near the end and receives handles to those parts. The hooks at the bottom look up the live
 * controller and scene on each call and turn their state into answers and a JSON dump.
 */
#include "content/LoadingCover.h"
#include "content/GameScene.h"

#include <cmath>

#include "content/AdvertContent.h"
#include "content/BoostShopPanel.h"
#include "content/GameHooks.h"
#include "content/Effects.h"
#include "content/GameHud.h"
#include "content/GameStatics.h"
#include "content/HudLayout.h"
#include "content/MenuPanels.h"
#include "content/PanelKit.h"
#include "content/SceneryContent.h"
#include "content/SpecialBalls.h"
#include "field/Grid.h"
#include "field/Layer.h"
#include "field/LevelData.h"
#include "field/ObjectNames.h"
#include "field/creatorBall.h"
#include "flow/GamePlay.h"
#include "flow/SoundBase.h"
#include "platform/text/Tr.h"
#include "platform/tween/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/app/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "scenery/Bug.h"
#include "scenery/bonus.h"
#include "scenery/butterfly.h"
#include "scenery/creatorButterFly.h"
#include "scenery/maybay.h"
#include "scenery/PinToBottom.h"
#include "scenery/SoundParticle.h"
#include "scenery/Pot.h"
#include "scenery/CameraSize.h"
#include "scenery/SmoothMove.h"
#include "shot/Button.h"
#include "shot/ColorBallScript.h"
#include "shot/DrawLine.h"
#include "shot/ball.h"
#include "shot/bouncer.h"
#include "shot/mainscript.h"
#include "content/Sounds.h"

namespace bs {

namespace {

// The position is local, so with a parent it counts from that parent, as for the vines on the
// walls and the icon on the swap control. The object is returned so that a caller can chain a
// component, a scale or a rotation onto it.
GameObject* sprite(Scene& s, const std::string& name, const std::string& pic, Vector3 pos, GameObject* parent = nullptr,
                   const char* layer = "Default", int order = 0) {
    GameObject* o = s.create(name, parent);
    o->transform().setLocalPosition(pos);
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite = pic;
    sr->setSortingLayerName(layer);
    sr->sortingOrder = order;
    return o;
}

// A ball carries two colliders of the same width: a solid circle of radius 0.25 and a trigger box
// of 0.5. Only the trigger works at first; the circle that makes the ball bounce stays off until
// launch. This builder is also handed to SpecialBalls in defineTemplates, so a change here can
// reach the special balls too.
void buildBallTemplate(GameObject& root, Scene&) {
    root.setLayer(layerIndex(Layer::Ball));
    root.setTag("blue");
    auto* sr = root.addComponent<SpriteRenderer>();
    sr->sprite = "ball_blue";
    auto* cs = root.addComponent<ColorBallScript>();
    cs->sprites = {"ball_centerball", "ball_blue", "ball_green", "ball_red", "ball_violet", "ball_yellow",
                   "ball_random",     "ball_centerball", "ball_light", "ball_cloud", "ball_black_hole", "ball_empty"};
    root.addComponent<ball>();
    root.addComponent<bouncer>();
    auto* circle = root.addComponent<CircleCollider2D>();
    circle->setRadius(0.25f);
    circle->setMaterial(0, 1);
    circle->setEnabled(false);  // switched on at launch
    auto* box = root.addComponent<BoxCollider2D>();
    box->setSize({0.5f, 0.5f});
    box->setTrigger(true);
    auto* an = root.addComponent<Animator>();
    an->playDefaultOnStart = false;  // only a ball made for the catapult during play pulses
    Animator::addPulse(*an, "idle", 1.06f, 1.2f);
    // A filler bobs as a picture: moving the ball itself would carry it off its cell.
    Animator::addPictureBob(*an, "cat_idle", 0.03f, 2.0f);
}

// A cell is a trigger, so a shot passes through it and is reported instead of bouncing. Its Mesh
// layer is paired in setupLayers with the shot's layer alone, so falling balls don't touch cells.
void buildCellTemplate(GameObject& root, Scene&) {
    root.setLayer(layerIndex(Layer::Mesh));
    root.setTag("Mesh");
    root.addComponent<Grid>();
    auto* box = root.addComponent<BoxCollider2D>();
    box->setSize({1, 1});
    box->setTrigger(true);
}

// The Bug layer is paired with both the shot and the falling balls, so either kind can meet a bug.
// The 0.6 is the bounce, lower than the 1 used for walls and balls, so a ball loses speed on a
// sitting bug.
void buildBugTemplate(GameObject& root, Scene&) {
    root.setLayer(layerIndex(Layer::Bug));
    auto* sr = root.addComponent<SpriteRenderer>();
    sr->sprite = "bug_0";
    sr->sortingOrder = 30;
    // A trigger while it hops (balls pass through), solid once it sits.
    auto* cc = root.addComponent<CircleCollider2D>();
    cc->setRadius(0.3f);
    cc->setTrigger(true);
    cc->setMaterial(0, 0.6f);
    root.addComponent<Bug>();
    auto* an = root.addComponent<Animator>();
    Animator::addWiggle(*an, "walk", 6, 0.5f);
    an->playDefault();
}

/// A picture child that beats like wings: its width folds and opens.
void addWings(Scene& h, GameObject& root, const std::string& pic, float period, int order) {
    GameObject* wings = h.create("Wings", &root);
    auto* sr = wings->addComponent<SpriteRenderer>();
    sr->sprite = pic;
    sr->setSortingLayerName("Effects");
    sr->sortingOrder = order;
    auto* an = wings->addComponent<Animator>();
    // With t going from 0 to 1 over one period, k is 1 at t = 0, 0.35 at t = 0.5 and 1 again at t
    // = 1, so the width goes 1.4, 0.49, 1.4 while the height stays 1.4. The sine is 0 at both ends
    // as well, so the loop repeats without a jump.
    an->addClip("flap", [](GameObject& o, float t) {
        float k = 0.35f + 0.65f * std::fabs(std::cos(t * 3.14159265f));
        o.transform().setLocalScale({1.4f * k, 1.4f, 1});
        o.transform().setLocalPosition({0, 0.06f * std::sin(t * 6.2831853f), 0});
    }, period, true);
}

// The flap clip overwrites the position and scale of the object it runs on, so the picture lives
// on the "Wings" child. The root, with the collider and the behaviours, stays free to be moved on
// its own.
void buildButterflyTemplate(GameObject& root, Scene& h) {
    root.setLayer(layerIndex(Layer::Flyer));
    addWings(h, root, "butterfly", 0.3f, 8);
    auto* cc = root.addComponent<CircleCollider2D>();
    cc->setRadius(0.3f);
    cc->setTrigger(true);
    root.addComponent<butterfly>();
    root.addComponent<SoundParticle>();  // a swish when a shot takes it
}

// Both bonuses share this builder and differ in picture and starting height. The Flyer layer is
// paired only with the shot in setupLayers, so falling balls pass bonuses and butterflies by.
void buildBonusTemplate(GameObject& root, Scene&, const std::string& pic, float y) {
    root.setLayer(layerIndex(Layer::Flyer));
    root.transform().setLocalPosition({0, y, 0});
    auto* sr = root.addComponent<SpriteRenderer>();
    sr->sprite = pic;
    sr->setSortingLayerName("Effects");
    sr->sortingOrder = 6;
    auto* cc = root.addComponent<CircleCollider2D>();
    cc->setRadius(0.35f);
    cc->setTrigger(true);
    root.addComponent<bonus>();
    root.addComponent<SoundParticle>();  // a hit when a shot takes it
    auto* an = root.addComponent<Animator>();
    Animator::addWiggle(*an, "sway", 10, 1.4f);
    an->playDefault();
}

/// Drops thrown up out of a pot's mouth when it swallows a ball.
void buildSplashTemplate(GameObject& root, Scene&) {
    // Looping, play on awake and steady emission are all off, so the particles come only from the
    // burst that BurstOnStart emits. Turning one of them on would add drops on top of the counted
    // ones.
    auto* ps = root.addComponent<ParticleSystem>();
    ps->sprite = "particle_bubble";
    ps->loop = false;
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    ps->startLifetime = 0.55f;
    ps->startSpeed = 3.2f;
    ps->startSize = 0.2f;
    ps->emitAngle = 90;
    ps->spreadDegrees = 80;
    ps->gravity = 9;
    ps->fadeOut = 0;
    ps->sizeOverLifetimeEnd = 0.5f;
    ps->startColor = Color::hex(0xbfe9ff);
    ps->sortingLayer = SortingLayers::id("Effects");
    root.addComponent<BurstOnStart>()->count = 12;
}

// The aiming guide gets this template as its pointer in buildAim. Order 5 puts the dots beneath
// bonuses (6) and butterfly wings (8), which share the "Effects" layer.
void buildDotTemplate(GameObject& root, Scene&) {
    auto* sr = root.addComponent<SpriteRenderer>();
    sr->sprite = "dot";
    sr->setSortingLayerName("Effects");
    sr->sortingOrder = 5;
}

// Works like the splash: the system emits nothing by itself and BurstOnStart supplies the
// particles. The count passed in replaces that behaviour's default of 12; the bubble explosion
// uses 10.
void buildBurst(GameObject& root, const std::string& pic, int count, float speed, float life) {
    auto* ps = root.addComponent<ParticleSystem>();
    ps->sprite = pic;
    ps->loop = false;
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    ps->startLifetime = life;
    ps->startSpeed = speed;
    ps->startSize = 0.22f;
    ps->gravity = 3;
    ps->fadeOut = 0;
    ps->sizeOverLifetimeEnd = 0.4f;
    ps->sortingLayer = SortingLayers::id("Effects");
    root.addComponent<BurstOnStart>()->count = count;
}

/// Five pots across the bottom edge of the screen, the middle one worth most. In hanging-field
/// levels their lids ("Black") stay on until the win lifts them; elsewhere they are open.
void buildPots(Scene& s) {
    // The start height of -7.1 is the lower edge of the view that buildCamera sets up, whose half
    // height is 7.1 around y = 0. Change the two together.
    GameObject* pots = s.create("CanvasPots");
    pots->transform().setLocalPosition({0, -7.1f, 0});
    pots->addComponent<Canvas>()->mode = Canvas::Mode::World;
    pots->addComponent<PinToBottom>();
    constexpr int kValues[] = {10, 20, 50, 20, 10};
    constexpr float kPitch = 1.55f;
    std::vector<Pot*> made;
    for (int i = 0; i < 5; ++i) {
        // The pots are centred on x = 0: i = 0 gives -3.1, i = 2 gives 0 and i = 4 gives 3.1. Each
        // collider is exactly one pitch wide, so neighbours touch and a falling ball finds no gap
        // between two pots.
        float x = kPitch * static_cast<float>(i - 2);
        // The pot's origin sits 0.35 right of its middle and 0.9 under its mouth, where the splash goes.
        GameObject* pot = s.create("Pot" + std::to_string(i + 1), pots);
        pot->setLayer(layerIndex(Layer::Pot));
        pot->transform().setLocalPosition({x + 0.35f, 0.2f, 0});
        auto* box = pot->addComponent<BoxCollider2D>();
        box->setSize({kPitch, 0.95f});
        // The -0.35 undoes the shift of the pot's origin, which puts the collider back around x.
        // The picture below uses the same offset, and all three numbers must change together.
        box->setOffset({-0.35f, 0.32f});
        GameObject* pic = PanelKit::node(s, "Picture", pot, {-0.35f, 0.35f}, {150, 112});
        pic->addComponent<UIImage>()->sprite = "pot";
        UIText* label =
            PanelKit::outlined(PanelKit::text(s, "Value", pic, {0, -0.1f}, {120, 50}, "", 36, Color::hex(0xfff4d6)),
                               Color::hex(0x6a2a12), 3);
        auto* p = pot->addComponent<Pot>();
        p->score = kValues[i];
        // The splash template must already be defined under this name, which is why
        // defineTemplates has to run before the scene is built.
        p->splashPrefab = Templates::get("Scene/splash");
        p->label = label->gameObject().getRef<UIText>();
        p->picture = pic->ref();
        made.push_back(p);
    }
    GameObject* black = s.create("Black", pots);
    // The behaviour sits on the holder and not on the lids, so one decision about the level's mode
    // covers all five lids.
    black->addComponent<VerticalOnly>();
    for (int i = 0; i < 5; ++i) {
        GameObject* lid = PanelKit::node(s, "Lid" + std::to_string(i + 1), black,
                                         {kPitch * static_cast<float>(i - 2), 1.02f}, {158, 53});
        lid->addComponent<UIImage>()->sprite = "pot_lid";
    }
    // The lids' holder is created after the pots, so the pots are remembered in a list and get
    // their handle here. All five share the same holder: whatever one pot does to its lid happens
    // to the whole row.
    for (Pot* p : made) p->lid = black->ref();
}

}  // namespace

// The table starts empty and lists what may meet, so a new layer touches nothing until a pair is
// added here. RoundBorder gets no pair: the zone from buildBorders receives no contacts through
// this table.
void GameScene::setupLayers() {
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) PhysicsWorld::setLayerCollision(a, b, false);
    auto meet = [](Layer a, Layer b) { PhysicsWorld::setLayerCollision(layerIndex(a), layerIndex(b), true); };
    // The shot (waiting layer while it flies) meets the walls, the field, the cells and the top.
    meet(Layer::WaitingBall, Layer::Border);
    // Field balls keep the template's Ball layer. A ball must therefore be moved to the waiting
    // layer before it can hit them as a shot, since Ball is not paired with itself.
    meet(Layer::WaitingBall, Layer::Ball);
    meet(Layer::WaitingBall, Layer::Mesh);
    // TopBorder in buildField is given no layer of its own and so stays on Default. This pair is
    // what lets a shot meet the top of the field.
    meet(Layer::WaitingBall, Layer::Default);
    // Falling balls bounce off the walls, and meet pots and bugs.
    meet(Layer::FallingBall, Layer::Border);
    // Falling balls are paired with neither Ball nor Mesh, so they drop through the rest of the
    // field without hitting attached balls or cells.
    meet(Layer::FallingBall, Layer::Bug);
    meet(Layer::FallingBall, Layer::Pot);
    meet(Layer::FallingBall, Layer::Ground);
    // The shot bumps into bugs and takes butterflies and bonuses.
    meet(Layer::WaitingBall, Layer::Bug);
    meet(Layer::WaitingBall, Layer::Flyer);
    meet(Layer::UI, Layer::UI);
}

// Must run before build, which fetches ball, bug, cell, butterfly, splash, dot and the two bonuses
// by these exact names. A renamed entry has to be changed in both places.
void GameScene::defineTemplates() {
    Templates::define("Scene/ball", buildBallTemplate);
    Templates::define("Scene/cell", buildCellTemplate);
    Templates::define("Scene/bug", buildBugTemplate);
    Templates::define("Scene/dot", buildDotTemplate);
    Templates::define("Scene/splash", buildSplashTemplate);
    Templates::define("Scene/butterfly", buildButterflyTemplate);
    // A template builder takes only the root and the scene, so small lambdas supply the picture
    // and height that the shared bonus builder also needs.
    Templates::define("Scene/bonus_liana", [](GameObject& r, Scene& h) { buildBonusTemplate(r, h, "bonus_liana", 1.2f); });
    Templates::define("Scene/bonus_score", [](GameObject& r, Scene& h) { buildBonusTemplate(r, h, "bonus_score", 0); });
    Templates::define("Prefabs/TargetStar", [](GameObject& root, Scene& h) {
        GameObject* star = h.create("TargetStar", &root);
        auto* sr = star->addComponent<SpriteRenderer>();
        sr->sprite = "target_star";
        sr->sortingOrder = 40;
        auto* sm = star->addComponent<SmoothMove>();
        // Read as a world point, this lies on the top bar's goal count. With a view half height of
        // 7.1 for 480 canvas units, y = 6.5 is about 439 units, and the "Target" number sits at
        // 428 + 12 = 440; x = 2.65 is about 179, next to its 183. Moving that number in GameHud
        // means moving this point.
        sm->targetPos = {2.65f, 6.5f, 0};
        auto* an = star->addComponent<Animator>();
        Animator::addPulse(*an, "shine", 1.15f, 0.5f);
        an->playDefault();
    });
    Templates::define("Particles/BubbleExplosion", [](GameObject& root, Scene&) {
        buildBurst(root, "particle_bubble", 10, 2.5f, 0.45f);
    });
    SpecialBalls::defineTemplates(buildBallTemplate);
}

// The returned object is more than a view: addFieldController later puts the field controller on
// it, so it has to live as long as the level does.
GameObject* GameScene::buildCamera(Scene& s) {
    GameObject* cam = s.create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<Camera>();
    // This is half the height of the view, which therefore spans 14.2 world units. The pots' start
    // height and the flight target of the freed star are worked out from it.
    camera->orthographicSize = 7.1f;
    camera->backgroundColor = Color::hex(0x8fd3f4);
    cam->addComponent<CameraSize>();
    cam->addComponent<AudioSource>();
    return cam;
}

void GameScene::buildScenery(Scene& s) {
    // Scenery behind the field: every sky and ground, one of each kept at start.
    SceneryContent::buildGame(s);
    // A little plane crosses the sky behind the field, over and over.
    sprite(s, "maybay", "plane", {5, 0.2f, 8}, nullptr, "Background", 2)->addComponent<maybay>();
}

void GameScene::buildField(Scene& s, Parts& p) {
    // The field: cells and balls move and turn with "-Meshes".
    GameObject* meshes = s.create("-Meshes");
    meshes->transform().setPhysicsGroupRoot(true);
    meshes->transform().setLocalPosition({0, kMeshesY, 0});
    GameObject* balls = s.create("-Ball", meshes);
    GameObject* top = s.create("TopBorder", meshes);
    // The position is local to "-Meshes", so the parent's height is subtracted to make the border
    // start at world height kTopBorderY. As a child it then moves along with the field.
    top->transform().setLocalPosition({0, kTopBorderY - kMeshesY, 0});
    auto* topBox = top->addComponent<BoxCollider2D>();
    topBox->setSize({8.2f, 0.3f});
    // As a trigger the top reports the shot's arrival without throwing it back, unlike the solid
    // ceiling of the round levels.
    topBox->setTrigger(true);
    top->addComponent<SpriteRenderer>();  // no picture; the round levels hide it
    p.balls = balls;
    p.top = top;
}

void GameScene::buildCreator(Scene& s) {
    GameObject* creator = s.create("Creator");
    creator->transform().setLocalPosition({kCreatorX, kCreatorY, 0});
    auto* cb = creator->addComponent<creatorBall>();
    // The creator has separate hd and ld slots for balls, bugs and butterflies. Both slots of a
    // pair get the same template, so the choice between them makes no difference in this scene.
    cb->ball_hd = cb->ball_ld = Templates::get("Scene/ball");
    cb->bug_hd = cb->bug_ld = Templates::get("Scene/bug");
    cb->thePrefab = Templates::get("Scene/cell");
    auto* flies = creator->addComponent<creatorButterFly>();
    flies->butterFly_hd = flies->butterFly_ld = Templates::get("Scene/butterfly");
}

void GameScene::buildWalls(Scene& s) {
    // Walls: balls rebound off them without losing speed.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* w = s.create(side < 0 ? "LeftBorder" : "RightBorder");
        w->setLayer(layerIndex(Layer::Border));
        w->transform().setLocalPosition({side * kWallX, 0, 0});
        auto* box = w->addComponent<BoxCollider2D>();
        // A height of 40 around y = 0 reaches from -20 to 20, far past the view's 7.1, so a ball
        // cannot go over or under the wall while it is on screen.
        box->setSize({0.5f, 40});
        box->setMaterial(0, 1);
        // The wall shows as a vine grown from the ground up past the top of every view, its
        // stem on the wall's inner face (a ball's edge meets the stem), leaves into the field.
        const float face = kWallX - 0.25f, stem = face + 0.03f, pictureFromStem = 0.25f * 0.5f;
        // Seven pictures at steps of 2.4 have their centres from -4.4 up to 10.
        for (int k = 0; k < 7; ++k) {
            const float y = -4.4f + 2.4f * static_cast<float>(k);
            // The offset is local to the wall and the wall's own position cancels out: the stem
            // lies 0.25 - 0.03 = 0.22 inside the wall's centre and the picture's centre another
            // 0.125 further in, 0.345 in all. The sign makes it +0.345 on the left wall and -0.345
            // on the right, so both vines lean into the field.
            GameObject* vine = sprite(s, "Vine", "wall_vine", {-side * (kWallX - stem + pictureFromStem), y, 4}, w,
                                      "Background", 2);
            // The picture is drawn for the left wall, so the right one shows it mirrored to keep
            // its leaves pointing inward.
            vine->getComponent<SpriteRenderer>()->flipX = side > 0;
            vine->setTag("thaymau");  // it takes the light of the level's sky
        }
    }
}

void GameScene::buildBorders(Scene& s) {
    GameObject* gob = s.create("GameOverBorder");
    gob->setLayer(layerIndex(Layer::Border));
    gob->transform().setLocalPosition({0, -2.2f, 0});
    auto* gobBox = gob->addComponent<BoxCollider2D>();
    gobBox->setSize({8, 0.1f});
    // A trigger, although it is on the solid walls' layer: balls cross this line and are only
    // reported. Made solid, it would stop shots on their way up to the field.
    gobBox->setTrigger(true);
    // Round levels have a ceiling: the wheel sends shots back up, and without it they would
    // leave the field. The aim looks through it (it is not a side wall).
    GameObject* ceiling = s.create("borderForRoundedLevels");
    ceiling->setLayer(layerIndex(Layer::Border));
    ceiling->transform().setLocalPosition({0, 6.35f, 0});
    ceiling->addComponent<RoundOnly>();
    auto* ceilingBox = ceiling->addComponent<BoxCollider2D>();
    // The box is 0.5 high around y = 6.35, so shots bounce at its lower face at 6.1, still inside
    // the view's upper edge of 7.1.
    ceilingBox->setSize({9, 0.5f});
    ceilingBox->setMaterial(0, 1);
    // Below the wheel: attached balls turned into this zone pop (the border check).
    GameObject* zone = s.create("RoundBorderZone");
    zone->setLayer(layerIndex(Layer::RoundBorder));
    zone->transform().setLocalPosition({0, -3.3f, 0});
    zone->addComponent<RoundOnly>();
    auto* zoneBox = zone->addComponent<BoxCollider2D>();
    // Centred on -3.3 and 2.4 high, the zone covers y from -4.5 to -2.1.
    zoneBox->setSize({9, 2.4f});
    zoneBox->setTrigger(true);
}

// The slots are bare objects that only mark places. They come in three mirrored rows 0.8 apart,
// odd numbers on the left and even ones on the right.
void GameScene::buildBugSlots(Scene& s) {
    // Bug slots at the sides of the lower field.
    GameObject* spiders = s.create("Spiders");
    const Vector3 slots[] = {{-3.45f, -3.0f, 0}, {3.45f, -3.0f, 0}, {-3.45f, -3.8f, 0},
                             {3.45f, -3.8f, 0},  {-3.45f, -4.6f, 0}, {3.45f, -4.6f, 0}};
    for (int i = 0; i < 6; ++i) {
        GameObject* slot = s.create("Slot" + std::to_string(i + 1), spiders);
        slot->transform().setLocalPosition(slots[i]);
    }
}

void GameScene::buildCatapult(Scene& s, Parts& p) {
    // The catapult: the shot waits in "boxCatapult", the next ball in "boxSecond".
    GameObject* boxCatapult = s.create("boxCatapult");
    boxCatapult->transform().setLocalPosition({kCatapultX, kCatapultY, 0});
    GameObject* boxSecond = s.create("boxSecond");
    boxSecond->transform().setLocalPosition({-1.25f, -5.45f, 0});
    GameObject* boxFirst = s.create("boxFirst");
    boxFirst->transform().setLocalPosition({-2.4f, -5.6f, 0});
    auto* gc = boxCatapult->addComponent<Grid>();
    auto* gs = boxSecond->addComponent<Grid>();
    auto* gf = boxFirst->addComponent<Grid>();
    // Each of the three cells gets handles to boxFirst and boxSecond, its own included, so all the
    // boxes must exist before this loop runs.
    for (Grid* g : {gc, gs, gf}) {
        g->boxFirst = boxFirst->ref();
        g->boxSecond = boxSecond->ref();
    }
    sprite(s, "CatapultBase", "button_round", {kCatapultX, kCatapultY - 0.05f, 1}, nullptr, "Default", -5)
        ->transform()
        .setLocalScale({1.05f, 1.05f, 1});
    p.boxCatapult = boxCatapult;
    p.boxSecond = boxSecond;
    p.boxFirst = boxFirst;
}

void GameScene::buildChangeButton(Scene& s) {
    GameObject* change = sprite(s, "Change", "button_round", {1.2f, -5.35f, 0}, nullptr, "Default", 2);
    change->setLayer(layerIndex(Layer::UI));
    change->transform().setLocalScale({0.8f, 0.8f, 1});
    auto* changeBox = change->addComponent<BoxCollider2D>();
    changeBox->setSize({0.9f, 0.9f});
    changeBox->setTrigger(true);
    change->addComponent<Button>();
    // The arrow is a child of the control, so it follows the 0.8 scale set above, and its order of
    // 3 draws it over the round button's 2.
    sprite(s, "ChangeIcon", "arrow", {0, 0, 0}, change, "Default", 3)->transform().setLocalRotation(Quaternion::euler(-90));
}

void GameScene::buildAim(Scene& s) {
    GameObject* aim = s.create("DrawLine");
    aim->transform().setLocalPosition({kCatapultX, kCatapultY, 0});
    auto* lr = aim->addComponent<LineRenderer>();
    lr->setCount(3);
    // The line itself is fully transparent; the visible guide is left to the dots given as the
    // pointer below.
    lr->color = Color::clear();
    auto* dl = aim->addComponent<DrawLine>();
    dl->pointer = Templates::get("Scene/dot");
}

// Unlike the bursts, this effect emits steadily: 30 sparks a second living 0.6 s make about 18 at
// a time. It starts inactive, and the field controller receives its handle in addFieldController.
GameObject* GameScene::buildFireEffect(Scene& s) {
    GameObject* fire = s.create("FireEffect");
    fire->transform().setLocalPosition({kCatapultX, kCatapultY, 0});
    auto* firePs = fire->addComponent<ParticleSystem>();
    firePs->sprite = "particle_spark";
    firePs->emissionRate = 30;
    firePs->startLifetime = 0.6f;
    firePs->startSpeed = 1.2f;
    firePs->emitAngle = 90;
    firePs->spreadDegrees = 60;
    firePs->startColor = Color::hex(0xff9a2e);
    firePs->fadeOut = 0;
    firePs->sortingLayer = SortingLayers::id("Effects");
    fire->setActive(false);
    return fire;
}

// The order of building is the order of stacking on the canvas. Pop-up scores get their own World
// canvas, so they are placed at points of the field and not of the screen.
GameObject* GameScene::buildInterface(Scene& s) {
    GameObject* canvas = s.create("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* canvasScore = s.create("CanvasScore");
    canvasScore->addComponent<Canvas>()->mode = Canvas::Mode::World;
    GameHud::build(s, canvas, canvasScore);
    BoostShopPanel::build(s, canvas);
    // Over the boost shop: a purchase short of gems opens it from there.
    MenuPanels::gemsShop(s, canvas);
    return canvas;
}

// Built after the display and the shops, so that it lies over them. It starts hidden with an empty
// "Message" text.
void GameScene::buildErrorPanel(Scene& s, GameObject* canvas) {
    GameObject* err = PanelKit::node(s, "LevelError", canvas, {0, 0}, {460, 320});
    err->addComponent<UIImage>()->sprite = "panel";
    PanelKit::text(s, "Title", err, {0, 100}, {420, 50}, tr("This level cannot be played"), 25);
    PanelKit::text(s, "Message", err, {0, 20}, {420, 100}, "", 20)->bold = false;
    PanelKit::plainButton(s, "Back", err, {0, -100}, {240, 90}, tr("Back"), [] { LoadingCover::loadScene("menu"); });
    err->setActive(false);
}

// Every part used here is dereferenced without a check, so camera, boxes, top, balls, fire and
// liana must all be set in Parts before the call. The controller keeps handles to these scene
// objects, not raw pointers.
mainscript* GameScene::addFieldController(const Parts& p) {
    // The field controller sits on the main camera.
    auto* m = p.camera->addComponent<mainscript>();
    m->boxCatapult = p.boxCatapult->ref();
    m->boxSecond = p.boxSecond->ref();
    m->boxFirst = p.boxFirst->ref();
    m->TopBorder = p.top->ref();
    m->Balls = p.balls->ref();
    m->FireEffect = p.fire->ref();
    m->ElectricLiana = p.liana->ref();
    m->popupScore = GameHud::popupTemplate();
    m->BonusLiana = Templates::get("Scene/bonus_liana");
    m->BonusScore = Templates::get("Scene/bonus_score");
    m->spawnTimers = true;
    return m;
}

// Parts are found by name anywhere below the canvas, hidden ones included, which matters because
// the stars, the banner and the arrows start hidden. A name that isn't found gives an empty
// handle, so renaming a display object shows up only where the handle is used.
void GameScene::handDisplayParts(mainscript& m, GameObject& canvas) {
    auto part = [&](const std::string& name) {
        GameObject* o = GameHud::findPart(canvas, name);
        return o ? o->ref() : Ref<GameObject>();
    };
    for (int i = 0; i < 3; ++i)
        m.starsObject[static_cast<size_t>(i)] = part(ObjectNames::StarsObject + std::to_string(i + 1));
    m.perfect = part(ObjectNames::Perfect);
    m.arrows = part(ObjectNames::Arrows);
}

// The order matters in several places: statics are reset before anything is created, the fire and
// liana come before the controller that takes their handles, and the canvas comes before the error
// panel and the display lookup. The collision table is also set before the first collider exists.
void GameScene::build(Scene& s) {
    GameStatics::resetForLevel();
    setupLayers();
    Parts p;
    p.camera = buildCamera(s);
    s.create("GamePlay")->addComponent<GamePlay>();
    Sounds::addSoundBankAndMusic(s);
    buildScenery(s);
    buildField(s, p);
    buildCreator(s);
    buildWalls(s);
    buildBorders(s);
    buildBugSlots(s);
    buildCatapult(s, p);
    buildChangeButton(s);
    buildAim(s);
    p.fire = buildFireEffect(s);
    p.liana = SpecialBalls::buildLiana(s, {0, -2.2f, 0});
    buildPots(s);
    p.canvas = buildInterface(s);
    buildErrorPanel(s, p.canvas);
    MenuPanels::backKey(s);
    LoadingCover::build(s);
    mainscript* m = addFieldController(p);
    AdvertContent::gameScene(s);
    handDisplayParts(*m, *p.canvas);
}

}  // namespace bs

// ---- the program's hooks ----

#include "flow/InitScript.h"

namespace bs {

namespace {

// Only the colours are listed, without their keys. A std::map is walked in ascending key order, so
// the same contents give the same list each time.
nlohmann::json colourList(const std::map<int, BallColor>& dict) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& [k, v] : dict) a.push_back(toString(v));
    return a;
}

// A box that is gone, a box without a Grid and a cell without a ball all give an empty string, so
// the dump shows no difference between them.
std::string tagOf(const Ref<GameObject>& box) {
    GameObject* b = box.get();
    Grid* g = b ? b->getComponent<Grid>() : nullptr;
    GameObject* o = g ? g->Busy() : nullptr;
    return o ? o->tag() : std::string();
}

/// The boost loaded into the ball of a catapult cell, by its look; null when none.
nlohmann::json boostOf(const Ref<GameObject>& box) {
    GameObject* b = box.get();
    Grid* g = b ? b->getComponent<Grid>() : nullptr;
    GameObject* o = g ? g->Busy() : nullptr;
    auto* sr = o ? o->getComponent<SpriteRenderer>() : nullptr;
    // The loaded boost is recognised by picture name alone, so renaming either sprite would make
    // it read as no boost. The returned names match the stock counters' names in GameHud.
    if (sr && sr->sprite == "ball_rainbow") return "ColorBallBoost";
    if (sr && sr->sprite == "ball_fire") return "FireBallBoost";
    return nullptr;
}

// The first part (error, panels, buttons, audio, sounds) is written in any scene; the rest needs
// the game scene with a live controller. Keys are added to the object passed in, and what it
// already holds under other names stays.
void fillGameDump(nlohmann::json& j) {
    if (!creatorBall::buildError.empty()) j["error"] = creatorBall::buildError;
    j["panels"] = UI::shownPanels();
    j["buttons"] = UIButton::shownButtons();
    // What the sound and music switches did to the scene's sources.
    {
        const SoundBase* bank = SoundBase::Instance.get();
        const AudioSource* fx = bank ? bank->source() : nullptr;
        GameObject* musicObj = Scene::current().find(ObjectNames::Music);
        const AudioSource* music = musicObj ? musicObj->getComponent<AudioSource>() : nullptr;
        // A missing source is written as null, which keeps it apart from a source whose volume is
        // 0.
        j["audio"] = {{"sound", fx ? nlohmann::json(fx->volume) : nlohmann::json(nullptr)},
                      {"music", music ? nlohmann::json(music->volume) : nlohmann::json(nullptr)}};
    }
    // Every clip the sound bank played, with its game time.
    {
        nlohmann::json sounds = nlohmann::json::array();
        if (const SoundBase* bank = SoundBase::Instance.get())
            for (const auto& p : bank->played) sounds.push_back({{"clip", p.clip}, {"time", std::round(p.time * 1000) / 1000}});
        j["sounds"] = sounds;
    }
    mainscript* ms = mainscript::Instance.get();
    // Outside the game scene the dump ends here, so a reader must expect the keys below to be
    // absent, not null.
    if (!ms || Scene::current().name() != "game") return;
    j["state"] = toString(GamePlay::GameStatus());
    j["mode"] = static_cast<int>(LevelData::mode);
    j["level"] = ms->currentLevel;
    j["moves"] = LevelData::LimitAmount();
    j["score"] = mainscript::Score();
    j["stars"] = ms->stars;
    j["targets"] = ms->TargetCounter1();
    j["total_targets"] = ms->TotalTargets;
    j["combo"] = ms->ComboCount();
    // A ball knows its cell object but not the cell's number, so the list of squares is inverted
    // once. Each ball then needs a single lookup instead of a search through all squares.
    std::unordered_map<const GameObject*, int> cellIndex;
    if (auto* cb = creatorBall::Instance.get())
        for (size_t i = 0; i < cb->squares.size(); ++i)
            if (GameObject* c = cb->squares[i].get()) cellIndex[c] = static_cast<int>(i);
    nlohmann::json balls = nlohmann::json::array();
    if (GameObject* holder = ms->Balls.get())
        for (Transform* ch : holder->transform().children()) {
            GameObject& o = ch->gameObject();
            auto* b = o.getComponent<ball>();
            // A destroyed ball can still hang under the holder for a while; without this test it
            // would be listed as part of the field.
            if (b && b->Destroyed()) continue;
            nlohmann::json e;
            int idx = -1;
            if (b && b->mesh)
                if (auto it = cellIndex.find(b->mesh.get()); it != cellIndex.end()) idx = it->second;
            // Squares are numbered row by row, so dividing gives the row and the remainder the
            // column: with ten columns, square 23 would be row 2, column 3. An index of -1 means
            // the ball has no known cell, and both become null while its position is still given.
            e["row"] = idx >= 0 ? nlohmann::json(idx / creatorBall::columns) : nlohmann::json(nullptr);
            e["col"] = idx >= 0 ? nlohmann::json(idx % creatorBall::columns) : nlohmann::json(nullptr);
            Vector3 p = ch->position();
            e["x"] = std::round(p.x * 1000) / 1000;
            e["y"] = std::round(p.y * 1000) / 1000;
            e["tag"] = o.tag();
            balls.push_back(e);
        }
    j["balls"] = balls;
    int falling = 0;
    // Falling balls are counted over the whole scene, whatever their parent, and those already
    // marked for destruction are left out.
    for (auto& o : Scene::current().objects())
        if (auto* b = o->getComponent<ball>(); b && b->falling && !o->markedForDestroy()) {
            ++falling;
        }
    j["falling"] = falling;
    j["can_shoot"] = ms->canLaunch();
    if (GameObject* shot = ms->newBall2.get()) {
        Vector3 p = shot->transform().position();
        j["in_flight"] = {{"x", p.x}, {"y", p.y}, {"tag", shot->tag()}};
    } else {
        j["in_flight"] = nullptr;
    }
    j["catapult"] = tagOf(ms->boxCatapult);
    j["catapult_boost"] = boostOf(ms->boxCatapult);
    j["next"] = tagOf(ms->boxSecond);
    j["colors_in_play"] = colourList(LevelData::colorsDict);
    j["colors_on_field"] = colourList(mainscript::colorsDict);
    // What the screen shows of the world, and where the display's bars cut into it.
    if (HudLayout::View v; HudLayout::view(v)) {
        auto r3 = [](float f) { return std::round(f * 1000) / 1000; };
        j["view"] = {{"x", r3(v.x)},           {"y", r3(v.y)},
                     {"w", r3(v.w)},           {"h", r3(v.h)},
                     {"top_bar", r3(v.topBar)}, {"bottom_bar", r3(v.bottomBar)}};
    }
    j["scenery"] = SceneryContent::describe(Scene::current());
    // The aiming guide while the pointer aims: its world points, rebounds and landing cell.
    j["aim"] = nullptr;
    if (GameObject* aim = Scene::current().findRequired(ObjectNames::DrawLine))
        if (auto* dl = aim->getComponent<DrawLine>(); dl && dl->showing()) {
            auto r3 = [](float f) { return std::round(f * 1000) / 1000; };
            const ShotPath::Result& path = dl->path();
            nlohmann::json points = nlohmann::json::array();
            for (Vector2 p : path.points) points.push_back({r3(p.x), r3(p.y)});
            // The landing cell is null when the path ends without one, so row and column are read
            // only if the path lands.
            j["aim"] = {{"points", points},
                        {"bounces", path.bounces},
                        {"landing", path.lands ? nlohmann::json{{"row", path.row}, {"col", path.col}} : nlohmann::json(nullptr)}};
        }
    nlohmann::json scored = nlohmann::json::array();
    for (const auto& e : ms->scored) scored.push_back({{"what", e.what}, {"points", e.points}});
    j["scored"] = scored;
}

}  // namespace

// The lambdas capture nothing and find the controller and scene anew on each call, so they stay
// valid when a level is rebuilt. Hooks not assigned here are left as they were; an empty
// std::function throws when called, so callers must test a hook first.
void GameScene::installHooks() {
    auto& h = GameHooks::get();
    h.canShoot = [] {
        auto* ms = mainscript::Instance.get();
        return ms && Scene::current().name() == "game" && ms->canLaunch();
    };
    // Stricter than canShoot: a launch may already be allowed while the last turn's pops and falls
    // are still resolving, and then this answers false.
    h.turnOver = [] {
        auto* ms = mainscript::Instance.get();
        return ms && Scene::current().name() == "game" && ms->canLaunch() && !ms->turnResolving();
    };
    h.stateName = [] {
        GamePlay* gp = GamePlay::Instance.get();
        // Until the first state has been entered the result is empty, so a script never takes the
        // initial value for a real state.
        if (!gp || !gp->stateEntered || Scene::current().name() != "game") return std::string();
        return std::string(toString(GamePlay::GameStatus()));
    };
    h.click = [](const std::string& path) {
        // Interface buttons are tried first, and only then a Button component on a scene object,
        // such as the swap control "Change". The result is false when neither answers to the path.
        if (UIButton::clickPath(path)) return true;
        if (GameObject* o = Scene::current().findPath(path))
            if (auto* b = o->getComponent<Button>()) {
                b->press();
                return true;
            }
        return false;
    };
    h.fillDump = fillGameDump;
    h.levelOver = [] {
        // A level that could not be built counts as over, since an automatic run would otherwise
        // wait for a result panel that a failed level has no play to bring up.
        if (!creatorBall::buildError.empty()) return true;
        return UI::isShown(ObjectNames::MenuComplete) || UI::isShown(ObjectNames::MenuGameOver);
    };
    h.error = [] { return creatorBall::buildError; };
}

}  // namespace bs
