#pragma once
/// Mouse and touch as one primary pointer, and keys. Events are queued by the back end or a
/// script; the frame loop hands each press or release to exactly one physics step and to the
/// frame that runs it (held back while a frame has no step, never doubled).
#include <deque>
#include <functional>

#include "platform/core/Math.h"

namespace bs {

enum class Key { W, L, D, M, Escape, Space, Up, Down, PageUp, PageDown, Home, End, E, Count };

namespace detail {
    struct InputEvent {
    enum class Kind { Pointer, Move, Key, Wheel, Secondary } kind;
    bool down;
    Vector2 pos;
    Key key;
};
struct InputState {
    bool held = false, frameDown = false, frameUp = false, stepDown = false, stepUp = false;
    bool pendingDown = false, pendingUp = false;
    Vector2 pos;
    bool keys[static_cast<int>(Key::Count)] = {};
    bool keysDown[static_cast<int>(Key::Count)] = {};
    float wheel = 0;
    bool secondary = false, secondaryDown = false;
    std::deque<InputEvent> queue;
};
}  // namespace detail


class Input {
public:
    // ---- read by the game ----
    static bool pointerHeld() { return s.held; }
    /// Edges of this frame.
    static bool pointerDown() { return s.frameDown; }
    static bool pointerUp() { return s.frameUp; }
    /// Pointer presses or releases are queued that no physics step has seen yet.
    static bool pointerEdgesPending() {
        for (const auto& e : s.queue)
            if (e.kind == detail::InputEvent::Kind::Pointer) return true;
        return s.pendingDown || s.pendingUp;
    }
    /// Edges of this physics step.
    static bool pointerDownThisStep() { return s.stepDown; }
    static bool pointerUpThisStep() { return s.stepUp; }
    /// Pointer position in game-screen pixels (origin top left).
    static Vector2 pointerPosition() { return s.pos; }
    static bool keyHeld(Key k) { return s.keys[static_cast<int>(k)]; }
    static bool keyDown(Key k) { return s.keysDown[static_cast<int>(k)]; }
    /// Mouse-wheel notches of this frame: positive away from the player (up), negative toward.
    static float wheel() { return s.wheel; }
    /// The secondary button (the mouse's right one): held, and pressed this frame. It moves the
    /// pointer's position but is no press of the pointer: the game never shoots with it.
    static bool secondaryHeld() { return s.secondary; }
    static bool secondaryDown() { return s.secondaryDown; }

    // ---- fed by back ends and scripts ----
    static void pushPointer(bool down, Vector2 screenPos);
    static void movePointer(Vector2 screenPos);
    static void pushKey(Key k, bool down);
    static void pushWheel(float notches);
    static void pushSecondary(bool down, Vector2 screenPos);
    /// Sees every event as it is queued (a record of the play); empty for none.
    static void setTap(std::function<void(const detail::InputEvent&)> tap) { s_tap = std::move(tap); }

    // ---- frame loop ----
    /// Take queued events for this frame. With `frameHasStep` false, pointer edges wait.
    static void beginFrame(bool frameHasStep);
    static void beginStep(int stepIndex);
    static void endStep();
    static void reset();
    /// Puts the pointer where a record says it was (a replay that starts mid-run).
    static void restorePointer(Vector2 pos, bool held) {
        s.pos = pos;
        s.held = held;
    }
    /// Events queued and not yet taken by a frame.
    static size_t queued() { return s.queue.size(); }
    /// Forgets the events queued after the first `keep` (live input while a record plays).
    static void dropQueuedAfter(size_t keep) {
        if (s.queue.size() > keep) s.queue.resize(keep);
    }

private:
    static void queue(const detail::InputEvent& e);
    static inline detail::InputState s;
    static inline std::function<void(const detail::InputEvent&)> s_tap;
};

}  // namespace bs
