/*
 * Cells remember the ball they hold in `busy`, which the field re-scan, collisions and the
 * catapult cycle all write. start() derives the cell's role from its object's name, and that role
 * decides what runs later: field cells stop updating and take balls from contacts, while box cells
 * refill and release theirs in update(). `waitForAnim` is shared by all cells and holds that cycle
 * still.
 */
#include "field/Grid.h"

#include <cmath>

#include "field/FieldHooks.h"
#include "field/LevelData.h"
#include "field/PlayState.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace bs {

// Holds for y above -10: y = -2 gives floor(12.5) = 12, y = -6 gives 25.
int Grid::sortingOrderFor(float y) {
    // Lower balls draw over higher ones.
    return static_cast<int>(std::floor((1.0f / (y + 10.0f)) * 100.0f));
}

void Grid::Busy(GameObject* value) {
    if (value) {
        // The result decides only whether the drawing order is written; `busy` below changes
        // either way.
        if (FieldHooks::takeCell(*value, gameObject())) {
            if (auto* sr = value->getComponent<SpriteRenderer>()) {
                sr->sortingOrder = sortingOrderFor(transform().position().y);
                // For y above -9 the formula stays under 100, so this ball draws over those
                // ordered by it.
                if (value->compareTag("centerball")) sr->sortingOrder = 100;
            }
        }
    }
    // The re-scan gives most cells the ball they already hold.
    if (busy.get() != value) busy = value ? value->ref() : Ref<GameObject>();
}

void Grid::start() {
    const std::string& n = gameObject().name();
    m_kind = n == "boxCatapult" ? Kind::Catapult : n == "boxSecond" ? Kind::Second : n == "boxFirst" ? Kind::First : Kind::Field;
    // Only the catapult's cells have a cycle to run every frame.
    if (m_kind == Kind::Field) setUpdating(false);
}

void Grid::update() {
    if (m_kind != Kind::Field) catapultCycle();
}

void Grid::catapultCycle() {
    if (!busy.get() && !waitForAnim) {
        if (m_kind == Kind::Catapult) {
            GameObject* sec = boxSecond.get();
            Grid* g = sec ? sec->getComponent<Grid>() : nullptr;
            // The second box keeps its reference too, and makes a new ball only after its own
            // distance check has released this one.
            if (GameObject* b = g ? g->busy.get() : nullptr) {
                FieldHooks::bounceTo(*b, transform().position(), true);
                busy = b->ref();
            }
        } else if (m_kind == Kind::Second) {
            GameState st = PlayState::get();
            if ((st == GameState::Playing || st == GameState::Win || st == GameState::WaitForTarget2) &&
                LevelData::LimitAmount() > 0) {
                if (GameObject* nb = FieldHooks::createFirstBall(transform().position())) busy = nb->ref();
            }
        }
    }
    // Read again, so a ball taken just above goes through the release check in the same frame.
    GameObject* b = busy.get();
    if (!b || waitForAnim) return;
    switch (m_kind) {
        case Kind::Catapult:
            // `launched` as well: a shot stopped in its first physics step has cleared
            // `setTarget` before this frame looks, and would keep the catapult shut for good.
            if (FieldHooks::leftCatapult(*b)) busy.reset();
            break;
        case Kind::First:
            if (Vector3::distance(b->transform().position(), transform().position()) > 2.0f) busy.reset();
            break;
        case Kind::Second:
            if (Vector3::distance(b->transform().position(), transform().position()) > 0.9f) busy.reset();
            break;
        default: break;
    }
}

void Grid::capture(GameObject& other) {
    if (other.name().find("ball") != std::string::npos && !busy.get()) busy = other.ref();
}

void Grid::onCollisionStay2D(const Collision2D& c) {
    if (m_kind == Kind::Field && c.gameObject) capture(*c.gameObject);
}

void Grid::remapRefs(RefRemapper& r) {
    r(busy);
    r(boxFirst);
    r(boxSecond);
    // ballsForCells can hand these out again without a new query, so they are remapped like
    // `busy`.
    for (auto& h : scanHits) r(h);
}

void Grid::BounceFrom(GameObject* box) {
    Grid* g = box ? box->getComponent<Grid>() : nullptr;
    if (!g) return;
    GameObject* b = g->Busy();
    GameObject* mine = busy.get();
    // A swap needs a ball on both sides. Only this cell's ball is bounced here; the other just
    // changes cell.
    if (b && mine) {
        FieldHooks::bounceTo(*mine, box->transform().position(), false);
        g->busy = mine->ref();
        busy = b->ref();
    }
}

void Grid::setColorTag(GameObject* ballObj) {
    if (!ballObj) return;
    const std::string& n = ballObj->name();
    if (n.find("Orange") != std::string::npos || n.find("Red") != std::string::npos ||
        n.find("Yellow") != std::string::npos)
        ballObj->setTag("Fixed");
}

void Grid::destroy() {
    // The re-scan finds cells by this tag. The cell itself stays; only its ball is destroyed.
    gameObject().setTag("Mesh");
    if (GameObject* b = busy.get()) Scene::current().destroy(b);
    busy.reset();
}

}  // namespace bs
