#include "shot/ball.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <unordered_set>

#include "field/Grid.h"
#include "field/Layer.h"
#include "field/LevelData.h"
#include "field/LockLevelRounded.h"
#include "field/ObjectNames.h"
#include "field/PlayState.h"
#include "field/SoundSink.h"
#include "field/creatorBall.h"
#include "platform/tween/Animator.h"
#include "platform/render/AnimationCurve.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/input/Input.h"
#include "platform/core/Layers.h"
#include "platform/render/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "shot/ColorBallScript.h"
#include "shot/PressStart.h"
#include "shot/ShotHooks.h"
#include "shot/bouncer.h"
#include "shot/mainscript.h"

namespace bs {

namespace {
Scene& scene() { return Scene::current(); }
mainscript* ms() { return mainscript::Instance.get(); }
bool startsWithBall(const GameObject& o) { return o.name().rfind("ball", 0) == 0; }
bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
/// A shot this far outside the fire-ball rebound lines has passed the side walls.
constexpr float kBeyondWalls = 1.0f;
/// A shot this far above "TopBorder" (more than a row) has passed the top of the field.
constexpr float kAboveTop = 0.6f;
/// Round levels: a shot this far above the rebound line has passed their ceiling.
constexpr float kAboveCeiling = 1.3f;
/// Closer than this to the wobble's hit point a ball counts as sitting on it (a neighbour is
/// at least 0.58 away).
constexpr float kWobbleOnPoint = 0.2f;

/// Sets "shoot" on the animators of the characters and the catapult: the first live object of
/// each name, found in one pass over the scene instead of one pass per name.
void triggerShootAnimations() {
    static constexpr std::string_view kNames[] = {"soc_nho",   "squirrel",   "santa",     "panda",
                                                  "slingshot", "slingshot1", "slingshot2"};
    constexpr size_t kCount = std::size(kNames);
    GameObject* found[kCount] = {};
    size_t left = kCount;
    for (auto& o : scene().objects()) {
        // Skipped before the names are compared, so that a dying or hidden object does not take
        // the place of a live one.
        if (o->markedForDestroy() || !o->activeInHierarchy())
            continue;
        for (size_t i = 0; i < kCount; ++i)
            if (!found[i] && o->name() == kNames[i]) {
                found[i] = o.get();
                --left;
                break;
            }
        // Ends the pass as soon as each name has its object.
        if (left == 0)
            break;
    }
    for (GameObject* o : found)
        if (o)
            if (auto* an = o->getComponent<Animator>())
                an->setTrigger("shoot");
}
}  // namespace

void ball::remapRefs(RefRemapper& r) {
    r(mesh);
    r(Meshes);
    for (auto& x : fireballArray) r(x);
    for (auto& x : nearBalls) r(x);
}

// Passing true hides the ball and switches its box collider off at once, though the object itself
// lives on until explode() removes it. Passing false clears the flag but brings neither the sprite
// nor the collider back.
void ball::Destroyed(bool v) {
    if (v) {
        if (auto* bc = gameObject().getComponent<BoxCollider2D>()) bc->setEnabled(false);
        if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->setEnabled(false);
        hideTargetMark();
    }
    destroyed = v;
}

void ball::hideTargetMark() {
    if (Transform* t = transform().find(creatorBall::kTargetMark)) t->gameObject().setActive(false);
}

void ball::awake() {
    meshPos = {-1000, -1000, -10};
    dropTarget = transform().position();
    if (GameObject* m = scene().findRequired(ObjectNames::BallHolder)) Meshes = m->ref();
    if (auto* m = ms()) {
        bottomBorder = m->bottomBorder;
        topBorder = m->topBorder;
        leftBorder = m->leftBorder;
        rightBorder = m->rightBorder;
        isPaused = m->isPaused;
    }
}

// ---- flight ----

void ball::fixedUpdate() {
    mainscript* m = ms();
    if (m && m->gameOver) return;
    Rigidbody2D* rb = gameObject().getComponent<Rigidbody2D>();
    if (stopedBall) {
        transform().setPosition(meshPos);
        stopedBall = false;
        if (newBall) {
            newBall = false;
            gameObject().setLayer(layerIndex(Layer::Ball));
            if (m) m->checkBall = gameObject().ref();
            setEnabled(false);
        }
    }
    if (Input::pointerDownThisStep()) PressStart::note(Input::pointerPosition());
    if (Input::pointerUpThisStep()) {
        triggerShootAnimations();
        const std::string refusal = m ? m->launchRefusal(this) : std::string("no game");
        // A release the catapult ball cannot follow says why in the debug log.
        if (m && m->catapultBall() == &gameObject() && !refusal.empty())
            Log::debug("shot refused: " + refusal);
        if (refusal.empty()) {
            Camera* cam = Camera::main();
            Vector3 w = cam ? cam->screenToWorldPoint(Input::pointerPosition()) : Vector3{};
            worldPos = {w.x, w.y};
            // A press that began on the interface, the pots or the swap button is theirs, not
            // the shot's, wherever it is let go.
            const bool offField = !PressStart::onField();
            if (worldPos.y <= -2.5f) Log::debug("shot refused: the release point is at or below y = -2.5");
            else if (offField) Log::debug("shot refused: the press began off the field");
            if (worldPos.y > -2.5f && !offField) {
                launched = true;
                // The waiting ball's pulse ends: a flight at one size goes where the guide said.
                if (auto* an = gameObject().getComponent<Animator>()) an->stop();
                SoundSink::play(SoundSink::Cue::swish);
                // The fire ball roars off with its trail of fire.
                if (fireBall) SoundSink::play(SoundSink::Cue::fire);
                if (!fireBall)
                    if (auto* cc = gameObject().getComponent<CircleCollider2D>()) cc->setEnabled(true);
                target = {worldPos.x, worldPos.y, 0};
                setTarget = true;
                stillPos = transform().position();
                stillSince = Time::time();
                launchedAt = Time::time();
                dropTarget = transform().position();
                ShotHooks::boostUsed();
                m->newBall = gameObject().ref();
                m->newBall2 = gameObject().ref();
                // The shot leaves at the lowest regulated speed from its first step; a push
                // alone would leave it crawling until regulation caught up with it. The aiming
                // guide's trial flight (ShotPath::predict) makes this same launch step.
                if (rb) rb->setVelocity(launchVelocity((target - dropTarget).xy()));
            }
        }
    }
    Vector3 pos = transform().position();
    if (!(pos == target)) {
        if (setTarget) {
            if (stopedBall) {
                triggerEnter();
            } else {
                // Regulated also while a field move is pending: skipping it then left the
                // shot after one that popped nothing crawling for half a second.
                if (!isPaused && rb) {
                    rb->setVelocity(regulate(rb->velocity()));
                }
                if (setTarget) triggerEnter();
            }
        }
    } else if (setTarget) {
        triggerEnter();
    }
    pos = transform().position();
    if ((pos.y <= -10 || pos.y >= 5) && fireBall && !destroyed) {
        if (m) m->CheckFreeChicken();
        launched = false;
        setTarget = false;
        DestroySingle(&gameObject());
        if (m) m->checkBall = gameObject().ref();
    }
}

Vector2 ball::launchVelocity(Vector2 toTarget) {
    const float s = toTarget.magnitude();
    if (!(s > 1e-6f) || !std::isfinite(s)) return {0, 15};
    return regulate(toTarget / s * 15);
}

// Holds the speed between 15 and 20 and keeps the direction: (3, 4) has speed 5 and becomes (9,
// 12), while (18, 24) has speed 30 and becomes (12, 16). A ball standing still stays still, since
// the zero test avoids a division by zero.
Vector2 ball::regulate(Vector2 v) {
    float s = v.magnitude();
    if (s > 20)
        v = v / (s / 20);
    else if (s < 15 && s / 15 != 0)
        v = v / (s / 15);
    // A shot climbing too flatly would bounce between the side walls for a long time, so its
    // upward speed is lifted to 1.7. This comes after the scaling and can push the total slightly
    // above 20.
    if (v.y > 0 && v.y < 1.5f) v = {v.x, 1.7f};
    return v;
}

bool ball::hasLeftField(Vector3 p) const {
    // A safety net only for a shot that can attach nowhere any more; a shot that is still
    // inside the walls and below the top (however high a tall field reaches) flies on.
    mainscript* m = ms();
    // Without mainscript there are no walls to measure against, so the shot counts as inside.
    if (!m) return false;
    if (p.x < m->leftBorder - kBeyondWalls || p.x > m->rightBorder + kBeyondWalls) return true;
    if (LevelData::mode == ModeGame::Rounded) return p.y > topBorder + kAboveCeiling;
    GameObject* top = m->TopBorder.get();
    // A level without "TopBorder" is left with the side test alone.
    return top && p.y > top->transform().position().y + kAboveTop;
}

bool ball::flightEnds(Vector3 p, Vector2 v, Vector3 release, bool turnedBack) const {
    // A shot that comes back down past the bottom pops. The release point alone misses the
    // round field's case: a ball turned back by the top that then misses the wheel would
    // fall for ever and hold the launch gate shut.
    const bool goingDown = v.y < 0;
    // Turned back by the round field's top and come down past the launch line, it can meet
    // no ball any more; resting on a bug there it would never reach the bottom.
    const bool pastTheWheel = turnedBack && goingDown && p.y <= -2.5f;
    return (p.y <= bottomBorder && (release.y < 0 || goingDown)) || pastTheWheel || hasLeftField(p);
}

void ball::triggerEnter() {
    Vector3 p = transform().position();
    Rigidbody2D* rb = gameObject().getComponent<Rigidbody2D>();
    // A shot that has come to rest without attaching (wedged against a wall) would hold the
    // launch gate shut for good; after a while at rest it ends like a shot that left the field.
    constexpr float kRestLimit = 2.0f;
    if ((p - stillPos).magnitude() > 0.01f) {
        stillPos = p;
        stillSince = Time::time();
    }
    bool atRest = !stopedBall && Time::time() - stillSince > kRestLimit;
    // A shot that rebounds between the walls almost level, sinking slower than anything can
    // catch it, would fly on for ever; no shot that can attach flies this long.
    constexpr float kFlightLimit = 10.0f;
    bool flownTooLong = !stopedBall && Time::time() - launchedAt > kFlightLimit;
    if (flightEnds(p, rb ? rb->velocity() : Vector2{}, target, touchedTop) || atRest || flownTooLong) {
        explode();
        StopBall(false);
        // The shot attaches nowhere: its turn ends as one that popped nothing, and the move
        // is spent, through the same hand-off as a shot that snapped.
        if (mainscript* m = ms(); m && m->newBall.get() == &gameObject()) m->checkBall = gameObject().ref();
        return;
    }
    if (p.x <= leftBorder && target.x < 0 && !touchedSide && fireBall) {
        touchedSide = true;
        invoke(&ball::CanceltouchedSide, 0.1f);
        Vector2 v = rb ? rb->velocity() : Vector2{};
        Log::debug("trigger (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")");
        target = {-target.x, target.y, 0};
        if (rb) rb->setVelocity({-v.x, v.y});
    }
    if (p.x >= rightBorder && target.x > 0 && !touchedSide && fireBall) {
        touchedSide = true;
        invoke(&ball::CanceltouchedSide, 0.1f);
        Vector2 v = rb ? rb->velocity() : Vector2{};
        target = {-target.x, target.y, 0};
        if (rb) rb->setVelocity({-v.x, v.y});
    }
    if (p.y >= topBorder && target.y > 0 && LevelData::mode == ModeGame::Rounded && !touchedTop) {
        touchedTop = true;
        Vector2 v = rb ? rb->velocity() : Vector2{};
        if (rb) rb->setVelocity({v.x, -v.y});
    }
}

void ball::onTriggerEnter2D(Collider2D& other) { contact(other.gameObject()); }
void ball::onCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject) contact(*c.gameObject);
}

