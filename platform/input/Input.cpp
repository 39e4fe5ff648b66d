/*
 * Buffers input events in one shared queue and turns them into per-frame and per-step state. The
 * push methods append; beginFrame drains what the frame may see; beginStep and endStep then pass
 * the pointer edges on to the physics. The frame loop has to call beginFrame before the steps, and
 * endStep after each step, or an edge would stay visible too long.
 */
#include "platform/input/Input.h"

namespace bs {

void Input::queue(const detail::InputEvent& e) {
    s.queue.push_back(e);
    if (s_tap) s_tap(e);
}
void Input::pushPointer(bool down, Vector2 screenPos) { queue({detail::InputEvent::Kind::Pointer, down, screenPos, Key::W}); }
void Input::movePointer(Vector2 screenPos) { queue({detail::InputEvent::Kind::Move, false, screenPos, Key::W}); }
void Input::pushKey(Key k, bool down) { queue({detail::InputEvent::Kind::Key, down, {}, k}); }
void Input::pushWheel(float notches) { queue({detail::InputEvent::Kind::Wheel, false, {notches, 0}, Key::W}); }

void Input::pushSecondary(bool down, Vector2 screenPos) {
    queue({detail::InputEvent::Kind::Secondary, down, screenPos, Key::W});
}

namespace {
void secondary(detail::InputState& s, const detail::InputEvent& e) {
    s.pos = e.pos;
    // Repeated down events while the button is held make no new edge.
    if (e.down && !s.secondary) s.secondaryDown = true;
    s.secondary = e.down;
}
}  // namespace

void Input::beginFrame(bool frameHasStep) {
    s.frameDown = s.frameUp = false;
    s.secondaryDown = false;
    s.wheel = 0;
    for (bool& k : s.keysDown) k = false;
    if (!frameHasStep) {
        // Keys and moves go on; pointer edges wait for a frame with a physics step.
        std::deque<detail::InputEvent> keep;
        bool blocked = false;
        while (!s.queue.empty()) {
            detail::InputEvent e = s.queue.front();
            s.queue.pop_front();
            // From the first pointer event on, the rest stays queued too, which keeps the order:
            // of Move, Press, Key the move is applied now, while the press and the key wait.
            if (e.kind == detail::InputEvent::Kind::Pointer) blocked = true;
            if (blocked) {
                keep.push_back(e);
                continue;
            }
            if (e.kind == detail::InputEvent::Kind::Move) s.pos = e.pos;
            if (e.kind == detail::InputEvent::Kind::Wheel) s.wheel += e.pos.x;
            if (e.kind == detail::InputEvent::Kind::Secondary) secondary(s, e);
            if (e.kind == detail::InputEvent::Kind::Key) {
                if (e.down && !s.keys[static_cast<int>(e.key)]) s.keysDown[static_cast<int>(e.key)] = true;
                s.keys[static_cast<int>(e.key)] = e.down;
            }
        }
        s.queue = std::move(keep);
        return;
    }
    // One pointer edge of each kind per frame: a press and its release may share a frame,
    // a second press waits for the next one.
    while (!s.queue.empty()) {
        detail::InputEvent e = s.queue.front();
        if (e.kind == detail::InputEvent::Kind::Pointer) {
            // Press, release, press in one batch: the first two are taken, the third stops the
            // loop and stays at the front with all that follows it. A press after a release waits
            // as well, since the flags could not tell that order from a click.
            if (e.down && (s.frameDown || s.frameUp)) break;
            if (!e.down && s.frameUp) break;
            s.pos = e.pos;
            if (e.down) {
                // A press while already held, or a release while not held, updates the position
                // but raises no edge.
                if (!s.held) s.frameDown = true;
            } else if (s.held) {
                s.frameUp = true;
            }
            s.held = e.down;
        } else if (e.kind == detail::InputEvent::Kind::Move) {
            s.pos = e.pos;
        } else if (e.kind == detail::InputEvent::Kind::Wheel) {
            s.wheel += e.pos.x;
        } else if (e.kind == detail::InputEvent::Kind::Secondary) {
            secondary(s, e);
        } else {
            if (e.down && !s.keys[static_cast<int>(e.key)]) s.keysDown[static_cast<int>(e.key)] = true;
            s.keys[static_cast<int>(e.key)] = e.down;
        }
        s.queue.pop_front();
    }
    s.pendingDown = s.frameDown;
    s.pendingUp = s.frameUp;
}

void Input::beginStep(int stepIndex) {
    // With several steps in a frame, the first one gets the edges.
    s.stepDown = stepIndex == 0 && s.pendingDown;
    s.stepUp = stepIndex == 0 && s.pendingUp;
}

void Input::endStep() {
    s.stepDown = s.stepUp = false;
    s.pendingDown = s.pendingUp = false;
}

void Input::reset() { s = detail::InputState{}; }

}  // namespace bs
