/*
 * Fills the `FieldHooks` function pointers with lambdas that reach the shot's components, so the
 * field can use balls and the controller without including their headers. The ball hooks look up a
 * component on the object passed in, and most controller hooks read `mainscript::Instance`. Both
 * lookups happen at each call, not at install, so the hooks can be set before a scene exists and
 * follow whichever controller is current. When the component or controller is absent, a hook does
 * nothing or returns a neutral answer.
 */
#include "shot/ShotHookup.h"

#include "field/FieldHooks.h"
#include "platform/core/GameObject.h"
#include "shot/ColorBallScript.h"
#include "shot/ball.h"
#include "shot/bouncer.h"
#include "shot/mainscript.h"

namespace bs {

void ShotHookup::install() {
    // The field's cells, scans and builder reach the balls through these.
    FieldHooks::takeCell = [](GameObject& o, GameObject& cell) {
        auto* b = o.getComponent<ball>();
        if (!b || b->NotSorting)
            return false;
        // The reference is replaced only when the cell differs; either way the answer is true.
        if (b->mesh.get() != &cell)
            b->mesh = cell.ref();
        return true;
    };
    FieldHooks::leftCatapult = [](const GameObject& o) {
        auto* b = o.getComponent<ball>();
        // `StopBall` clears `setTarget` but leaves `launched` true, so a shot that has snapped
        // into a cell still counts.
        return b && (b->setTarget || b->launched);
    };
    // The pointer leads into the ball itself, so it must not outlive the ball.
    FieldHooks::nearMark = [](GameObject& o) -> FieldScan::Mark* {
        auto* b = o.getComponent<ball>();
        return b ? &b->nearMark : nullptr;
    };
    FieldHooks::connectNearBalls = [](GameObject& o) {
        if (auto* b = o.getComponent<ball>())
            b->connectNearBalls();
    };
    // A disabled `ball` is what a flying shot can hit: `ball::contact` ignores balls that are
    // still enabled.
    FieldHooks::holdBall = [](GameObject& o) {
        auto* b = o.getComponent<ball>();
        if (b)
            b->setEnabled(false);
        return b != nullptr;
    };
    FieldHooks::makeTarget = [](GameObject& o) {
        auto* b = o.getComponent<ball>();
        if (b)
            b->makeTarget();
        return b != nullptr;
    };
    // True from the moment of popping, while the object itself lives on for `explode` to finish.
    FieldHooks::ballGone = [](const GameObject& o) {
        auto* b = o.getComponent<ball>();
        return b && b->Destroyed();
    };

    // The catapult's cells move their balls, and the cell scan gives them their row offset.
    FieldHooks::bounceTo = [](GameObject& o, Vector3 to, bool intoCatapult) {
        auto* b = o.getComponent<bouncer>();
        if (!b)
            return;
        if (intoCatapult)
            b->bounceToCatapult(to);
        else
            b->bounceTo(to);
    };
    // `pullToMesh` copies the same offset from the cell when a shot snaps in.
    FieldHooks::setRowOffset = [](GameObject& o, float offset) {
        if (auto* b = o.getComponent<bouncer>())
            b->offset = offset;
    };

    // The builder paints the balls it makes.
    FieldHooks::paintBall = [](GameObject& o, BallColor c) {
        if (auto* cs = o.getComponent<ColorBallScript>())
            cs->SetColor(c);
    };
    FieldHooks::paintBallSprite = [](GameObject& o, int sprite) {
        if (auto* cs = o.getComponent<ColorBallScript>())
            cs->SetColor(sprite);
    };

    // The field's builder, cells and turning field ask the field controller through these.
    FieldHooks::currentLevel = []() -> std::optional<int> {
        if (mainscript* m = mainscript::Instance.get())
            return m->currentLevel;
        return std::nullopt;
    };
    FieldHooks::setCurrentLevel = [](int level) {
        if (mainscript* m = mainscript::Instance.get())
            m->currentLevel = level;
    };
    FieldHooks::createFirstBall = [](Vector3 at) -> GameObject* {
        mainscript* m = mainscript::Instance.get();
        return m ? m->createFirstBall(at) : nullptr;
    };
    FieldHooks::connectNearBallsGlobal = [] {
        if (mainscript* m = mainscript::Instance.get())
            m->connectNearBallsGlobal();
    };
    // The map is static, so this one needs no controller.
    FieldHooks::fieldColours = []() -> const std::map<int, BallColor>& { return mainscript::colorsDict; };
    FieldHooks::recountColours = [] {
        if (mainscript* m = mainscript::Instance.get())
            m->GetColorsInGame();
    };
    FieldHooks::topBorder = []() -> GameObject* {
        mainscript* m = mainscript::Instance.get();
        return m ? m->TopBorder.get() : nullptr;
    };
    // Without a controller or catapult box the answer is the origin, which a caller can't tell
    // from a real position there.
    FieldHooks::catapultPosition = [] {
        mainscript* m = mainscript::Instance.get();
        GameObject* box = m ? m->boxCatapult.get() : nullptr;
        return box ? box->transform().position() : Vector3{};
    };
    // `FlyToTarget` counts up only while below this total: with 3 set, a fourth target leaves the
    // counter at 3.
    FieldHooks::setTotalTargets = [](int n) {
        if (mainscript* m = mainscript::Instance.get())
            m->TotalTargets = n;
    };
}

}  // namespace bs