void ball::contact(GameObject& o) {
    const std::string& myName = gameObject().name();
    if (contains(o.name(), "ball") && setTarget && !contains(myName, "bug")) {
        auto* ob = o.getComponent<ball>();
        if (!ob || ob->enabled()) return;
        switch (meet(BallKinds::ofTag(o.tag()), fireBall, PlayState::get() == GameState::Playing)) {
            case Meet::swallowed:
                SoundSink::play(SoundSink::Cue::black_hole);
                DestroySingle(&gameObject());
                // Swallowed, a fire ball too: it stops here so that the turn still ends (a popped
                // fire ball flying on would never hand the turn back).
                StopBall(true, &o);
                return;
            case Meet::attaches:
                StopBall(true, &o);
                return;
            case Meet::passes:
                return;
            case Meet::burns:
                --fireBallLimit;
                if (fireBallLimit >= 1) {
                    DestroySingle(&o);
                } else {
                    StopBall(true, &o);
                    DestroyCor(fireballArray, 1e-12f);
                }
                return;
        }
        return;
    }
    if (o.name().rfind("ball", 0) == 0 && setTarget && myName.rfind("bug", 0) == 0) {
        if (o.tag() == gameObject().tag()) scene().destroy(&o);
        return;
    }
    if (o.name() == "TopBorder" && setTarget) {
        if ((LevelData::mode == ModeGame::Vertical || LevelData::mode == ModeGame::Animals) && !findMesh) {
            StopBall(true, &o);
            if (fireBall) DestroyCor(fireballArray, 1e-12f);
        }
    }
}

