/*
 * Turns the commands of an input script into input for the game, a little at a time between
 * frames. Each tick hands the current command to step, whose answer says whether a frame must
 * pass, the next command may run at once, or the script has failed. Commands that last several
 * frames keep their place in m_phase and their starting time in m_started; next clears both as it
 * moves on. World points go through the main camera to become screen points, and a failure leaves
 * its text in m_error, which ends the script.
 */
#include "app/ScriptRunner.h"

#include "app/Recorder.h"
#include "content/GameHooks.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bs {

namespace {
// Without a main camera the script's numbers are taken as screen points already.
Vector2 toScreen(float x, float y) {
    Camera* cam = Camera::main();
    return cam ? cam->worldToScreenPoint({x, y, 0}) : Vector2{x, y};
}
std::optional<Key> keyFromName(const std::string& n) {
    if (n == "W") return Key::W;
    if (n == "L") return Key::L;
    if (n == "D") return Key::D;
    if (n == "M") return Key::M;
    if (n == "Escape") return Key::Escape;
    if (n == "Up") return Key::Up;
    if (n == "Down") return Key::Down;
    if (n == "PageUp") return Key::PageUp;
    if (n == "PageDown") return Key::PageDown;
    if (n == "Home") return Key::Home;
    if (n == "End") return Key::End;
    if (n == "E") return Key::E;
    return std::nullopt;
}
std::string where(const ScriptCommand& c) { return "script line " + std::to_string(c.line) + ": "; }
// Frames a scripted drag moves over, between its press and its release.
constexpr int kDragFrames = 12;
}  // namespace

// The phase and the start time belong to one command, so they are cleared with each move; -1 makes
// tick take a new start time.
void ScriptRunner::next() {
    ++m_index;
    m_phase = 0;
    m_started = -1;
}

bool ScriptRunner::tick() {
    // Commands that take no frame run back to back; the others return to let a frame pass.
    while (!finished() && m_error.empty()) {
        // Set once, when the command is first looked at, so waits and time limits run from there
        // and not from the start of the script.
        if (m_started < 0) m_started = Time::unscaledTimeD();
        switch (step(cur())) {
            case Step::Frame:
                return true;
            case Step::Failed:
                return false;
            case Step::Now:
                break;
        }
    }
    return !finished() && m_error.empty();
}

ScriptRunner::Step ScriptRunner::step(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::Kind::Shoot:
            return shoot(c);
        case ScriptCommand::Kind::Press:
        case ScriptCommand::Kind::Release:
            return pressOrRelease(c);
        case ScriptCommand::Kind::Click:
            return click(c);
        case ScriptCommand::Kind::Key:
            return key(c);
        case ScriptCommand::Kind::Drag:
            return drag(c);
        case ScriptCommand::Kind::Wheel:
            Input::pushWheel(c.x);
            next();
            return Step::Frame;
        case ScriptCommand::Kind::Wait:
            // The small allowance ends the wait on the frame where the summed time falls short by
            // rounding alone. A wait of 0 seconds takes no frame.
            if (Time::unscaledTimeD() - m_started + 1e-9 < c.seconds)
                return Step::Frame;
            next();
            return Step::Now;
        case ScriptCommand::Kind::Until:
            return until(c);
        case ScriptCommand::Kind::Type:
            if (auto& type = GameHooks::get().type; !type || !type(c.text))
                return fail(c, "nothing takes the typed text '" + c.text + "' (choose a field first)");
            next();
            return Step::Frame;
        case ScriptCommand::Kind::Dump:
            if (onDump)
                onDump(c.text);
            next();
            return Step::Now;
    }
    return Step::Now;
}

ScriptRunner::Step ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    m_error = where(c) + why;
    return Step::Failed;
}

