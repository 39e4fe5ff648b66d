#pragma once
/// The program: reads the command line, sets up the settings store, the back ends and the
/// first scene, runs the frame loop in a window or headless, and writes the dump.

#include <string>

namespace bs {

class Game {
public:
    /// Exit status: 0 done, 1 the run failed (a broken level, a script step that failed),
    /// 2 bad command line or script.
    static int run(int argc, char** argv);
    /// Set by the game layer when a run must end with an error (shown in the dump).
    static void fail(const std::string& message);
    static const std::string& failure();
};

}  // namespace bs