ball::Meet ball::meet(BallKind kind, bool fireBall, bool playing) {
    switch (kind) {
        case BallKind::black_hole:
            if (playing)
                return Meet::swallowed;
            break;
        case BallKind::plain:
        case BallKind::centerball:
        case BallKind::light:
        case BallKind::cloud:
        case BallKind::animal:
        case BallKind::empty:
        case BallKind::rainbow:
            break;
    }
    if (!fireBall)
        return Meet::attaches;
    return BallKinds::of(kind).burnable ? Meet::burns : Meet::passes;
}

// Ends the flight. With pulltoMesh the ball goes on to look for a cell; without it the ball is
// left where it is, for a shot that has already begun to burst.
void ball::StopBall(bool pulltoMesh, GameObject* otherBall) {
    launched = true;
    mainscript::lastBall = transform().position();
    // The search in pullToMesh() finds cells by their colliders, so these must be on before it
    // starts. It switches them off again when it is done.
    if (auto* cb = creatorBall::Instance.get()) cb->EnableGridColliders();
    target = {0, 0, 0};
    setTarget = false;
    if (auto* rb = gameObject().getComponent<Rigidbody2D>()) rb->setVelocity({0, 0});
    findMesh = true;
    if (auto* bc = gameObject().getComponent<BoxCollider2D>()) {
        bc->setOffset({0, 0});
        bc->setSize({0.5f, 0.5f});
    }
    // The boost is recognised by its sprite: a ball showing boosts[0] pops its surroundings as
    // soon as it stops.
    if (auto* sr = gameObject().getComponent<SpriteRenderer>(); sr && !boosts.empty() && sr->sprite == boosts[0])
        DestroyAround();
    if (pulltoMesh) pullToMesh(otherBall);
}

