#pragma once
/// Engine log: every line goes to stderr and to an in-memory list that the dump shows.
#include <string>
#include <vector>

namespace bs {

class Log {
public:
    static void info(const std::string& line);
    static void warning(const std::string& line);
    static void error(const std::string& line);
    /// Debug lines are kept in memory but only printed when verbose output is on.
    static void debug(const std::string& line);
    static const std::vector<std::string>& lines();
    static void clear();
    static void setEcho(bool echoToStderr);
    static void setVerbose(bool verbose);
    /// `text` with its control bytes written as \xNN, as every line is kept and echoed: text
    /// from a file cannot move the terminal's cursor or forge a line of its own.
    static std::string escaped(const std::string& text);
};

}  // namespace bs
