#include "shot/mainscript.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "field/FieldHooks.h"
#include "field/Grid.h"
#include "field/Layer.h"
#include "field/LevelData.h"
#include "field/ObjectNames.h"
#include "field/PlayState.h"
#include "field/SoundSink.h"
#include "field/creatorBall.h"
#include "platform/render/AnimationCurve.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "platform/text/Tr.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "shot/ColorBallScript.h"
#include "shot/ShotHooks.h"
#include "shot/bouncer.h"

namespace bs {

namespace {
Scene& scene() { return Scene::current(); }
}  // namespace

void mainscript::remapRefs(RefRemapper& r) {
    r(checkBall);
    r(newBall);
    r(boxCatapult);
    r(boxSecond);
    r(boxFirst);
    r(TopBorder);
    r(Balls);
    r(FireEffect);
    for (auto& s : starsObject) r(s);
    r(perfect);
    r(arrows);
    r(newBall2);
    r(ElectricLiana);
}

void mainscript::awake() {
    ShotHooks::countLevel();
    ShotHooks::ensureProfile(gameObject());
    currentLevel = PlayerPrefs::getInt(StoreKeys::OpenLevel, 1);
    // The level's statics (stage, StopControl, ElectricBoost, score) were put back by the
    // scene's start (GameStatics::resetForLevel).
    animTable.clear();
    if (GameObject* music = scene().findRequired(ObjectNames::Music))
        if (auto* src = music->getComponent<AudioSource>())
            src->volume = static_cast<float>(PlayerPrefs::getInt(StoreKeys::Music, 0));
    SoundSink::setVolume(static_cast<float>(PlayerPrefs::getInt(StoreKeys::Sound, 0)));
    if (GameObject* c = scene().findRequired(ObjectNames::Creator)) creatorBall_ = c->getComponent<creatorBall>();
    ShowArrows();
    CheckColors();
}

void mainscript::start() {
    Instance = gameObject().getRef<mainscript>();
    if (PlayerPrefs::getInt(StoreKeys::noSound, 0) == 1) noSound = true;
    PlayState::set(GameState::BlockedGame);
    scored.clear();
    if (spawnTimers) {
        startBonusLiana();
        startBonusScore();
        startButterfly();
    }
}

void mainscript::update() {
    // The field controller's own sounds follow the sound switch (the bank's volume).
    if (auto* src = gameObject().getComponent<AudioSource>()) {
        src->volume = noSound ? 0.0f : 0.5f * SoundSink::volume();
    }
    GameState st = PlayState::get();
    if (GameObject* cb = checkBall.get(); cb && (st == GameState::Playing || st == GameState::WaitForTarget2)) {
        if (auto* b = cb->getComponent<ball>()) b->checkNearestColor();
        LevelData::setLimitAmount(LevelData::LimitAmount() - 1);
        checkBall.reset();
        destroyAloneBall();
        if (!arcadeMode) {
            int threshold = (stage >= 3 && stage <= 8) ? 2 : 1;
            if (bounceCounter >= threshold) {
                bounceCounter = 0;
                dropDownTime = Time::time() + 0.5f;
            } else if (!destringAloneBall && !dropingDown) {
                destringAloneBall = true;
            }
        }
    }
    if (arcadeMode && Time::time() > ArcadedropDownTime && PlayState::get() == GameState::Playing) {
        bounceCounter = 0;
        ArcadedropDownTime = Time::time() + 10;
        dropDownTime = Time::time() + 0.2f;
        dropDown();
    }
    if (Time::time() > dropDownTime && dropDownTime != 0) {
        dropDownTime = 0;
        getBallsForMesh();
    }
    st = PlayState::get();
    if ((LevelData::mode == ModeGame::Vertical && TargetCounter >= LevelData::targetsToWin && st == GameState::Playing) ||
        (LevelData::mode == ModeGame::Rounded && TargetCounter >= 1 && st == GameState::WaitForTarget2) ||
        animalsRescued(st)) {
        PlayState::set(GameState::Win);
    } else if (LevelData::LimitAmount() <= 0 && st == GameState::Playing && !turnResolving()) {
        PlayState::set(GameState::GameOver);
    }
    // A level that could not be built has no thresholds to earn stars against.
    if (!creatorBall::buildError.empty()) return;
    ShotHooks::showProgress(LevelData::star3 > 0 ? static_cast<float>(score) / static_cast<float>(LevelData::star3) : 1.0f);
    updateStars();
}

// ---- colours on the field ----

GameObject* mainscript::createFirstBall(Vector3 vector3) {
    if (!creatorBall_) return nullptr;
    return creatorBall_->createBall(vector3, BallColor::random, true, 1);
}

void mainscript::GetColorsInGame() {
    colorsDict.clear();
    GameObject* holder = Balls.get();
    if (!holder) return;
    int key = 0;
    bool seen[8] = {};
    for (Transform* ch : holder->transform().children()) {
        const std::string& tag = ch->gameObject().tag();
        // Only balls that match by colour give colours; of those, tags that name no colour
        // (a rainbow ball still unlit, a falling or boost "Ball") are passed over.
        if (!BallKinds::info(tag).matches) continue;
        auto c = ballColorFromName(tag);
        if (!c || static_cast<int>(*c) > static_cast<int>(BallColor::random)) continue;
        if (*c == BallColor::random || seen[static_cast<int>(*c)]) continue;
        // A rainbow ball wears the last shot's colour but keeps no colour on the field (its name
        // is read only for a colour not yet seen: this scan runs every frame).
        if (ch->gameObject().name().find("Rainbow") != std::string::npos) continue;
        seen[static_cast<int>(*c)] = true;
        colorsDict[key++] = *c;
        if (key == 5) break;  // every colour is there: no later ball can add one
    }
}

// Recolours the catapult ball only when its mainColor is no longer in colorsDict, so the player is
// not left with a colour the field has lost. An empty dictionary leaves the ball as it is, since
// there is nothing to choose from.
void mainscript::SetColorsForNewBall() {
    GameObject* box = boxCatapult.get();
    Grid* g = box ? box->getComponent<Grid>() : nullptr;
    GameObject* b = g ? g->Busy() : nullptr;
    if (!b || colorsDict.empty()) return;
    auto* cs = b->getComponent<ColorBallScript>();
    if (!cs) return;
    // A boost ball carries the tag "Ball" and keeps its look.
    if (b->compareTag("Ball")) return;
    for (auto& [k, v] : colorsDict)
        if (v == cs->mainColor) return;
    int k = Random::range(0, static_cast<int>(colorsDict.size()) - 1);
    cs->SetColor(colorsDict[k]);
}

// Each pass recolours first and scans afterwards, so it works with the colours of the latest
// earlier scan, its own or that of destroyAloneBall. The scan before the loop gives the first pass
// something to use.
Routine mainscript::CheckColors() {
    GetColorsInGame();
    for (;;) {
        co_await endOfFrame();
        SetColorsForNewBall();
        GetColorsInGame();
    }
}

Routine mainscript::ShowArrows() {
    // A hint for a player who hesitates, not a nag while they shoot: the idle time counts
    // only in play and starts again with every shot.
    double idleSince = Time::timeD();
    GameObject* lastShot = nullptr;
    for (;;) {
        co_await nextFrame();
        const GameState st = PlayState::get();
        const bool inPlay = st == GameState::Playing || st == GameState::WaitForTarget2;
        // The launch gate holds each shot from its release.
        GameObject* shot = newBall2.get();
        if (!inPlay || (shot && shot != lastShot)) idleSince = Time::timeD();
        lastShot = shot;
        GameObject* a = arrows.get();
        if (!a) continue;
        const bool show = Time::timeD() - idleSince >= kHintIdle;
        if (a->activeSelf() != show) a->setActive(show);
    }
}

void mainscript::dropDown() {
    dropingDown = true;
    for (GameObject* o : scene().objectsOnLayer(layerIndex(Layer::Ball)))
        if (auto* b = o->getComponent<bouncer>()) b->dropDown();
    if (creatorBall_) creatorBall_->createRow(0);
}

void mainscript::dropUp() {
    if (dropingDown) return;
    if (creatorBall_) creatorBall_->AddMesh();
    dropingDown = true;
    if (GameObject* m = scene().findRequired(ObjectNames::MeshesHolder))
        Tweener::moveTo(m, m->transform().position() + Vector3{0, 0.5f, 0}, 0.3f, EaseType::linear,
                        [self = gameObject().getRef<mainscript>()] {
                            if (auto* s = self.get()) s->OnMoveFinished();
                        });
}

void mainscript::CheckFreeChicken() {
    if (LevelData::mode == ModeGame::Rounded && PlayState::get() == GameState::Playing) CheckFreeChickenCor();
}

namespace {
/// Counts a routine as running for as long as its frame lives (it may end at any co_return
/// or be dropped with its object).
struct RunningCount {
    // Held as a Ref because the routine's frame may outlive the component; the destructor then
    // leaves the counter alone.
    Ref<mainscript> owner;
    int mainscript::*counter;
    RunningCount(mainscript& m, int mainscript::*c) : owner(m.gameObject().getRef<mainscript>()), counter(c) {
        ++(m.*counter);
    }
    ~RunningCount() {
        if (mainscript* m = owner.get()) --(m->*counter);
    }
    // A copy would lower the counter a second time for a single raise.
    RunningCount(const RunningCount&) = delete;
    RunningCount& operator=(const RunningCount&) = delete;
};
}  // namespace

Routine mainscript::CheckFreeChickenCor() {
    // The centre may be freed by this turn: the level is not lost before the check has looked.
    RunningCount pending(*this, &mainscript::centreChecksPending);
    // Several checks can be pending at once; one that ends after the level was won or lost
    // must not put the game back into play.
    auto stillPlaying = [] {
        GameState st = PlayState::get();
        return st == GameState::Playing || st == GameState::WaitForTarget2;
    };
    co_await endOfFrame();
    if (!stillPlaying()) co_return;
    PlayState::set(GameState::WaitForTarget2);
    co_await wait(3);
    if (!stillPlaying()) co_return;
    bool free = true;
    if (GameObject* holder = scene().findRequired(ObjectNames::BallHolder))
        for (Transform* ch : holder->transform().children()) {
            const std::string& tag = ch->gameObject().tag();
            if (tag == "Ball" || tag == "centerball") continue;
            auto* b = ch->gameObject().getComponent<ball>();
            if (!b || !b->Destroyed()) {
                free = false;
                break;
            }
        }
    if (!free || LevelData::mode != ModeGame::Rounded) {
        GetColorsInGame();
        PlayState::set(GameState::Playing);
        co_return;
    }
    PlayState::set(GameState::WaitForTarget2);
    GameObject* cb = scene().findWithTag("centerball");
    if (!cb) {
        // The flower has already left the field (a light ball's row took it along): it is
        // free all the same, and the level must not wait in this state for good.
        if (auto* ms = Instance.get()) ms->TargetCounter += 1;
        co_return;
    }
    Ref<GameObject> flower = cb->ref();
    if (auto* sr = cb->getComponent<SpriteRenderer>()) sr->setSortingLayerName("UI layer");
    if (auto* ms = Instance.get()) ms->TargetCounter += 1;
    AnimationCurve cx, cy;
    ball::counterFlight(cb->transform().position(), cx, cy);
    double t0 = Time::timeD();
    // Leave the field so the flight is not turned by the wheel.
    cb->transform().setParent(nullptr, true);
    for (;;) {
        float t = static_cast<float>(Time::timeD() - t0);
        GameObject* f = flower.get();
        if (!f) co_return;
        if (t >= 0.6f) {
            scene().destroy(f);
            co_return;
        }
        f->transform().setPosition({cx.evaluate(t), cy.evaluate(t), 0});
        f->transform().rotateZ(-10);
        co_await endOfFrame();
    }
}

void mainscript::CheckBallsBorderCross() {
    GameObject* holder = Balls.get();
    if (!holder) return;
    // Collected first, because popping a ball may change the child list that a direct loop would
    // be walking. A Ref that has become empty by its turn is skipped.
    std::vector<Ref<GameObject>> kids;
    for (Transform* ch : holder->transform().children()) kids.push_back(ch->gameObject().ref());
    bool popped = false;
    for (auto& k : kids)
        if (GameObject* o = k.get())
            if (auto* b = o->getComponent<ball>(); b && !b->Destroyed()) {
                b->CheckBallCrossedBorder();
                popped = popped || b->Destroyed();
            }
    // The border may have popped the last balls around the centre: look whether it is free.
    if (popped) CheckFreeChicken();
}

Routine mainscript::startBonusLiana() {
    for (;;) {
        co_await wait(Random::range(30, 119));
        if (BonusLiana) scene().instantiate(*BonusLiana);
    }
}

Routine mainscript::startBonusScore() {
    for (;;) {
        co_await wait(Random::range(5, 19));
        if (BonusScore) scene().instantiate(*BonusScore);
    }
}

Routine mainscript::startButterfly() {
    for (;;) {
        co_await wait(Random::range(5, 9));
        revertButterFly = -revertButterFly;
        if (GameObject* c = scene().findRequired(ObjectNames::Creator))
            ShotHooks::releaseButterfly(*c, revertButterFly);
    }
}

// ---- score, combo and stars ----

void mainscript::ComboCount(int v) {
    _ComboCount = v;
    if (v < 1) {
        DestroyBugs();
        if (GameObject* f = FireEffect.get()) f->setActive(false);
        doubleScore = 1;
        return;
    }
    SoundSink::playCombo(v, countOfPreparedToDestroy);
    if (auto* cb = creatorBall::Instance.get()) cb->CreateBug(lastBall, v);
    if (v >= 6) {
        if (GameObject* f = FireEffect.get()) f->setActive(true);
        doubleScore = 2;
    }
}

void mainscript::PopupScore(int value, Vector3 pos, const char* what) {
    // Once the won panel shows, the result is stored and settled: a bug that a ball still
    // bumps into pays nothing the stored score would miss.
    if (ShotHooks::winShown()) return;
    Score(Score() + value);
    scored.push_back({what, value});
    if (!popupScore) return;
    GameObject* p = scene().instantiate(*popupScore, pos, Quaternion::identity());
    std::vector<UIText*> labels;
    p->getComponentsInChildren<UIText>(labels, true);
    if (!labels.empty()) {
        labels.front()->text = Language::number(value);
        if (std::string_view(what) == "pop") stylePopup(*labels.front(), value);
    }
    if (GameObject* cs = scene().findRequired(ObjectNames::CanvasScore)) p->transform().setParent(&cs->transform(), true);
    p->transform().setLocalScale({1, 1, 1});
    if (std::string_view(what) == "pop") ShotHooks::punchPopup(*p, popupTier(value) * 0.15f);
    scene().destroy(p, 1.0f);
}

int mainscript::popupTier(int value) const {
    // The size of the group back from its points.
    int n = 0;
    while (n < 10 && ball::groupPoints(n + 1) <= value)
        ++n;
    int tier = n >= 10 ? 3 : n >= 6 ? 2 : n >= 4 ? 1 : 0;
    // A combo lifts the pop-up a step, a long one two.
    tier += ComboCount() >= 5 ? 2 : ComboCount() >= 2 ? 1 : 0;
    return std::min(tier, 3);
}

void mainscript::stylePopup(UIText& label, int value) const {
    struct Style {
        float size;
        Color fill, outline;
    };
    // White for a plain group, then sun, orange and hot pink as the group and the combo grow.
    static const Style kStyles[] = {
        {40, Color::white(), Color::hex(0x2A1B3D)},
        {48, Color::hex(0xFFF07A), Color::hex(0x6A3A00)},
        {56, Color::hex(0xFFB23A), Color::hex(0x6E2400)},
        {66, Color::hex(0xFF6FA8), Color::hex(0x5A0A3A)},
    };
    const Style& st = kStyles[popupTier(value)];
    label.fontSize = st.size;
    label.color = st.fill;
    label.outline = st.outline;
    label.outlineWidth = st.size >= 56 ? 4 : 3;
    if (auto* rect = label.gameObject().getComponent<UIRect>()) rect->size = {st.size * 5, st.size * 1.5f};
}

void mainscript::DestroyBugs() {
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<GameObject*> resting;
        if (GameObject* spiders = scene().findRequired(ObjectNames::Spiders))
            for (Transform* slot : spiders->transform().children())
                if (slot->childCount() > 0)
                    if (GameObject& b = slot->child(0)->gameObject(); FieldHooks::bugColour(b)) resting.push_back(&b);
        if (resting.empty()) continue;
        ShotHooks::moveBugOut(*resting[static_cast<size_t>(Random::range(0, static_cast<int>(resting.size()) - 1))]);
    }
}