Routine ball::pullToMesh(GameObject*) {
    Ref<GameObject> chosen;
    float radius = 0.2f;
    const uint32_t meshMask = layerBit(Layer::Mesh);
    for (;;) {
        if (findMesh) {
            auto handle = [&](float r) {
                for (Collider2D* c : Physics2D::overlapCircleAll(transform().position().xy(), r, meshMask)) {
                    Grid* g = c->gameObject().getComponent<Grid>();
                    if (!g) {
                        DestroySingle(&gameObject());
                        continue;
                    }
                    if (!g->Busy()) {
                        stopedBall = true;
                        findMesh = false;
                        Vector3 cp = c->gameObject().transform().position();
                        if (meshPos.y <= cp.y) {
                            meshPos = cp;
                            chosen = c->gameObject().ref();
                        }
                    }
                }
            };
            handle(0.1f);
            if (findMesh) handle(radius);
            if (GameObject* cell = chosen.get()) {
                if (Grid* g = cell->getComponent<Grid>()) g->Busy(&gameObject());
                if (auto* bo = gameObject().getComponent<bouncer>())
                    if (Grid* g = cell->getComponent<Grid>()) bo->offset = g->offset;
                if (LevelData::mode == ModeGame::Rounded)
                    if (auto* lr = LockLevelRounded::Instance.get()) lr->Rotate(target, transform().position());
            }
            if (GameObject* m = Meshes.get()) transform().setParent(&m->transform(), true);
            if (auto* rb = gameObject().getComponent<Rigidbody2D>()) gameObject().removeComponent(rb);
            co_await nextPhysicsStep();
            dropTarget = transform().position();
            if (findMesh) radius += 0.2f;
            co_await nextPhysicsStep();
        } else {
            if (auto* m = ms()) m->connectNearBallsGlobal();
            if (chosen.get())
                if (auto* m = ms()) {
                    m->animTable.clear();
                    PlayHitAnim(transform().position(), m->animTable);
                }
            if (auto* cb = creatorBall::Instance.get()) cb->OffGridColliders();
            co_await wait(0.5);
            co_return;
        }
    }
}

namespace {
// Membership of the list being walked, for the connection test: the walk can visit hundreds
// of balls. A ball belongs to the walk whose number it carries; a new walk takes a new
// number, so no list is searched or cleared.
struct Visited {
    uint64_t walk = 0;
    int depth = 0;
};
// One set shared by the whole recursive walk. It is static, so two walks must not run at the same
// time.
Visited& visited() {
    static Visited v;
    return v;
}
}  // namespace

bool ball::checkNearestBall(BallList& b) {
    Visited& vis = visited();
    if (vis.depth == 0) {
        ++vis.walk;
        for (auto& r : b)
            if (GameObject* o = r.get())
                if (auto* k = o->getComponent<ball>()) k->walkMark_ = vis.walk;
    }
    ++vis.depth;
    struct Leave {
        Visited& v;
        ~Leave() { --v.depth; }
    } leave{vis};
    mainscript* m = ms();
    if (!m) return false;
    GameObject* top = m->TopBorder.get();
    bool rounded = LevelData::mode == ModeGame::Rounded;
    float y = transform().position().y;
    if ((!rounded && top && top->transform().position().y - y <= 0.5f) ||
        (rounded && gameObject().compareTag("centerball"))) {
        for (auto& r : b)
            if (GameObject* o = r.get(); o && m->controlSet.insert(o).second) m->controlArray.push_back(r);
        b.clear();
        ++vis.walk;
        return true;
    }
    if (m->controlSet.count(&gameObject())) {
        b.clear();
        ++vis.walk;
        return true;
    }
    b.push_back(gameObject().ref());
    walkMark_ = vis.walk;
    Vector3 me = transform().position();
    for (size_t i = 0; i < nearBalls.size(); ++i) {
        GameObject* o = nearBalls[i].get();
        if (!o || o == &gameObject() || o->layer() != layerIndex(Layer::Ball))
            continue;
        float d = Vector3::distance(o->transform().position(), me);
        if (!(d > 0 && d <= 0.9f)) continue;
        auto* nb = o->getComponent<ball>();
        if (!nb || nb->walkMark_ == vis.walk) continue;
        ++m->arraycounter;
        if (nb->checkNearestBall(b)) return true;
    }
    return false;
}

Routine ball::FlyToTarget() {
    mainscript* m = ms();
    // Counted at take-off, not on arrival, and never above the total.
    if (m && m->TargetCounter1() < m->TotalTargets) m->TargetCounter1(m->TargetCounter1() + 1);
    AnimationCurve cx, cy;
    counterFlight(transform().position(), cx, cy);
    double t0 = Time::timeD();
    float last = 0;
    for (;;) {
        // The curves reach the counter at 0.5 seconds. The check uses the time of the previous
        // frame, so the ball is still placed once after 0.6 before it goes.
        if (last >= 0.6f) {
            scene().destroy(&gameObject());
            co_return;
        }
        float t = static_cast<float>(Time::timeD() - t0);
        transform().setPosition({cx.evaluate(t), cy.evaluate(t), 0});
        // Turned once per frame, so the spin depends on the frame rate, unlike the path.
        transform().rotateZ(-10);
        last = t;
        co_await endOfFrame();
    }
}