ScriptRunner::Step ScriptRunner::shoot(const ScriptCommand& c) {
    if (m_phase == 0) {
        // While the game refuses a shot no input is sent, and the phase stays 0, so the same
        // question is asked again next frame for up to 60 s.
        if (auto& canShoot = GameHooks::get().canShoot; canShoot && !canShoot()) {
            if (Time::unscaledTimeD() - m_started > 60.0)
                return fail(c, "no ball could be shot within 60 s");
            return Step::Frame;
        }
        Vector2 p = toScreen(c.x, c.y);
        Input::movePointer(p);
        Input::pushPointer(true, p);
        m_phase = 1;
        return Step::Frame;
    }
    if (m_phase == 1) {
        // The point is worked out again for the release, so a camera that moved since the press is
        // followed.
        Input::pushPointer(false, toScreen(c.x, c.y));
        m_phase = 2;
        return Step::Frame;
    }
    // The next command waits until the game has seen this release: a release that
    // waited for a frame with a physics step let the next shot's press join it.
    if (Input::pointerEdgesPending())
        return Step::Frame;
    next();
    return Step::Frame;
}

ScriptRunner::Step ScriptRunner::pressOrRelease(const ScriptCommand& c) {
    Vector2 p = toScreen(c.x, c.y);
    Input::movePointer(p);
    Input::pushPointer(c.kind == ScriptCommand::Kind::Press, p);
    next();
    return Step::Frame;
}

ScriptRunner::Step ScriptRunner::click(const ScriptCommand& c) {
    auto& hooks = GameHooks::get();
    if (m_phase == 2) {
        // The last frame of a tap on something that is not a button.
        Input::pushPointer(false, m_from);
        next();
        return Step::Frame;
    }
    // The button is tried in phase 0 only; once a tap has begun, the later phases must not press a
    // button of the same name.
    const bool clicked = m_phase == 0 && hooks.click && hooks.click(c.text);
    std::optional<Vector2> tap;
    if (!clicked && hooks.tapPoint)
        tap = hooks.tapPoint(c.text);
    if (tap) {
        // A frame to settle first (a camera that fits the screen as its scene starts),
        // then the press where the thing is.
        if (m_phase == 0) {
            m_phase = 1;
            return Step::Frame;
        }
        m_from = *tap;
        Input::movePointer(m_from);
        Input::pushPointer(true, m_from);
        m_phase = 2;
        return Step::Frame;
    }
    // A button pressed through the hook sends no input event, so the recorder is told of it here
    // by name.
    if (clicked)
        if (Recorder* r = Recorder::current())
            r->button(c.text);
    if (!clicked) {
        // The panel may still be on its way in: give it a moment.
        if (Time::unscaledTimeD() - m_started < 5.0)
            return Step::Frame;
        return fail(c, "nothing to click named '" + c.text + "'");
    }
    next();
    return Step::Frame;
}

ScriptRunner::Step ScriptRunner::key(const ScriptCommand& c) {
    auto k = keyFromName(c.text);
    if (!k)
        return fail(c, "unknown key '" + c.text + "'");
    if (m_phase == 0) {
        Input::pushKey(*k, true);
        m_phase = 1;
        return Step::Frame;
    }
    Input::pushKey(*k, false);
    next();
    return Step::Frame;
}

ScriptRunner::Step ScriptRunner::drag(const ScriptCommand& c) {
    if (m_phase == 0) {
        // Both ends are taken with the camera as it stands: the view moves with the drag.
        m_from = toScreen(c.x, c.y);
        m_to = toScreen(c.x2, c.y2);
        Input::movePointer(m_from);
        Input::pushPointer(true, m_from);
        m_phase = 1;
        return Step::Frame;
    }
    // Phases 1 to 12 move the pointer: phase 6 puts it halfway, phase 12 exactly on the end. Phase
    // 13 releases, so a drag takes 14 frames with its press.
    if (m_phase <= kDragFrames) {
        const float t = static_cast<float>(m_phase) / kDragFrames;
        Input::movePointer(m_from + (m_to - m_from) * t);
        ++m_phase;
        return Step::Frame;
    }
    Input::pushPointer(false, m_to);
    next();
    return Step::Frame;
}

ScriptRunner::Step ScriptRunner::until(const ScriptCommand& c) {
    auto& stateName = GameHooks::get().stateName;
    std::string s = stateName ? stateName() : "";
    // The state is compared before the time limit, so a state reached on the very frame the limit
    // passes still counts.
    if (s == c.text) {
        next();
        return Step::Now;
    }
    if (Time::unscaledTimeD() - m_started > c.seconds)
        return fail(c, "state " + c.text + " not reached within " + std::to_string(c.seconds) + " s (" +
                           (s.empty() ? std::string("no state entered yet") : "state is " + s) + ")");
    return Step::Frame;
}

}  // namespace bs
