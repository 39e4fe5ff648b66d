#pragma once
/// Plays an input script between frames: shots at world points, presses, clicks by name,
/// keys, waits in game time, waits for a game state, and dumps.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/input/InputScript.h"

namespace bs {

class ScriptRunner {
public:
    explicit ScriptRunner(InputScript script) : m_script(std::move(script)) {}
    /// Feed input for the coming frame. Returns false once the script has ended.
    bool tick();
    bool finished() const { return m_index >= m_script.commands().size(); }
    /// Set when a command failed (an `until` ran out of time, a `click` found nothing).
    const std::string& error() const { return m_error; }
    std::function<void(const std::string&)> onDump;

private:
    /// What a command leaves to the frame loop: a frame to pass, nothing (the next command
    /// runs at once), or the end of the script with `m_error` set.
    enum class Step { Frame, Now, Failed };

    const ScriptCommand& cur() const { return m_script.commands()[m_index]; }
    void next();
    Step step(const ScriptCommand& c);
    Step fail(const ScriptCommand& c, const std::string& why);
    // One command each; `m_phase` counts the frames a command has taken so far.
    Step shoot(const ScriptCommand& c);
    Step pressOrRelease(const ScriptCommand& c);
    Step click(const ScriptCommand& c);
    Step key(const ScriptCommand& c);
    Step drag(const ScriptCommand& c);
    Step until(const ScriptCommand& c);
    InputScript m_script;
    size_t m_index = 0;
    int m_phase = 0;
    double m_started = -1;
    // A drag or a tap in progress, in game-screen points.
    Vector2 m_from, m_to;
    std::string m_error;
};

}  // namespace bs
