#pragma once
/// Input script for headless runs: one command a line, `#` comments, blank lines skipped.
/// Parsing checks every line up front and throws InputScriptError naming the first bad one.
#include <string>
#include <vector>

namespace bs {

struct ScriptCommand {
    enum class Kind { Shoot, Press, Release, Click, Key, Wait, Until, Dump, Drag, Wheel, Type } kind = Kind::Wait;
    float x = 0, y = 0;   ///< world position for Shoot, Press, Release and the start of Drag; notches for Wheel
    float x2 = 0, y2 = 0; ///< world position where a Drag ends
    float seconds = 0;    ///< game time for Wait; time-out for Until
    std::string text;     ///< button path, key, state, file name or typed text
    int line = 0;         ///< 1-based line in the source
};

class InputScript {
public:
    /// The default time-out of `until STATE` in game seconds.
    static constexpr float kDefaultUntilSeconds = 30.0f;
    /// The largest world coordinate (and wheel notches) a command takes, either sign.
    static constexpr float kMaxCoordinate = 1000.0f;

    /// `sourceName` only labels error messages ("script.txt line 4: ...").
    static InputScript parse(const std::string& text, const std::string& sourceName);
    /// Reads and parses a file; a file that cannot be read is an InputScriptError too.
    static InputScript load(const std::string& file);

    const std::vector<ScriptCommand>& commands() const { return m_commands; }

private:
    std::vector<ScriptCommand> m_commands;
};

}  // namespace bs
