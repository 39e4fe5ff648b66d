#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "field/Grid.h"
#include "field/LockLevelRounded.h"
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

/// The shot's path: straight lines between the side walls (at most two bounces), until it
/// touches a ball or the top. Returns false when it would need a third bounce or leaves the
/// field. `hit` is the ball touched, -1 for the top. Each straight piece is met with every
/// ball in closed form, so a direction costs a few passes over the field, not a walk.
bool trace(Vector2 from, Vector2 dir, const std::vector<FieldBall>& field, float topY, Vector2& stop, int& hit) {
    constexpr int kMaxBounces = 2;
    const float wall = kWallInner - kShotRadius;
    Vector2 p = from;
    for (int bounce = 0; bounce <= kMaxBounces; ++bounce) {
        if (dir.y <= 0) return false;
        float tWall = 1e9f;
        if (dir.x > 1e-6f) tWall = (wall - p.x) / dir.x;
        if (dir.x < -1e-6f) tWall = (-wall - p.x) / dir.x;
        tWall = std::max(tWall, 0.0f);
        const float tTop = (topY - 0.4f - p.y) / dir.y;
        const float tOut = (12 - p.y) / dir.y;
        float best = std::min({tWall, tTop, tOut});
        int ball = -1;
        for (size_t k = 0; k < field.size(); ++k) {
            const Vector2 d = p - field[k].pos;
            const float b = Vector2::dot(d, dir);
            const float c = d.sqrMagnitude() - kContact * kContact;
            if (c > 0 && b > 0) continue;  // outside and moving away
            const float disc = b * b - c;
            if (disc < 0) continue;
            const float t = c <= 0 ? 0.0f : -b - std::sqrt(disc);
            if (t < best) {
                best = t;
                ball = static_cast<int>(k);
            }
        }
        if (ball >= 0) {
            stop = p + dir * best;
            hit = ball;
            return true;
        }
        if (best == tTop && tTop <= tWall) {
            stop = p + dir * tTop;
            hit = -1;
            return true;
        }
        if (best == tOut) return false;
        p = p + dir * tWall;
        dir.x = -dir.x;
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

Outcome outcome(const std::vector<FieldBall>& field, std::vector<char> removed, bool rounded, float topY,
                std::vector<char>* gone = nullptr) {
    Outcome o;
    if (gone) *gone = removed;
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
            if (gone) (*gone)[i] = 1;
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
            if (gone) (*gone)[i] = 1;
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

namespace {

/// What the planner sees of the field at one moment.
struct World {
    std::vector<FieldBall> field;
    struct Cell {
        Vector2 pos;
        bool free;
    };
    std::vector<Cell> cells;
    Vector2 from;    ///< the catapult
    float topY = 0;  ///< a shot stops at the top here (hanging field)
    bool rounded = false;
    Vector2 centre;  ///< the flower of the round field
    Vector2 pivot;   ///< what the round field turns about
};

World snapshot(mainscript& ms, creatorBall& cb, Vector2 from) {
    World w;
    w.from = from;
    if (GameObject* holder = ms.Balls.get())
        for (Transform* ch : holder->transform().children()) {
            GameObject& o = ch->gameObject();
            if (o.layer() != 9) continue;
            auto* b = o.getComponent<ball>();
            // A rainbow ball matches every shot, whatever colour the last one lent it.
            bool wild = o.name().find("Rainbow") != std::string::npos;
            w.field.push_back({ch->position().xy(), wild ? "rainbow" : o.tag(), b && b->isTarget});
        }
    w.rounded = LevelData::mode == ModeGame::Rounded;
    w.topY = ms.TopBorder ? ms.TopBorder->transform().position().y : 6.1f;
    if (w.rounded) w.topY = 100;  // the round field has no top to stop at
    for (auto& r : cb.squares)
        if (GameObject* c = r.get())
            if (auto* g = c->getComponent<Grid>())
                if (g->Busy() == nullptr) w.cells.push_back({c->transform().position().xy(), true});
    if (GameObject* f = Scene::current().findWithTag("centerball")) w.centre = f->transform().position().xy();
    if (LockLevelRounded* wheel = LockLevelRounded::Instance.get()) w.pivot = wheel->transform().position().xy();
    return w;
}

/// One way to shoot a ball, and what it does.
struct Shot {
    AutoPlayer::Plan plan;
    std::vector<char> gone;  ///< field balls it removes (popped, dropped or cut off)
    float value = 0;
};

/// A single figure for a shot: targets weigh most, then what leaves the field, then groups
/// built for later shots and a high (hanging) or central (round) place.
float valueOf(const AutoPlayer::Plan& p, const World& w) {
    if (p.lost) return -20;
    float v = 25.0f * static_cast<float>(p.targets) + static_cast<float>(p.popped) + 1.5f * static_cast<float>(p.cutOff);
    if (p.popped == 0 && p.cutOff == 0) v += 0.4f * static_cast<float>(std::min(p.sameColour, 2));
    v += w.rounded ? -0.05f * (p.cell - w.centre).magnitude() : 0.05f * p.cell.y;
    return v;
}

/// Every direction of the fan for a ball of `colour` carrying `load`, with its outcome.
std::vector<Shot> shotsFor(const World& w, const std::string& colour, BoostType load) {
    std::vector<Shot> out;
    const auto& field = w.field;
    for (int k = 0; k <= 120; ++k) {
        float deg = 36.0f + 108.0f * static_cast<float>(k) / 120.0f;
        Vector2 dir{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
        Vector2 stop;
        std::vector<char> removed(field.size(), 0);
        int hit = -1;
        if (load == BoostType::FireBallBoost) {
            if (!traceFire(w.from, dir, field, w.topY, stop, removed, hit)) continue;
        } else if (!trace(w.from, dir, field, w.topY, stop, hit)) {
            continue;
        }
        // A black hole swallows an ordinary shot or a rainbow ball.
        bool lost = hit >= 0 && field[static_cast<size_t>(hit)].tag == "black_hole";
        // The cell search: the highest free cell near the stop point, widening as needed.
        // In one pass: the ring of width 0.2 (from 0.45 out) nearest the stop point that has a
        // free cell, and in it the highest cell.
        const World::Cell* chosen = nullptr;
        int chosenRing = 1 << 20;
        for (auto& c : w.cells) {
            if (!c.free) continue;
            const float d2 = (c.pos - stop).sqrMagnitude();
            if (d2 >= 1.95f * 1.95f) continue;
            const float d = std::sqrt(d2);
            const int ring = d < 0.45f ? 0 : static_cast<int>(std::floor((d - 0.45f) / 0.2f)) + 1;
            if (ring < chosenRing || (ring == chosenRing && c.pos.y > chosen->pos.y)) {
                chosen = &c;
                chosenRing = ring;
            }
        }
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
        Shot s;
        Outcome o = outcome(field, removed, w.rounded, w.topY, &s.gone);
        float height = w.rounded ? -(cell - w.centre).magnitude() : cell.y;
        float len = std::max(6.0f, (kLaunchLine + 0.6f - w.from.y) / std::max(dir.y, 0.05f));
        s.plan = {true, w.from + dir * len, stop, cell, o.popped, o.cutOff, sameColour, height, o.targets, lost};
        s.value = valueOf(s.plan, w);
        out.push_back(std::move(s));
    }
    return out;
}

/// The turn a round field makes when a shot lands at `at` (the wheel's own rule), in degrees
/// clockwise.
float turnFor(const World& w, Vector2 at) {
    float a = 0.25f * Vector2::angle(w.from - at, at - w.pivot);
    return w.pivot.x < at.x ? -a : a;
}

/// Turns the field's balls and cells clockwise by `degrees` about the pivot.
void turn(World& w, float degrees) {
    if (std::fabs(degrees) < 1e-3f) return;
    const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    auto rot = [&](Vector2 p) {
        Vector2 d = p - w.pivot;
        return w.pivot + Vector2{d.x * c + d.y * s, -d.x * s + d.y * c};
    };
    for (auto& b : w.field) b.pos = rot(b.pos);
    for (auto& cell : w.cells) cell.pos = rot(cell.pos);
    w.centre = rot(w.centre);
}

/// The field after a shot: what it removes is gone, the ball sits in its cell (unless it
/// popped or was swallowed), and a round field has turned.
World after(const World& w, const Shot& s, const std::string& colour) {
    World n;
    n.from = w.from;
    n.topY = w.topY;
    n.rounded = w.rounded;
    n.centre = w.centre;
    n.pivot = w.pivot;
    for (size_t i = 0; i < w.field.size(); ++i)
        if (!s.gone[i]) n.field.push_back(w.field[i]);
    const bool stays = !s.plan.lost && s.plan.popped == 0;
    if (stays) n.field.push_back({s.plan.cell, colour, false});
    // The cells it freed (where removed balls sat) open; the one it took closes.
    n.cells.reserve(w.cells.size() + w.field.size());
    for (const auto& c : w.cells)
        if (!stays || (c.pos - s.plan.cell).sqrMagnitude() > 0.01f) n.cells.push_back(c);
    for (size_t i = 0; i < w.field.size(); ++i)
        if (s.gone[i]) n.cells.push_back({w.field[i].pos, true});
    if (w.rounded && !s.plan.lost) turn(n, turnFor(w, s.plan.stop));
    return n;
}

/// The best value a ball of `colour` can reach on that field.
float bestValue(const World& w, const std::string& colour) {
    float best = -100;
    for (const Shot& s : shotsFor(w, colour, BoostType::FiveBallsBoost)) best = std::max(best, s.value);
    return best;
}

/// The best shot of `first` followed by the best of `second` on the field it leaves; the
/// second counts a little less (it may be recoloured, the field may have moved).
std::pair<const Shot*, float> bestPair(const World& w, const std::vector<Shot>& shots, const std::string& first,
                                       const std::string& second) {
    constexpr size_t kLookedAhead = 4;
    constexpr float kLater = 0.7f;
    std::vector<const Shot*> order;
    for (const Shot& s : shots) order.push_back(&s);
    // The few best first shots, each once per cell (neighbouring directions often agree).
    std::stable_sort(order.begin(), order.end(), [](const Shot* a, const Shot* b) { return a->value > b->value; });
    std::vector<const Shot*> picked;
    for (const Shot* s : order) {
        bool same = false;
        for (const Shot* p : picked)
            if ((p->plan.cell - s->plan.cell).sqrMagnitude() < 0.01f && p->plan.popped == s->plan.popped) same = true;
        if (!same) picked.push_back(s);
        if (picked.size() == kLookedAhead) break;
    }
    const Shot* best = nullptr;
    float bestTotal = -1e9f;
    for (const Shot* s : picked) {
        float total = s->value + (second.empty() ? 0.0f : kLater * bestValue(after(w, *s, first), second));
        if (total > bestTotal + 1e-4f) {
            bestTotal = total;
            best = s;
        }
    }
    (void)first;
    return {best, bestTotal};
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

AutoPlayer::Plan AutoPlayer::plan(BoostType load) { return plan(load, true); }

AutoPlayer::Plan AutoPlayer::plan(BoostType load, bool maySwap) {
    mainscript* ms = mainscript::Instance.get();
    creatorBall* cb = creatorBall::Instance.get();
    if (!ms || !cb) return {};
    GameObject* shot = ms->catapultBall();
    if (!shot) return {};
    const std::string colour = shot->tag();
    const World w = snapshot(*ms, *cb, shot->transform().position().xy());
    const std::vector<Shot> now = shotsFor(w, colour, load);
    if (now.empty()) return {};
    // A boost is spent on its own merit; a plain ball is planned with the one after it.
    std::string next;
    if (GameObject* box = ms->boxSecond.get())
        if (auto* g = box->getComponent<Grid>())
            if (GameObject* b = g->Busy()) next = b->tag();
    if (load != BoostType::FiveBallsBoost || next.empty()) {
        const Shot* best = &now.front();
        for (const Shot& s : now)
            if (s.value > best->value + 1e-4f) best = &s;
        return best->plan;
    }
    auto [keep, keepTotal] = bestPair(w, now, colour, next);
    if (maySwap && next != colour) {
        // The waiting ball first: worth a swap only when it does clearly better.
        constexpr float kSwapMargin = 0.5f;
        const std::vector<Shot> swapped = shotsFor(w, next, load);
        if (!swapped.empty()) {
            auto [other, otherTotal] = bestPair(w, swapped, next, colour);
            if (other && otherTotal > keepTotal + kSwapMargin) {
                Plan p = other->plan;
                p.swap = true;
                return p;
            }
        }
    }
    return keep ? keep->plan : Plan{};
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
        m_swapped = false;
        m_settle = 0;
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
    // A round field still turning from the last shot: let it settle, so the aim holds.
    if (!m_random && LevelData::mode == ModeGame::Rounded && m_settle < kSettleFrames)
        if (LockLevelRounded* wheel = LockLevelRounded::Instance.get()) {
            float left = wheel->newRot.zAngle() - wheel->transform().localRotation().zAngle();
            left = std::fmod(left + 540.0f, 360.0f) - 180.0f;
            if (std::fabs(left) > 0.5f) {
                ++m_settle;
                return;
            }
        }
    Plan p;
    if (m_random) {
        // Any direction a player could aim in, as far up as the aiming line allows.
        std::uniform_real_distribution<float> angle(36.0f, 144.0f);
        const float deg = angle(m_rng);
        p.valid = true;
        p.aim = ms->catapultBall()->transform().position().xy() + Vector2{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)} * 6;
    } else {
        mainscript* m = mainscript::Instance.get();
        GameObject* shot = m->catapultBall();
        const bool plain = loadOf(*shot) == Load::none;
        const bool maySwap = !m_swapped && GamePlay::GameStatus() == GameState::Playing;
        p = plain ? plan(BoostType::FiveBallsBoost, maySwap) : plan();
        if (p.swap) {
            // The swap button's own action; then wait for the two balls to change places.
            m->ChangeBoost();
            m_swapped = true;
            m_wait = 30;
            return;
        }
    }
    if (!p.valid) p.aim = ms->catapultBall()->transform().position().xy() + Vector2{0.3f, 6};
    m_aim = p.aim;
    Vector2 screen = cam->worldToScreenPoint({m_aim.x, m_aim.y, 0});
    Input::movePointer(screen);
    Input::pushPointer(true, screen);
    m_phase = Phase::Released;
}

}  // namespace bs
