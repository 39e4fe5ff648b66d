#pragma once

namespace bs {

/// While one is alive, a call of exit() (a library may make one: Xlib does when the display
/// connection is lost) saves the player's settings and ends the process at once. Running the
/// static destructors then would tear down a scene the frame loop is still using. Made on the
/// main thread around the frame loop; a normal return from the loop is not affected.
class ExitGuard {
public:
    ExitGuard();
    ~ExitGuard();
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;
};

}  // namespace bs
