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
    /// Marks the run as failed (the first message goes into the dump) and logs the message,
    /// unless whoever found the fault has logged it already: each failure is printed once.
    static void fail(const std::string& message, bool alreadyLogged = false);
    static const std::string& failure();
};

}  // namespace bs
