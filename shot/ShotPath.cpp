#include "shot/ShotPath.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "field/BallKinds.h"
#include "field/GameTypes.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/creatorBall.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TrialBody.h"
#include "platform/tween/Animator.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs {

namespace {

/// Size of the ball's box collider in flight: it meets the field before its circle does.
constexpr Vector2 kShotBox{0.5f, 0.5f};
constexpr int kMaxSteps = 600;

/// Where a rebound happened between two steps: where the line of the step before meets the
/// line of the step after.
Vector2 corner(Vector2 p0, Vector2 v0, Vector2 p1, Vector2 v1) {
    const float den = v0.x * v1.y - v0.y * v1.x;
    if (std::fabs(den) < 1e-6f)
        return p0;
    // p0 + v0 a = p1 - v1 b
    const Vector2 d = p1 - p0;
    const float a = (d.x * v1.y - d.y * v1.x) / den;
    return p0 + v0 * a;
}

/// What ends a flight at a step.
enum class Stop { None, Snaps, Pops };

/// What a flying ball meets at `p` after a step, as its contact rules have it: a field ball
/// or the field's top stops it and it searches a cell; a black hole swallows it; a fire ball
/// burns through the balls it meets (`burnt` holds them) and stops at the last it may burn.
Stop stopsAt(Vector2 p, const ball& shot, std::vector<Collider2D*>& hits, std::vector<const GameObject*>& burnt) {
    static const uint32_t mask = Layers::mask({"Ball", "Default"});
    PhysicsWorld* world = PhysicsWorld::of(Scene::current());
    if (!world)
        return Stop::None;
    world->overlapBoxAll(p, kShotBox, mask, hits);
    const bool hanging = LevelData::mode == ModeGame::Vertical || LevelData::mode == ModeGame::Animals;
    for (Collider2D* c : hits) {
        GameObject& o = c->gameObject();
        if (o.name().find("ball") != std::string::npos) {
            auto* ob = o.getComponent<ball>();
            if (!ob || ob->enabled())
                continue;
            // The guide draws a shot of a game in play.
            switch (ball::meet(BallKinds::ofTag(o.tag()), shot.fireBall, true)) {
                case ball::Meet::swallowed:
                    return Stop::Pops;
                case ball::Meet::attaches:
                    return Stop::Snaps;
                case ball::Meet::passes:
                    continue;
                case ball::Meet::burns:
                    break;
            }
            if (std::find(burnt.begin(), burnt.end(), &o) != burnt.end())
                continue;
            burnt.push_back(&o);
            if (static_cast<int>(burnt.size()) >= shot.fireBallLimit)
                return Stop::Pops;
        } else if (o.name() == "TopBorder" && hanging) {
            return shot.fireBall ? Stop::Pops : Stop::Snaps;
        }
    }
    return Stop::None;
}

/// Does a circle at p of radius r touch the cell's box (the physics world's own test of a
/// circle against an unturned box in the field's frame)?
bool touches(const GameObject& cell, const BoxCollider2D& box, Vector2 p, float r) {
    const Vector3 s = cell.transform().lossyScale();
    const Vector2 half{std::fabs(box.size().x * s.x) * 0.5f, std::fabs(box.size().y * s.y) * 0.5f};
    Vector2 d = p - box.worldCenter();
    // Farther than the radius beyond the box's corner, however it is turned: no need to turn.
    if (const float reach = r + half.magnitude() + 1e-3f; d.sqrMagnitude() > reach * reach)
        return false;
    if (const float a = cell.transform().angleZ() * kDeg2Rad; a != 0) {
        const float cs = std::cos(a), sn = std::sin(a);
        d = {cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
    }
    const Vector2 q{std::clamp(d.x, -half.x, half.x), std::clamp(d.y, -half.y, half.y)};
    return (d - q).sqrMagnitude() <= r * r;
}

/// The free cell a ball stopped at `p` snaps into: the highest free cell within 0.1, else
/// within a radius growing by 0.2 from 0.2, as the ball's own search has it (the cells in the
/// order the search finds them, which is the order they were made in). Switched-off cells
/// count: the search switches them all on first.
GameObject* snapCell(Vector2 p, int& index) {
    creatorBall* cb = creatorBall::Instance.get();
    if (!cb)
        return nullptr;
    GameObject* chosen = nullptr;
    float best = -1000;
    bool found = false;
    auto handle = [&](float r) {
        for (size_t i = 0; i < cb->squares.size(); ++i) {
            GameObject* cell = cb->squares[i].get();
            auto* box = cell ? cell->getComponent<BoxCollider2D>() : nullptr;
            Grid* g = cell ? cell->getComponent<Grid>() : nullptr;
            if (!box || !g || g->Busy() || !touches(*cell, *box, p, r))
                continue;
            found = true;
            const float y = cell->transform().position().y;
            if (best <= y) {
                best = y;
                chosen = cell;
                index = static_cast<int>(i);
            }
        }
    };
    // The ball's search looks within 0.1 before each wider radius; nothing changes between
    // its looks, so one look within 0.1 answers them all.
    handle(0.1f);
    for (float radius = 0.2f; radius < 3.0f && !found; radius += 0.2f)
        handle(radius);
    return chosen;
}

}  // namespace

namespace {
/// The world a trial flight of `shotObject` runs in, or null when it cannot fly.
PhysicsWorld* trialWorld(GameObject& shotObject) {
    if (!shotObject.getComponent<ball>() || !shotObject.getComponent<Rigidbody2D>() || !mainscript::Instance.get())
        return nullptr;
    return PhysicsWorld::of(Scene::current());
}
}  // namespace

void ShotPath::syncAsPredict(GameObject& shotObject) {
    if (PhysicsWorld* world = trialWorld(shotObject))
        world->sync();
}

ShotPath::Result ShotPath::predict(GameObject& shotObject, Vector2 release, int maxBounces) {
    Result r;
    PhysicsWorld* world = trialWorld(shotObject);
    if (!world)
        return r;
    auto* shot = shotObject.getComponent<ball>();
    auto* rb = shotObject.getComponent<Rigidbody2D>();
    const float h = Time::fixedDeltaTime();
    // It flies at its own size: the waiting ball's pulse ends at the launch.
    Vector3 scale = shotObject.transform().lossyScale();
    if (auto* an = shotObject.getComponent<Animator>(); an && an->scaleFactor() > 0)
        scale = scale * (1 / an->scaleFactor());
    std::unique_ptr<TrialBody> trial = world->trial(*rb, {scale.x, scale.y});
    Vector2 p = trial->position();
    r.points.push_back(p);
    const Vector2 target = release;
    // The launch step, as the ball makes it: straight off at the regulated speed.
    trial->setVelocity(ball::launchVelocity(target - p));
    bool touchedTop = false;
    std::vector<Collider2D*> hits;
    std::vector<const GameObject*> burnt;
    const bool rounded = LevelData::mode == ModeGame::Rounded;
    auto bounce = [&](Vector2 at) {
        r.points.push_back(at);
        return ++r.bounces > maxBounces;
    };
    for (int step = 0; step < kMaxSteps; ++step) {
        if (step > 0) {
            Vector2 v = ball::regulate(trial->velocity());
            // The ball's own checks before the step: the end of a flight that attaches nowhere,
            // the round field's single rebound from its top.
            if (shot->flightEnds({p.x, p.y, 0}, v, {target.x, target.y, 0}, touchedTop))
                break;
            if (rounded && !touchedTop && p.y >= shot->topBorder && target.y > 0) {
                touchedTop = true;
                v.y = -v.y;
                if (bounce(p))
                    return r;
            }
            trial->setVelocity(v);
        }
        const Vector2 before = p, vBefore = trial->velocity();
        const int rebounds = trial->step(h);
        p = trial->position();
        for (int k = 0; k < rebounds; ++k)
            if (bounce(corner(before, vBefore, p, trial->velocity())))
                return r;
        if (const Stop stop = stopsAt(p, *shot, hits, burnt); stop != Stop::None) {
            r.points.push_back(p);
            int index = -1;
            if (stop == Stop::Snaps)
                if (GameObject* cell = snapCell(p, index)) {
                    r.lands = true;
                    r.cell = cell->transform().position().xy();
                    r.row = index / creatorBall::columns;
                    r.col = index % creatorBall::columns;
                }
            return r;
        }
    }
    r.points.push_back(p);
    return r;
}

}  // namespace bs
