#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/creatorBall.h"
#include "flow/GamePlay.h"
#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/core/Scene.h"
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

bool shown(const std::string& panel) {
    for (auto& p : UI::shownPanels())
        if (p == panel) return true;
    return false;
}

/// The shot's path: straight, at most one bounce off a side wall, until it touches a ball or
/// the top. Returns false when it would need a second bounce or leaves the field.
bool trace(Vector2 from, Vector2 dir, const std::vector<FieldBall>& field, float topY, Vector2& stop) {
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
            return true;
        }
        for (auto& b : field)
            if ((b.pos - p).sqrMagnitude() < kContact * kContact) {
                stop = p;
                return true;
            }
        if (p.y > 12 || p.y < -8) return false;
    }
    return false;
}

}  // namespace

AutoPlayer::Plan AutoPlayer::plan() {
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
            field.push_back({ch->position().xy(), o.tag(), b && b->isTarget});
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
        if (!trace(from, dir, field, topY, stop)) continue;
        // The cell search: the highest free cell near the stop point, widening as needed.
        const Cell* chosen = nullptr;
        for (float r = 0.45f; r < 2.0f && !chosen; r += 0.2f)
            for (auto& c : cells)
                if (c.free && (c.pos - stop).magnitude() < r && (!chosen || c.pos.y > chosen->pos.y)) chosen = &c;
        if (!chosen) continue;
        Vector2 cell = chosen->pos;

        // Group of the shot's colour through chains of touching balls.
        std::vector<int> group;
        std::vector<char> inGroup(field.size(), 0);
        for (size_t i = 0; i < field.size(); ++i)
            if (field[i].tag == colour && (field[i].pos - cell).magnitude() <= 0.9f) {
                inGroup[i] = 1;
                group.push_back(static_cast<int>(i));
            }
        int sameColour = static_cast<int>(group.size());
        for (size_t g = 0; g < group.size(); ++g)
            for (size_t i = 0; i < field.size(); ++i)
                if (!inGroup[i] && field[i].tag == colour &&
                    (field[i].pos - field[static_cast<size_t>(group[g])].pos).magnitude() <= 1.0f) {
                    inGroup[i] = 1;
                    group.push_back(static_cast<int>(i));
                }
        int popped = group.size() + 1 >= 3 ? static_cast<int>(group.size()) : 0;
        int targets = 0;
        if (popped > 0)
            for (int g : group) targets += field[static_cast<size_t>(g)].target;

        // Balls left hanging once the group has gone.
        int cutOff = 0;
        if (popped > 0) {
            std::vector<char> held(field.size(), 0);
            std::vector<int> stack;
            for (size_t i = 0; i < field.size(); ++i) {
                if (inGroup[i]) continue;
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
                    if (!held[i] && !inGroup[i] && (field[i].pos - field[a].pos).magnitude() <= 0.9f) {
                        held[i] = 1;
                        stack.push_back(static_cast<int>(i));
                    }
            }
            for (size_t i = 0; i < field.size(); ++i)
                if (!inGroup[i] && !held[i]) ++cutOff;
        }
        // Targets: the top row in the hanging field, the flower in the round one.
        float height = rounded ? -(cell - centre).magnitude() : cell.y;
        auto better = [&](const Plan& p) {
            if (targets != p.targets) return targets > p.targets;
            if (popped != p.popped) return popped > p.popped;
            if (cutOff != p.cutOff) return cutOff > p.cutOff;
            if (sameColour != p.sameColour) return sameColour > p.sameColour;
            return height > p.height + 1e-4f;
        };
        if (!best.valid || better(best)) {
            float len = std::max(6.0f, (kLaunchLine + 0.6f - from.y) / std::max(dir.y, 0.05f));
            best = {true, from + dir * len, stop, cell, popped, cutOff, sameColour, height, targets};
        }
    }
    return best;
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
        return;
    }
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    if (!ms->canLaunch()) return;
    Plan p = plan();
    if (!p.valid) p.aim = ms->catapultBall()->transform().position().xy() + Vector2{0.3f, 6};
    m_aim = p.aim;
    Vector2 screen = cam->worldToScreenPoint({m_aim.x, m_aim.y, 0});
    Input::movePointer(screen);
    Input::pushPointer(true, screen);
    m_phase = Phase::Released;
}

}  // namespace bs