// The tests run in rising order and stars never goes down here. With thresholds 100, 200 and 300,
// a score of 250 takes stars from 0 through 1 to 2 in one call and switches on the first two star
// objects.
void mainscript::updateStars() {
    int s = score;
    if (s >= LevelData::star1 && stars <= 0) stars = 1;
    if (s >= LevelData::star2 && stars < 2) stars = 2;
    if (s >= LevelData::star3 && stars < 3) stars = 3;
    int thresholds[3] = {LevelData::star1, LevelData::star2, LevelData::star3};
    for (int i = 0; i < 3; ++i)
        if (s >= thresholds[i])
            if (GameObject* o = starsObject[static_cast<size_t>(i)].get(); o && !o->activeSelf()) o->setActive(true);
}

// ---- removal of cut-off balls ----

void mainscript::connectNearBallsGlobal() { fieldScan.connectNearBalls(scene(), fieldRoot()); }

Transform* mainscript::fieldRoot() const {
    GameObject* holder = Balls.get();
    return holder ? FieldScan::groupRootOf(&holder->transform()) : nullptr;
}

bool mainscript::findInArray(const BallList& b, const GameObject* destObj) { return ball::findInArray(b, destObj); }

Routine mainscript::destroyAloneBall() {
    RunningCount running(*this, &mainscript::turnsResolving);
    // The ball of this step's turn: when a later shot is already in flight, this step must not
    // end that shot's turn (it would let the out-of-moves test fire before the shot lands).
    const Ref<GameObject> turnBall = newBall;
    if (auto* inst = Instance.get()) inst->newBall2.reset();
    co_await wait(std::max(0.6, countOfPreparedToDestroy / 50.0));
    int dropped = 0;
    Vector3 dropSum;
    connectNearBallsGlobal();
    destringAloneBall = true;
    arraycounter = 0;
    auto snap = scene().snapshot();
    controlArray.clear();
    controlSet.clear();
    for (auto& r : snap) {
        GameObject* o = r.get();
        if (!o || o->markedForDestroy() || o->layer() != layerIndex(Layer::Ball) || controlSet.count(o)) continue;
        auto* b = o->getComponent<ball>();
        if (!b || b->countNEarBalls < 1 || b->countNEarBalls > 6) continue;
        co_await endOfFrame();
        o = r.get();
        if (!o || o->layer() != layerIndex(Layer::Ball)) continue;
        BallList list;
        if (!b->checkNearestBall(list) && !list.empty()) {
            // What this step drops, counted here: another removal step may run meanwhile.
            for (auto& f : list)
                if (GameObject* g = f.get())
                    if (auto* fb = g->getComponent<ball>(); fb && !fb->Destroyed()) {
                        ++dropped;
                        dropSum = dropSum + g->transform().position();
                    }
            destroy(list);
        }
    }
    if (dropped >= kBigDrop) bigDrop(dropSum / static_cast<float>(dropped), dropped);
    destringAloneBall = false;
    getBallsForMesh();
    dropingDown = false;
    if (LevelData::mode == ModeGame::Vertical || LevelData::mode == ModeGame::Animals) {
        if (auto* cb = creatorBall::Instance.get()) cb->MoveLevelDown();
    } else {
        CheckBallsBorderCross();
    }
    co_await wait(0);
    GetColorsInGame();
    if (auto* inst = Instance.get(); inst && inst->newBall.get() == turnBall.get()) inst->newBall.reset();
    SetColorsForNewBall();
}