void ball::counterFlight(Vector3 from, AnimationCurve& x, AnimationCurve& y) {
    // To where the counter really shows on this screen; (2.3, 6) without a display.
    const Vector3 goal = ShotHooks::counterPosition({2.3f, 6.0f, 0});
    x = AnimationCurve::linear(0, from.x, 0.5f, goal.x);
    y = AnimationCurve::linear(0, from.y, 0.5f, goal.y);
    y.addKey(0.2f, from.y - 1);
}

void ball::PushBallAFterWin() {
    if (auto* bc = gameObject().getComponent<BoxCollider2D>()) {
        bc->setOffset({0, 0});
        bc->setSize({0.5f, 0.5f});
    }
    setTarget = true;
    target = {0, 0, 0};
    // StartFall() clears setTarget again when it runs, 0.4 seconds from now.
    invoke(&ball::StartFall, 0.4f);
}

void ball::CheckBallCrossedBorder() {
    for (Collider2D* c : Physics2D::overlapCircleAll(transform().position().xy(), 0.1f,
                                                     layerBit(Layer::RoundBorder) | layerBit(Layer::WaitingBall))) {
        // The shot of the next turn is still on the waiting layer while it flies and looks for
        // its cell; touching the field is what it is meant to do, not a border crossed.
        if (auto* other = c->gameObject().getComponent<ball>(); other && other != this && other->launched) continue;
        DestroySingle(&gameObject());
        return;
    }
}

Routine ball::AllowLaunchBall() {
    co_await wait(2);
    // The launch and the aiming line read the same static flag, so both come back together.
    mainscript::StopControl = false;
}

// ---- removal ----

void ball::connectNearBalls() {
    // Run for every ball after each shot: one list for all of them.
    static std::vector<Collider2D*> hits;
    Physics2D::overlapCircleAll(transform().position().xy(), FieldScan::kNearRadius, layerBit(Layer::Ball), hits);
    nearMark.self = false;
    for (Collider2D* c : hits)
        if (&c->gameObject() == &gameObject())
            nearMark.self = true;
    // Mostly the same list as last time: an entry that holds the same ball is kept as it is.
    size_t n = 0;
    GameObject* last = nullptr;
    for (Collider2D* c : hits) {
        if (n > 7) break;
        GameObject* o = &c->gameObject();
        // One entry per object even when it has several shapes.
        if (n > 0 && last == o) continue;
        if (n < nearBalls.size()) {
            if (nearBalls[n].get() != o) nearBalls[n] = o->ref();
        } else {
            nearBalls.push_back(o->ref());
        }
        last = o;
        ++n;
    }
    nearBalls.resize(n);
    countNEarBalls = static_cast<int>(nearBalls.size());
}

void ball::StartFall() {
    setEnabled(false);
    if (GameObject* cell = mesh.get())
        if (Grid* g = cell->getComponent<Grid>(); g && g->Busy() == &gameObject()) g->Busy(nullptr);
    if (gameObject().markedForDestroy()) return;
    if (isTarget) {
        hideTargetMark();  // the star that takes off replaces it
        if (LevelData::mode == ModeGame::Vertical) {
            if (GameObject* t = Templates::get("Prefabs/TargetStar"))
                scene().instantiate(*t, transform().position(), Quaternion::identity());
        } else if (LevelData::mode == ModeGame::Animals) {
            FlyToTarget();
        }
    }
    setTarget = false;
    transform().setParent(nullptr, true);
    gameObject().setLayer(layerIndex(Layer::FallingBall));
    gameObject().setTag("Ball");
    auto* rb = gameObject().getComponent<Rigidbody2D>();
    if (!rb) rb = gameObject().addComponent<Rigidbody2D>();
    rb->setKinematic(false);
    rb->setGravityScale(1);
    rb->setFreezeRotation(false);
    Vector2 v = rb->velocity();
    rb->setVelocity({v.x + static_cast<float>(Random::range(-2, 1)), v.y});
    if (auto* cc = gameObject().getComponent<CircleCollider2D>()) {
        cc->setEnabled(true);
        cc->setTrigger(false);
        cc->setRadius(0.3f);
    }
    falling = true;
}

// ---- matching and popping ----

BallList& ball::addFrom(const BallList& b, BallList& b2) {
    // Entries already in b2 are skipped, so its order stays and repeats within b are dropped as
    // well.
    for (auto& r : b)
        if (!findInArray(b2, r.get())) b2.push_back(r);
    return b2;
}

bool ball::findInArray(const BallList& b, const GameObject* destObj) {
    for (auto& r : b)
        if (r.get() == destObj) return true;
    return false;
}

GameObject* ball::findInArrayObj(const BallList& b, const GameObject* destObj) {
    for (auto& r : b)
        if (r.get() == destObj) return r.get();
    return nullptr;
}

