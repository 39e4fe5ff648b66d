#pragma once
/// What the operating system tells the application about itself: sent to the background and
/// back, focus gained and lost, and the end of the program. The window back end posts them
/// (SDL's minimise and restore, focus, the mobile background events); the program posts
/// Quit once before it tears the scene down, so listeners can still store what they hold.
/// Listeners are called at once, on the game thread; they may subscribe or unsubscribe others.
#include <functional>

namespace bs {

class AppEvents {
public:
    enum class Kind { Pause, Resume, FocusGained, FocusLost, Quit };
    using Listener = std::function<void(Kind)>;

    /// Returns a handle for unsubscribe(); 0 is never a handle.
    static int subscribe(Listener l);
    static void unsubscribe(int handle);
    /// Delivers an event to every listener. A Pause while paused, a Resume while running and
    /// a second Quit are dropped, so that back ends may report one change twice.
    static void post(Kind k);
    static bool paused();
    /// Forgets listeners and state (tests, program start).
    static void reset();
};

}  // namespace bs