Routine mainscript::getBallsForMesh() {
    fieldScan.ballsForCells(scene(), fieldRoot());
    co_await wait(0.2);
}

void mainscript::destroy(GameObject* obj) {
    if (!obj) return;
    if (obj->name().rfind("ball", 0) == 0) obj->setLayer(layerIndex(Layer::Default));
    bounceCounter = 0;
    if (auto* b = obj->getComponent<ball>()) {
        b->Destroyed(true);
        b->growUp();
    }
}

void mainscript::destroy(const BallList& b) {
    bounceCounter = 0;
    int dropped = 0;
    for (auto& r : b) {
        GameObject* o = r.get();
        if (!o) continue;
        if (o->name().rfind("ball", 0) == 0) o->setLayer(layerIndex(Layer::Default));
        if (auto* bl = o->getComponent<ball>(); bl && !bl->Destroyed()) {
            bl->StartFall();
            ++dropped;
        }
    }
    SoundSink::playFall(dropped);
    CheckFreeChicken();
}

void mainscript::bigDrop(Vector3 at, int balls) {
    Log::debug("big drop of " + std::to_string(balls) + " balls");
    ShotHooks::shakeCamera(0.35f, 0.12f);
    if (GameObject* fx = Templates::get("Particles/BigDrop")) {
        GameObject* e = scene().instantiate(*fx, {at.x, at.y, at.z - 20}, Quaternion::identity());
        scene().destroy(e, 1.5f);
    }
    // A bell with sparkles over the falls' patter.
    SoundSink::play(SoundSink::Cue::scoringStar);
}