void ball::checkNearestColor() {
    mainscript* m = ms();
    const std::string& myTag = gameObject().tag();
    for (GameObject* o : scene().objectsOnLayer(layerIndex(Layer::Ball)))
        if (contains(o->name(), "Rainbow")) o->setTag(myTag);
    BallList group{gameObject().ref()};
    Vector3 me = transform().position();
    // A shot that is already popping (swallowed by a black hole, a boost ball that went off)
    // hands the turn back but makes no group.
    if (!destroyed)
        for (GameObject* t : scene().findGameObjectsWithTag(myTag)) {
            float d = Vector3::distance(me, t->transform().position());
            if (d > 0 && d <= 0.9f) {
                group.push_back(t->ref());
                if (auto* bo = t->getComponent<bouncer>()) bo->checkNextNearestColor(group, 0);
            }
        }
    if (m) m->countOfPreparedToDestroy = static_cast<int>(group.size());
    if (group.size() > 2) {
        if (m) m->ComboCount(m->ComboCount() + 1);
        DestroyCor(group, 0.00001f, true);
        if (m) m->CheckFreeChicken();
    } else if (m) {
        ++m->bounceCounter;
        m->ComboCount(0);
    }
    group.clear();
    if (m) m->dropingDown = false;
    if (!destroyed) FindLight(&gameObject());
}

void ball::checkNextNearestColor(BallList& b, int counter) { neighbourStep(gameObject(), b, counter, true); }

void ball::neighbourStep(GameObject& x, BallList& b, int counter, bool viaBouncer) {
    Vector3 me = x.transform().position();
    const std::string& myTag = x.tag();
    for (Collider2D* c : Physics2D::overlapCircleAll(me.xy(), 1.0f, layerBit(Layer::Ball))) {
        GameObject* o = &c->gameObject();
        if (o->tag() != myTag || Vector3::distance(o->transform().position(), me) > 1.0f || findInArray(b, o)) continue;
        b.push_back(o->ref());
        if (viaBouncer) {
            if (auto* bo = o->getComponent<bouncer>()) bo->checkNextNearestColor(b, counter + 1);
        } else if (auto* bl = o->getComponent<ball>()) {
            bl->checkNextNearestColor(b, counter + 1);
        }
    }
}

int ball::groupPoints(int n) { return 10 * n * (n + 1) / 2; }

Routine ball::DestroyCor(BallList b, float speed, bool listEmptiedByCaller) {
    BallList work;
    std::unordered_set<const GameObject*> seen;
    for (auto& r : b)
        if (seen.insert(r.get()).second) work.push_back(r);
    Vector3 myPos = transform().position();
    Ref<GameObject> self = gameObject().ref();
    if (auto* m = ms()) m->bounceCounter = 0;
    int count = 0;
    size_t callerSize = b.size();
    bool firstFrame = true;
    auto sizeNow = [&] { return (firstFrame || !listEmptiedByCaller) ? callerSize : size_t{0}; };
    for (auto& r : work) {
        GameObject* g = r.get();
        if (!g) continue;
        if (startsWithBall(*g))
            g->setLayer(layerIndex(Layer::Default));
        auto* gb = g->getComponent<ball>();
        if (gb) gb->growUp();
        ++count;
        if (sizeNow() > 10 && Random::range(0, 9) >= 6)
            if (auto* m = ms())
                if (GameObject* p = m->perfect.get()) p->setActive(true);
        if (gb) gb->Destroyed(true);
        if (sizeNow() < 10 || count % 20 == 0) {
            co_await wait(speed);
            firstFrame = false;
        }
    }
    if (GameObject* me = self.get()) myPos = me->transform().position();
    if (auto* m = ms())
        m->PopupScore(groupPoints(count), myPos);
}

void ball::destroy(const BallList& b, float speed) { DestroyCor(b, speed); }

void ball::DestroySingle(GameObject* obj, float) {
    if (!obj) return;
    mainscript* m = ms();
    if (m) m->bounceCounter = 0;
    if (startsWithBall(*obj))
        obj->setLayer(layerIndex(Layer::Default));
    auto* ob = obj->getComponent<ball>();
    if (ob) ob->growUp();
    if (BallKinds::ofTag(obj->tag()) == BallKind::light) {
        SoundSink::play(SoundSink::Cue::spark);
        if (ob) ob->DestroyLine();
    }
    if (ob) ob->Destroyed(true);
    if (m) m->PopupScore(10, transform().position());
}

void ball::destroy(GameObject* obj) {
    if (!obj) return;
    if (startsWithBall(*obj))
        obj->setLayer(layerIndex(Layer::Default));
    if (auto* m = ms()) m->bounceCounter = 0;
    auto* ob = obj->getComponent<ball>();
    if (ob) {
        ob->destroyed = true;
        ob->growUp();
    }
    if (auto* m = ms()) m->explode(obj);
}

void ball::destroy() {
    growUpPlaySound();
    destroy(&gameObject());
}

