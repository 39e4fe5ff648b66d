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
    const ScriptCommand& cur() const { return m_script.commands()[m_index]; }
    void next();
    InputScript m_script;
    size_t m_index = 0;
    int m_phase = 0;
    double m_started = -1;
    // A drag or a tap in progress, in game-screen points.
    Vector2 m_from, m_to;
    std::string m_error;
};

}  // namespace bs