// The children are gathered before the first pop, since popping may alter the holder's list. The
// centre ball is left out and handled by CheckFreeChicken.
void mainscript::destroyAllballs() {
    GameObject* holder = Balls.get();
    if (!holder) return;
    std::vector<Ref<GameObject>> kids;
    for (Transform* ch : holder->transform().children())
        if (!ch->gameObject().compareTag("centerball")) kids.push_back(ch->gameObject().ref());
    for (auto& k : kids) destroy(k.get());
    CheckFreeChicken();
}

// ---- specials ----

void mainscript::ChangeBoost() {
    Grid* gc = boxCatapult ? boxCatapult->getComponent<Grid>() : nullptr;
    Grid* gs = boxSecond ? boxSecond->getComponent<Grid>() : nullptr;
    if (!gc || !gs || !gc->Busy() || !gs->Busy()) return;
    SoundSink::play(SoundSink::Cue::swish);
    Grid::waitForAnim = true;
    GameObject* a = gc->Busy();
    GameObject* b = gs->Busy();
    if (auto* ab = a->getComponent<ball>()) ab->newBall = false;
    Ref<GameObject> bref = b->ref();
    Tweener::moveTo(b, boxCatapult->transform().position(), 0.3f, EaseType::linear, [bref] {
        if (GameObject* o = bref.get())
            if (auto* bo = o->getComponent<bouncer>()) bo->newBall();
    });
    Tweener::moveTo(a, boxSecond->transform().position(), 0.3f, EaseType::linear);
    gs->busy = a->ref();
    gc->busy = b->ref();
}