Routine ball::explode() {
    double t0 = Time::timeD(), t1 = t0 + 0.1;
    Vector3 s0 = transform().localScale(), s1 = s0 * 1.2f;
    // Off before the ball grows, so that its larger shape pushes nothing.
    if (auto* cc = gameObject().getComponent<CircleCollider2D>()) cc->setEnabled(false);
    if (auto* bc = gameObject().getComponent<BoxCollider2D>()) bc->setEnabled(false);
    while (!isPaused && Time::timeD() < t1) {
        // Multiplying by 10 maps the 0.1 seconds onto 0 to 1: after 0.05 seconds the scale is
        // halfway, 1.1 times the start.
        transform().setLocalScale(Vector3::lerp(s0, s1, static_cast<float>((Time::timeD() - t0) * 10)));
        co_await endOfFrame();
    }
    Vector3 p = transform().position();
    if (GameObject* fx = Templates::get("Particles/BubbleExplosion")) {
        GameObject* e = scene().instantiate(*fx, {p.x, p.y, p.z - 20}, Quaternion::identity());
        if (auto* cs = gameObject().getComponent<ColorBallScript>())
            if (auto* ps = e->getComponent<ParticleSystem>()) ps->startColor = ColorBallScript::colorOf(cs->mainColor);
        // Hung on the cell, so that the burst moves along with the field.
        if (GameObject* cell = mesh.get()) e->transform().setParent(&cell->transform(), true);
        scene().destroy(e, 1.5f);  // the burst is over by then
    }
    CheckNearCloud();
    if (LevelData::mode == ModeGame::Vertical && isTarget)
        if (GameObject* t = Templates::get("Prefabs/TargetStar")) scene().instantiate(*t, p, Quaternion::identity());
    // The object stays for another second, so refs to it still resolve. Code that looks for live
    // balls has to ask Destroyed() as well.
    scene().destroy(&gameObject(), 1.0f);
}

void ball::growUp() { explode(); }
void ball::growUpDelayed() { explode(); }
// Waits between 1/9 and 1/2 second, so that balls popped together burst at different moments.
void ball::growUpPlaySound() { invoke(&ball::growUpDelayed, 1.0f / static_cast<float>(Random::range(2, 9))); }

void ball::SplashDestroy() {
    if (setTarget)
        if (auto* m = ms()) m->newBall2.reset();
    scene().destroy(&gameObject());
}

void ball::ShowFirework() {
    ++fireworks;
    if (fireworks <= 2)
        SoundSink::play(SoundSink::Cue::hit);
}

void ball::changeNearestColor() {
    GameObject* creator = scene().findRequired(ObjectNames::Creator);
    auto* cb = creator ? creator->getComponent<creatorBall>() : nullptr;
    for (Collider2D* c : Physics2D::overlapCircleAll(transform().position().xy(), 0.5f, layerBit(Layer::Ball))) {
        GameObject* o = &c->gameObject();
        if (cb) cb->createBall(o->transform().position(), BallColor::random, false, 1);
        scene().destroy(o);
    }
}

void ball::PlayHitAnim(Vector3 newBallPos, AnimTable& animTable) {
    auto hits = Physics2D::overlapCircleAll(transform().position().xy(), 0.5f, layerBit(Layer::Ball));
    for (Collider2D* c : hits) {
        GameObject* o = &c->gameObject();
        if (animTable.count(o)) continue;
        if (o != &gameObject() && animTable.size() < 50)
            if (auto* ob = o->getComponent<ball>()) ob->PlayHitAnimCorStart(newBallPos, 0.15f, animTable);
    }
    if (!hits.empty() && !animTable.count(&gameObject()))
        PlayHitAnimCorStart(hits.front()->gameObject().transform().position(), 0, animTable);
}

void ball::PlayHitAnimCorStart(Vector3 newBallPos, float force, AnimTable& animTable) {
    if (animStarted) return;
    // The ball has to be in the table before the next call spreads on, or its neighbours would
    // turn back to it.
    PlayHitAnimCor(newBallPos, force, &animTable);
    PlayHitAnim(newBallPos, animTable);
}

// Pushes the ball away from the hit and lets it return. animTable is used before the first wait
// and not after it, so the table need not outlive the routine.
Routine ball::PlayHitAnimCor(Vector3 P, float force, AnimTable* animTable) {
    animStarted = true;
    (*animTable)[&gameObject()] = gameObject().ref();
    // The centre ball stays put. Its animStarted remains set, so later hits pass it over.
    if (gameObject().compareTag("centerball")) co_return;
    co_await nextPhysicsStep();
    Vector3 pos = transform().position();
    float d = Vector3::distance(pos, P);
    // A ball that sits on the hit point (the shot itself, which a turning round field has
    // carried a little way since) has no direction to go: 1/d would fling it across the field.
    if (d < kWobbleOnPoint) d = 0;
    // Closer balls move further: at distance 0.6 with force 0.15 the sum is about 1.82, a push of
    // 0.18. A distance of zero gives infinity, which the finite test below catches, so that ball
    // stays in place.
    force = force + 1.0f / d;
    Vector3 dir = pos - P;
    Transform* parent = transform().parent();
    if (!parent) {
        animStarted = false;
        co_return;
    }
    float ang = parent->parent() ? parent->parent()->rotation().zAngle() : 0.0f;
    // Into the field's frame: turn by the field's angle about the back axis.
    dir = Quaternion::angleAxis(ang, {0, 0, 1}) * dir;
    dir = dir.normalized();
    // Local coordinates let the wobble ride along while the field moves or turns.
    Vector3 start = transform().localPosition();
    Vector3 goal = start + dir * force / 10.0f;
    float speed = force * 5;
    Ref<GameObject> self = gameObject().ref();
    if (std::isfinite(goal.x) && std::isfinite(goal.y) && std::isfinite(speed)) {
        // Out to the goal, then back from wherever the ball got to.
        for (int leg = 0; leg < 2; ++leg) {
            Vector3 from = leg == 0 ? start : transform().localPosition();
            Vector3 to = leg == 0 ? goal : start;
            double t0 = Time::timeD();
            for (;;) {
                float k = static_cast<float>((Time::timeD() - t0) * speed);
                // Checked after each frame's wait and before the ball is touched, since it may
                // have been removed or begun to fall meanwhile.
                if (!self.get() || falling) co_return;
                transform().setLocalPosition(Vector3::lerp(from, to, k));
                co_await endOfFrame();
                if (k >= 1) break;
            }
        }
    }
    // Sets the exact starting place again, so that repeated wobbles do not add up to a drift.
    transform().setLocalPosition(start);
    animStarted = false;
}

