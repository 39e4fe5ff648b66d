#include "app/ScriptRunner.h"

#include "app/Recorder.h"
#include "content/GameHooks.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bs {

namespace {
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

void ScriptRunner::next() {
    ++m_index;
    m_phase = 0;
    m_started = -1;
}

bool ScriptRunner::tick() {
    auto& hooks = GameHooks::get();
    // Commands that take no frame run back to back; the others return to let a frame pass.
    while (!finished() && m_error.empty()) {
        const ScriptCommand& c = cur();
        if (m_started < 0) m_started = Time::unscaledTimeD();
        switch (c.kind) {
            case ScriptCommand::Kind::Shoot: {
                if (m_phase == 0) {
                    if (hooks.canShoot && !hooks.canShoot()) {
                        if (Time::unscaledTimeD() - m_started > 60.0) {
                            m_error = where(c) + "no ball could be shot within 60 s";
                            return false;
                        }
                        return true;
                    }
                    Vector2 p = toScreen(c.x, c.y);
                    Input::movePointer(p);
                    Input::pushPointer(true, p);
                    m_phase = 1;
                    return true;
                }
                if (m_phase == 1) {
                    Input::pushPointer(false, toScreen(c.x, c.y));
                    m_phase = 2;
                    return true;
                }
                // The next command waits until the game has seen this release: a release that
                // waited for a frame with a physics step let the next shot's press join it.
                if (Input::pointerEdgesPending()) return true;
                next();
                return true;
            }
            case ScriptCommand::Kind::Press:
            case ScriptCommand::Kind::Release: {
                Vector2 p = toScreen(c.x, c.y);
                Input::movePointer(p);
                Input::pushPointer(c.kind == ScriptCommand::Kind::Press, p);
                next();
                return true;
            }
            case ScriptCommand::Kind::Click: {
                if (m_phase == 2) {
                    // The last frame of a tap on something that is not a button.
                    Input::pushPointer(false, m_from);
                    next();
                    return true;
                }
                const bool clicked = m_phase == 0 && hooks.click && hooks.click(c.text);
                std::optional<Vector2> tap;
                if (!clicked && hooks.tapPoint) tap = hooks.tapPoint(c.text);
                if (tap) {
                    // A frame to settle first (a camera that fits the screen as its scene starts),
                    // then the press where the thing is.
                    if (m_phase == 0) {
                        m_phase = 1;
                        return true;
                    }
                    m_from = *tap;
                    Input::movePointer(m_from);
                    Input::pushPointer(true, m_from);
                    m_phase = 2;
                    return true;
                }
                if (clicked)
                    if (Recorder* r = Recorder::current()) r->button(c.text);
                if (!clicked) {
                    // The panel may still be on its way in: give it a moment.
                    if (Time::unscaledTimeD() - m_started < 5.0) return true;
                    m_error = where(c) + "nothing to click named '" + c.text + "'";
                    return false;
                }
                next();
                return true;
            }
            case ScriptCommand::Kind::Key: {
                auto k = keyFromName(c.text);
                if (!k) {
                    m_error = where(c) + "unknown key '" + c.text + "'";
                    return false;
                }
                if (m_phase == 0) {
                    Input::pushKey(*k, true);
                    m_phase = 1;
                    return true;
                }
                Input::pushKey(*k, false);
                next();
                return true;
            }
            case ScriptCommand::Kind::Drag: {
                if (m_phase == 0) {
                    // Both ends are taken with the camera as it stands: the view moves with the drag.
                    m_from = toScreen(c.x, c.y);
                    m_to = toScreen(c.x2, c.y2);
                    Input::movePointer(m_from);
                    Input::pushPointer(true, m_from);
                    m_phase = 1;
                    return true;
                }
                if (m_phase <= kDragFrames) {
                    const float t = static_cast<float>(m_phase) / kDragFrames;
                    Input::movePointer(m_from + (m_to - m_from) * t);
                    ++m_phase;
                    return true;
                }
                Input::pushPointer(false, m_to);
                next();
                return true;
            }
            case ScriptCommand::Kind::Wheel:
                Input::pushWheel(c.x);
                next();
                return true;
            case ScriptCommand::Kind::Wait:
                if (Time::unscaledTimeD() - m_started + 1e-9 < c.seconds) return true;
                next();
                continue;
            case ScriptCommand::Kind::Until: {
                std::string s = hooks.stateName ? hooks.stateName() : "";
                if (s == c.text) {
                    next();
                    continue;
                }
                if (Time::unscaledTimeD() - m_started > c.seconds) {
                    m_error = where(c) + "state " + c.text + " not reached within " + std::to_string(c.seconds) +
                              " s (" + (s.empty() ? std::string("no state entered yet") : "state is " + s) + ")";
                    return false;
                }
                return true;
            }
            case ScriptCommand::Kind::Type:
                if (!hooks.type || !hooks.type(c.text)) {
                    m_error = where(c) + "nothing takes the typed text '" + c.text + "' (choose a field first)";
                    return false;
                }
                next();
                return true;
            case ScriptCommand::Kind::Dump:
                if (onDump) onDump(c.text);
                next();
                continue;
        }
    }
    return !finished() && m_error.empty();
}

}  // namespace bs
