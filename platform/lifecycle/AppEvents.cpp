/*
 * Keeps one process-wide list of listeners with the paused and quit flags, and hands each posted
 * event to the listeners in the order they subscribed. post() first drops events that change
 * nothing, then sets the flag before it calls anyone, so paused() already tells the new state
 * inside a listener. Nothing is locked, so calls belong on one thread.
 */
#include "platform/lifecycle/AppEvents.h"

#include <utility>
#include <vector>

namespace bs {

namespace {
struct State {
    std::vector<std::pair<int, AppEvents::Listener>> listeners;
    int next = 1;
    bool paused = false;
    bool quit = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

int AppEvents::subscribe(Listener l) {
    State& s = state();
    s.listeners.emplace_back(s.next, std::move(l));
    return s.next++;
}

void AppEvents::unsubscribe(int handle) {
    auto& v = state().listeners;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].first == handle) {
            v.erase(v.begin() + static_cast<long>(i));
            return;
        }
}

void AppEvents::post(Kind k) {
    State& s = state();
    if (k == Kind::Pause) {
        if (s.paused)
            return;
        s.paused = true;
    } else if (k == Kind::Resume) {
        if (!s.paused)
            return;
        s.paused = false;
    } else if (k == Kind::Quit) {
        if (s.quit)
            return;
        s.quit = true;
    }
    // A copy: a listener may unsubscribe itself or others while the event goes round.
    std::vector<int> handles;
    for (auto& [h, l] : s.listeners)
        handles.push_back(h);
    // Each handle is looked up again just before its call, so a listener removed by an earlier one
    // is skipped and one added meanwhile waits for the next event.
    for (int h : handles)
        for (auto& [h2, l] : s.listeners)
            if (h2 == h) {
                // The copy outlives an unsubscribe from inside the call, and the break avoids
                // stepping on through a vector the call may have changed.
                Listener copy = l;
                copy(k);
                break;
            }
}

bool AppEvents::paused() { return state().paused; }

void AppEvents::reset() { state() = State{}; }

}  // namespace bs