// ---- specials and boosts ----

void ball::SetBoost(BoostType boostType) {
    if (boostType != BoostType::ColorBallBoost && boostType != BoostType::FireBallBoost) return;
    gameObject().setTag("Ball");
    // The sprite list must follow the order of the boost values, shifted by one.
    size_t idx = static_cast<size_t>(static_cast<int>(boostType) - 1);
    auto* sr = gameObject().getComponent<SpriteRenderer>();
    if (sr && idx < boosts.size()) sr->sprite = boosts[idx];
    const char* fxName = boostType == BoostType::FireBallBoost ? "Particles/Fireball" : "Particles/Rainbow";
    if (GameObject* fx = Templates::get(fxName)) {
        GameObject* e = scene().instantiate(*fx, &transform());
        e->transform().setLocalPosition({0, 0, -10});
    }
    if (boostType == BoostType::FireBallBoost) {
        if (sr) sr->sortingOrder = 10;
        // Without this collider the fire ball is not turned by physics at the walls, so
        // triggerEnter() does that by position.
        if (auto* cc = gameObject().getComponent<CircleCollider2D>()) cc->setEnabled(false);
        fireBall = true;
        // Its own entry in the list is what makes it pop when its flight ends.
        fireballArray.push_back(gameObject().ref());
    }
}

void ball::DestroyAround() {
    BallList list{gameObject().ref()};
    for (Collider2D* c : Physics2D::overlapCircleAll(transform().position().xy(), 1.0f, layerBit(Layer::Ball))) {
        GameObject* o = &c->gameObject();
        if (findInArray(list, o) || !BallKinds::info(o->tag()).burnable)
            continue;
        list.push_back(o->ref());
    }
    SoundSink::play(SoundSink::Cue::Boom);
    if (auto* m = ms()) m->ComboCount(m->ComboCount() + 1);
    // The blast's sweep of colour.
    if (GameObject* fx = Templates::get("Particles/RainbowSweep")) {
        Vector3 p = transform().position();
        scene().instantiate(*fx, {p.x, p.y, p.z - 20}, Quaternion::identity());
    }
    DestroyCor(list, 0.001f);
}

void ball::DestroyLine() {
    Vector3 p = transform().position();
    BallList list;
    for (auto& h : Physics2D::linecastAll({p.x - 10, p.y}, {p.x + 10, p.y}, layerBit(Layer::Ball)))
        if (!findInArray(list, &h.collider->gameObject())) list.push_back(h.collider->gameObject().ref());
    if (auto* m = ms()) {
        m->ComboCount(m->ComboCount() + 1);
        m->destroy(list);
        m->destroyAloneBall();
    }
}

void ball::FindLight(GameObject* activatedByBall) {
    auto hits = Physics2D::overlapCircleAll(transform().position().xy(), 0.5f, layerBit(Layer::Ball));
    size_t n = std::min<size_t>(hits.size(), 10);
    for (size_t i = 0; i < n; ++i) {
        GameObject* o = &hits[i]->gameObject();
        if (PlayState::get() != GameState::Playing) continue;
        const BallKind kind = BallKinds::ofTag(o->tag());
        if (kind == BallKind::light) {
            DestroySingle(o);
            DestroySingle(activatedByBall);
        } else if (kind == BallKind::cloud) {
            if (auto* cs = o->getComponent<ColorBallScript>()) cs->ChangeRandomColor();
        }
    }
}

void ball::CheckNearCloud() {
    Vector3 me = transform().position();
    for (Collider2D* c : Physics2D::overlapCircleAll(me.xy(), 1.0f, layerBit(Layer::Ball))) {
        GameObject* o = &c->gameObject();
        if (BallKinds::ofTag(o->tag()) == BallKind::cloud && Vector3::distance(o->transform().position(), me) <= 1.0f)
            if (auto* cs = o->getComponent<ColorBallScript>()) cs->ChangeRandomColor();
    }
}

}  // namespace bs
