/*
 * Collects log lines of all levels in one shared list and prints them to stderr while echo is on.
 * The level appears only in the printed text, not in the stored line.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace bs {

namespace {
struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
    bool verbose = false;
};
LogState& state() {
    static LogState s;
    return s;
}
void add(const char* level, const std::string& line, bool print) {
    auto& s = state();
    // Keep memory bounded in long soak runs.
    if (s.lines.size() >= 5000) s.lines.erase(s.lines.begin(), s.lines.begin() + 1000);
    // At 5000 lines the oldest 1000 go first, leaving 4001 after this append.
    s.lines.push_back(line);
    if (s.echo && print) std::fprintf(stderr, "[%s] %s\n", level, line.c_str());
}
}  // namespace

void Log::info(const std::string& line) { add("info", line, true); }
void Log::warning(const std::string& line) { add("warn", line, true); }
void Log::error(const std::string& line) { add("error", line, true); }
void Log::debug(const std::string& line) { add("debug", line, state().verbose); }
// This is the live list, so later logging or clearing changes what the caller sees.
const std::vector<std::string>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }
void Log::setEcho(bool echoToStderr) { state().echo = echoToStderr; }
void Log::setVerbose(bool verbose) { state().verbose = verbose; }

}  // namespace bs
