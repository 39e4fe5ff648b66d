#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/creatorBall.h"
#include "flow/GamePlay.h"
#include "flow/InitScript.h"
#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIButton.h"
#include "shot/mainscript.h"

namespace bs {

namespace {

struct FieldBall {
    Vector2 pos;
    std::string tag;
    bool target;
};

constexpr float kContact = 0.5f;      // centre distance at which a shot touches a field ball
constexpr float kWallInner = 3.87f;   // inner faces of the side walls
constexpr float kShotRadius = 0.25f;
constexpr float kLaunchLine = -2.5f;
constexpr float kFireWall = 3.6f;     // the fire ball is turned back by code here
constexpr float kLightReach = 0.8f;   // a shot this close to a light ball sets it off
constexpr float kBlastReach = 1.2f;   // the rainbow blast reaches balls whose shapes it overlaps

bool shown(const std::string& panel) {
    for (auto& p : UI::shownPanels())
        if (p == panel) return true;
    return false;
}

/// Animals, fillers and the centre ball: no colour, rainbow or fire pops them.
bool immune(const std::string& tag) {
    return tag == "centerball" || tag.find("animal") != std::string::npos || tag.find("empty") != std::string::npos;
}

/// A rainbow field ball takes the shot's colour, so it matches any.
bool matches(const std::string& tag, const std::string& colour) { return tag == colour || tag == "rainbow"; }

/// The shot's path: straight, at most one bounce off a side wall, until it touches a ball or
/// the top. Returns false when it would need a second bounce or leaves the field. `hit` is the
/// ball touched, -1 for the top.
bool trace(Vector2 from, Vector2 dir, const std::vector<FieldBall>& field, float topY, Vector2& stop, int& hit) {
    Vector2 p = from;
    int bounces = 0;
    const float step = 0.04f;
    for (int i = 0; i < 800; ++i) {
        p += dir * step;
        if (p.x < -kWallInner + kShotRadius || p.x > kWallInner - kShotRadius) {
            if (++bounces > 1) return false;
            dir.x = -dir.x;
            p.x = std::clamp(p.x, -kWallInner + kShotRadius, kWallInner - kShotRadius);
        }
        if (p.y >= topY - 0.4f) {
            stop = p;
            hit = -1;
            return true;
        }
        for (size_t k = 0; k < field.size(); ++k)
            if ((field[k].pos - p).sqrMagnitude() < kContact * kContact) {
                stop = p;
                hit = static_cast<int>(k);
                return true;
            }
        if (p.y > 12 || p.y < -8) return false;
    }
    return false;
}

/// The fire ball's path: through the field, turned back at the walls, popping the first nine
/// balls it touches (animals, fillers and the centre ball do not count) and stopping at the
/// tenth or at the top; a black hole swallows it (`hole`). Returns false when it would leave
/// the field without stopping.
bool traceFire(Vector2 from, Vector2 dir, const std::vector<FieldBall>& field, float topY, Vector2& stop,
               std::vector<char>& popped, int& hole) {
    Vector2 p = from;
    std::vector<char> touched(field.size(), 0);
    int used = 0;
    for (int i = 0; i < 1200; ++i) {
        p += dir * 0.04f;
        if ((p.x <= -kFireWall && dir.x < 0) || (p.x >= kFireWall && dir.x > 0)) dir.x = -dir.x;
        if (p.y >= topY - 0.4f) {
            stop = p;
            return true;
        }
        for (size_t k = 0; k < field.size(); ++k) {
            if (touched[k]) continue;
            Vector2 d = field[k].pos - p;
            if (std::fabs(d.x) >= kContact || std::fabs(d.y) >= kContact) continue;
            touched[k] = 1;
            if (field[k].tag == "black_hole") {
                hole = static_cast<int>(k);  // swallowed
                stop = p;
                return true;
            }
            if (immune(field[k].tag)) continue;
            if (++used == 10) {
                stop = p;
                return true;
            }
            popped[k] = 1;
        }
        if (p.y >= 5 || p.y <= -10) return false;
    }
    return false;
}

/// What a shot does to the field: the balls it removes at once (popped, or a light's row set
/// falling) and the balls left without hold afterwards.
struct Outcome {
    int popped = 0;   ///< balls popped
    int cutOff = 0;   ///< balls that fall: cut off, or in a light's row
    int targets = 0;  ///< level targets among them (popped ones; falling ones in the Animals mode)
};

Outcome outcome(const std::vector<FieldBall>& field, std::vector<char> removed, bool rounded, float topY) {
    Outcome o;
    const bool animals = LevelData::mode == ModeGame::Animals;
    // Every light that goes off drops its row.
    std::vector<char> dropped(field.size(), 0);
    for (size_t i = 0; i < field.size(); ++i)
        if (removed[i] && field[i].tag == "light")
            for (size_t k = 0; k < field.size(); ++k)
                if (!removed[k] && std::fabs(field[k].pos.y - field[i].pos.y) < 0.2f) dropped[k] = 1;
    for (size_t i = 0; i < field.size(); ++i) {
        if (removed[i]) {
            ++o.popped;
            if (field[i].target) ++o.targets;
        }
        if (dropped[i]) {
            ++o.cutOff;
            if (animals && field[i].target) ++o.targets;
        }
    }
    if (o.popped == 0 && o.cutOff == 0) return o;
    // Balls left hanging once those have gone.
    std::vector<char> held(field.size(), 0);
    std::vector<int> stack;
    for (size_t i = 0; i < field.size(); ++i) {
        if (removed[i] || dropped[i]) continue;
        bool anchor = rounded ? field[i].tag == "centerball" : topY - field[i].pos.y <= 0.5f;
        if (anchor) {
            held[i] = 1;
            stack.push_back(static_cast<int>(i));
        }
    }
    while (!stack.empty()) {
        size_t a = static_cast<size_t>(stack.back());
        stack.pop_back();
        for (size_t i = 0; i < field.size(); ++i)
            if (!held[i] && !removed[i] && !dropped[i] && (field[i].pos - field[a].pos).magnitude() <= 0.9f) {
                held[i] = 1;
                stack.push_back(static_cast<int>(i));
            }
    }
    for (size_t i = 0; i < field.size(); ++i)
        if (!removed[i] && !dropped[i] && !held[i]) {
            ++o.cutOff;
            if (animals && field[i].target) ++o.targets;
        }
    return o;
}

/// The boost the ball carries, as its look and flag tell.
enum class Load { none, rainbow, fire };

Load loadOf(GameObject& shot) {
    auto* b = shot.getComponent<ball>();
    if (!b) return Load::none;
    if (b->fireBall) return Load::fire;
    auto* sr = shot.getComponent<SpriteRenderer>();
    if (sr && !b->boosts.empty() && sr->sprite == b->boosts[0]) return Load::rainbow;
    return Load::none;
}

}  // namespace

AutoPlayer::Plan AutoPlayer::plan() {
    mainscript* ms = mainscript::Instance.get();
    GameObject* shot = ms ? ms->catapultBall() : nullptr;
    return shot ? plan(loadOf(*shot) == Load::fire      ? BoostType::FireBallBoost
                       : loadOf(*shot) == Load::rainbow ? BoostType::ColorBallBoost
                                                        : BoostType::FiveBallsBoost)
                : Plan{};
}

AutoPlayer::Plan AutoPlayer::plan(BoostType load) {
    Plan best;
    mainscript* ms = mainscript::Instance.get();
    creatorBall* cb = creatorBall::Instance.get();
    if (!ms || !cb) return best;
    GameObject* shot = ms->catapultBall();
    if (!shot) return best;
    const std::string colour = shot->tag();
    Vector2 from = shot->transform().position().xy();

    std::vector<FieldBall> field;
    if (GameObject* holder = ms->Balls.get())
        for (Transform* ch : holder->transform().children()) {
            GameObject& o = ch->gameObject();
            if (o.layer() != 9) continue;
            auto* b = o.getComponent<ball>();
            // A rainbow ball matches every shot, whatever colour the last one lent it.
            bool wild = o.name().find("Rainbow") != std::string::npos;
            field.push_back({ch->position().xy(), wild ? "rainbow" : o.tag(), b && b->isTarget});
        }
    bool rounded = LevelData::mode == ModeGame::Rounded;
    float topY = ms->TopBorder ? ms->TopBorder->transform().position().y : 6.1f;
    if (rounded) topY = 100;  // the round field has no top to stop at

    struct Cell {
        Vector2 pos;
        bool free;
    };
    std::vector<Cell> cells;
    for (auto& r : cb->squares)
        if (GameObject* c = r.get())
            if (auto* g = c->getComponent<Grid>()) cells.push_back({c->transform().position().xy(), g->Busy() == nullptr});

    Vector2 centre;
    if (GameObject* f = Scene::current().findWithTag("centerball")) centre = f->transform().position().xy();

    for (int k = 0; k <= 120; ++k) {
        float deg = 36.0f + 108.0f * static_cast<float>(k) / 120.0f;
        Vector2 dir{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
        Vector2 stop;
        std::vector<char> removed(field.size(), 0);
        int hit = -1;
        if (load == BoostType::FireBallBoost) {
            if (!traceFire(from, dir, field, topY, stop, removed, hit)) continue;
        } else if (!trace(from, dir, field, topY, stop, hit)) {
            continue;
        }
        // A black hole swallows an ordinary shot or a rainbow ball.
        bool lost = hit >= 0 && field[static_cast<size_t>(hit)].tag == "black_hole";
        // The cell search: the highest free cell near the stop point, widening as needed.
        const Cell* chosen = nullptr;
        for (float r = 0.45f; r < 2.0f && !chosen; r += 0.2f)
            for (auto& c : cells)
                if (c.free && (c.pos - stop).magnitude() < r && (!chosen || c.pos.y > chosen->pos.y)) chosen = &c;
        if (!chosen) continue;
        Vector2 cell = chosen->pos;

        int sameColour = 0;
        if (load == BoostType::ColorBallBoost && !lost) {
            for (size_t i = 0; i < field.size(); ++i)
                if (!immune(field[i].tag) && (field[i].pos - stop).magnitude() <= kBlastReach) removed[i] = 1;
        } else if (load == BoostType::FiveBallsBoost && !lost) {
            // Group of the shot's colour through chains of touching balls.
            std::vector<int> group;
            std::vector<char> inGroup(field.size(), 0);
            for (size_t i = 0; i < field.size(); ++i)
                if (matches(field[i].tag, colour) && (field[i].pos - cell).magnitude() <= 0.9f) {
                    inGroup[i] = 1;
                    group.push_back(static_cast<int>(i));
                }
            sameColour = static_cast<int>(group.size());
            for (size_t g = 0; g < group.size(); ++g)
                for (size_t i = 0; i < field.size(); ++i)
                    if (!inGroup[i] && matches(field[i].tag, colour) &&
                        (field[i].pos - field[static_cast<size_t>(group[g])].pos).magnitude() <= 1.0f) {
                        inGroup[i] = 1;
                        group.push_back(static_cast<int>(i));
                    }
            if (group.size() + 1 >= 3) removed = inGroup;
            // A light next to where the shot lands goes off.
            for (size_t i = 0; i < field.size(); ++i)
                if (field[i].tag == "light" && (field[i].pos - cell).magnitude() <= kLightReach) removed[i] = 1;
        }
        Outcome o = outcome(field, removed, rounded, topY);
        // Targets: the top row in the hanging field, the flower in the round one.
        float height = rounded ? -(cell - centre).magnitude() : cell.y;
        auto better = [&](const Plan& p) {
            if (lost != p.lost) return !lost;
            if (o.targets != p.targets) return o.targets > p.targets;
            if (o.popped != p.popped) return o.popped > p.popped;
            if (o.cutOff != p.cutOff) return o.cutOff > p.cutOff;
            if (sameColour != p.sameColour) return sameColour > p.sameColour;
            return height > p.height + 1e-4f;
        };
        if (!best.valid || better(best)) {
            float len = std::max(6.0f, (kLaunchLine + 0.6f - from.y) / std::max(dir.y, 0.05f));
            best = {true, from + dir * len, stop, cell, o.popped, o.cutOff, sameColour, height, o.targets, lost};
        }
    }
    return best;
}

namespace {
int& shotCount() {
    static int n = 0;
    return n;
}
}  // namespace

void AutoPlayer::shootAtRandom(uint64_t seed) {
    m_random = true;
    m_rng.seed(seed);
}

int AutoPlayer::shotsThisRun() { return shotCount(); }

void AutoPlayer::keepMovesUp() {
    // A few moves stay in hand, so the lose test never fires and the win sequence stays short.
    constexpr float kMovesKept = 5;
    if (GamePlay::GameStatus() == GameState::Playing && LevelData::LimitAmount() < kMovesKept)
        LevelData::setLimitAmount(kMovesKept);
}

bool AutoPlayer::spendBoosts() {
    InitScript* is = InitScript::Instance.get();
    mainscript* ms = mainscript::Instance.get();
    GameObject* shot = ms ? ms->catapultBall() : nullptr;
    if (!is || !shot || GamePlay::GameStatus() != GameState::Playing) return false;
    auto has = [&](BoostType t) { return is->boostCount(t) > 0; };
    // Five more moves before the last one is spent.
    if (LevelData::LimitAmount() <= 1 && has(BoostType::FiveBallsBoost)) {
        is->SpendBoost(BoostType::FiveBallsBoost);
        return true;
    }
    if (loadOf(*shot) != Load::none) return false;
    // A boost only where the plain shot would do nothing, and only when it clears enough.
    Plan plain = plan(BoostType::FiveBallsBoost);
    if (plain.valid && (plain.targets > 0 || plain.popped > 0 || plain.cutOff > 0)) return false;
    auto worth = [](const Plan& p) { return p.valid && !p.lost ? p.targets * 10 + p.popped + p.cutOff : 0; };
    int rainbow = has(BoostType::ColorBallBoost) ? worth(plan(BoostType::ColorBallBoost)) : 0;
    int fire = has(BoostType::FireBallBoost) ? worth(plan(BoostType::FireBallBoost)) : 0;
    if (fire >= 6 && fire >= rainbow) {
        is->SpendBoost(BoostType::FireBallBoost);
        return true;
    }
    if (rainbow >= 4) {
        is->SpendBoost(BoostType::ColorBallBoost);
        return true;
    }
    return false;
}

void AutoPlayer::tick() {
    GameState st = GamePlay::GameStatus();
    if (!GamePlay::Instance.get()) return;
    if (st == GameState::PreTutorial && shown("PreTutorial")) {
        UIButton::clickPath("PreTutorial/Play");
        return;
    }
    // Out of moves it declines the continue, so that an automatic game always ends.
    if (shown("MenuPreGameOver")) {
        UIButton::clickPath("MenuPreGameOver/Image/GiveUp");
        return;
    }
    mainscript* ms = mainscript::Instance.get();
    Camera* cam = Camera::main();
    if (!ms || !cam) return;
    if (m_phase == Phase::Released) {
        Input::pushPointer(false, cam->worldToScreenPoint({m_aim.x, m_aim.y, 0}));
        m_phase = Phase::Idle;
        m_wait = 3;
        ++m_shots;
        ++shotCount();
        return;
    }
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    if (!ms->canLaunch()) return;
    if (m_useBoosts && spendBoosts()) {
        m_wait = 2;  // let the boost settle on the ball before aiming it
        return;
    }
    Plan p;
    if (m_random) {
        // Any direction a player could aim in, as far up as the aiming line allows.
        std::uniform_real_distribution<float> angle(36.0f, 144.0f);
        const float deg = angle(m_rng);
        p.valid = true;
        p.aim = ms->catapultBall()->transform().position().xy() + Vector2{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)} * 6;
    } else {
        p = plan();
    }
    if (!p.valid) p.aim = ms->catapultBall()->transform().position().xy() + Vector2{0.3f, 6};
    m_aim = p.aim;
    Vector2 screen = cam->worldToScreenPoint({m_aim.x, m_aim.y, 0});
    Input::movePointer(screen);
    Input::pushPointer(true, screen);
    m_phase = Phase::Released;
}

}  // namespace bs
