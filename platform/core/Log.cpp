/*
 * Escapes the control characters of each log line, keeps it in one program-wide list and, when
 * echo is on, prints it to stderr. The public calls hand add a level and a print flag; debug takes
 * that flag from the verbose switch, so its lines are kept even when not shown.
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
void add(const char* level, const std::string& raw, bool print) {
    auto& s = state();
    // Keep memory bounded in long soak runs.
    if (s.lines.size() >= 5000) s.lines.erase(s.lines.begin(), s.lines.begin() + 1000);
    // At 5000 lines the oldest 1000 have just gone, so this one becomes the 4001st and positions
    // in lines() shift.
    s.lines.push_back(Log::escaped(raw));
    const std::string& line = s.lines.back();
    if (s.echo && print) std::fprintf(stderr, "[%s] %s\n", level, line.c_str());
}
}  // namespace

std::string Log::escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C0 controls, DEL, and the C1 controls as UTF-8 writes them (C2 80 to C2 9F).
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c >= 0x20 && c != 0x7F && !c1) {
            out += static_cast<char>(c);
            continue;
        }
        char buf[8];
        if (c1)
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(text[++i]));
        else
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
        out += buf;
    }
    return out;
}

void Log::info(const std::string& line) { add("info", line, true); }
void Log::warning(const std::string& line) { add("warn", line, true); }
void Log::error(const std::string& line) { add("error", line, true); }
void Log::debug(const std::string& line) { add("debug", line, state().verbose); }
const std::vector<std::string>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }
void Log::setEcho(bool echoToStderr) { state().echo = echoToStderr; }
void Log::setVerbose(bool verbose) { state().verbose = verbose; }

}  // namespace bs