void mainscript::SwitchLianaBoost() {
    if (ElectricBoost) {
        ElectricBoost = false;
        if (GameObject* l = ElectricLiana.get()) l->setActive(false);
    } else {
        ElectricBoost = true;
        if (GameObject* l = ElectricLiana.get()) l->setActive(true);
    }
}

bool mainscript::animalsRescued(GameState st) const {
    // Won once every animal the level placed has been freed.
    return LevelData::mode == ModeGame::Animals && TotalTargets > 0 && TargetCounter >= TotalTargets &&
           st == GameState::Playing;
}

GameObject* mainscript::catapultBall() const {
    Grid* gc = boxCatapult ? boxCatapult->getComponent<Grid>() : nullptr;
    return gc ? gc->Busy() : nullptr;
}

// A turn is open while a shot is under way, a landed ball waits for update, a cut-off scan runs,
// or a centre check is pending. Losing any one of these tests could end the game before the last
// shot has had its effect.
bool mainscript::turnResolving() const {
    return newBall.get() || checkBall.get() || turnsResolving > 0 || centreChecksPending > 0;
}

int mainscript::shotsUnspent() const {
    int n = checkBall.get() ? 1 : 0;
    if (GameObject* shot = newBall.get(); shot && shot != checkBall.get())
        if (auto* bl = shot->getComponent<ball>(); bl && bl->newBall && bl->launched) ++n;
    return n;
}

float mainscript::movesForShots() const { return LevelData::LimitAmount() - static_cast<float>(shotsUnspent()); }

std::string mainscript::launchRefusal(const ball* shot) const {
    if (!shot) return "no ball in the catapult";
    if (!shot->newBall) return "the ball is still moving into the catapult";
    if (shot->launched || shot->setTarget) return "the ball in the catapult was already launched";
    if (newBall2.get()) return "the previous shot is still in flight";
    if (gameOver || StopControl) return "launching is blocked";
    if (movesForShots() <= 0) return "no moves are left for another shot";
    GameState st = PlayState::get();
    if (st != GameState::Playing && st != GameState::WaitForTarget2)
        return std::string("the game is in ") + toString(st);
    return {};
}

std::string mainscript::launchRefusal() const {
    GameObject* b = catapultBall();
    return launchRefusal(b ? b->getComponent<ball>() : nullptr);
}

bool mainscript::canLaunch() const { return launchRefusal().empty(); }

}  // namespace bs
