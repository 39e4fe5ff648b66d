/*
 * Plays the level check through the browser page. A start packs the level's texts and one command
 * line per game into a JSON job for the page; each poll collects the results that have come in and
 * adds them to the tally, until all games are in or the page reports an error. Unlike on the
 * desktop, the flags are worked out here from the tally.
 */
#include "app/WebCheck.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/ValidatorCheck.h"
#include "field/LevelDocument.h"

// The page's side (web/editor.js): start the games, take the results that came in, stop.
// clang-format off
EM_JS(int, bs_check_start, (const char* job), {
    return (typeof window !== 'undefined' && window.bloomshotEditor) ? window.bloomshotEditor.checkStart(UTF8ToString(job)) : 0;
});
// The text is allocated on the module's heap and belongs to the caller, which must free it.
// Without the page's editor object the answer is an error, so a running check ends instead of
// waiting.
EM_JS(char*, bs_check_take, (), {
    var r = (typeof window !== 'undefined' && window.bloomshotEditor) ? window.bloomshotEditor.checkTake() : '{"error":"no page to check in"}';
    return allocateUTF8(r);
});
EM_JS(void, bs_check_stop, (), {
    if (typeof window !== 'undefined' && window.bloomshotEditor) window.bloomshotEditor.checkStop();
});
// clang-format on

namespace bs {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Nothing when the file cannot be opened, which keeps a missing specials file apart from an empty
// one.
std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

bool WebCheck::start(const std::string& folder, int level, int seeds) {
    stop();
    m_report = Report{};
    const std::optional<std::string> text = readFile(fs::path(folder) / (std::to_string(level) + ".txt"));
    const std::optional<std::string> specials = readFile(fs::path(folder) / (std::to_string(level) + ".specials"));
    if (!text) {
        m_report.error = "cannot read the level to check";
        return false;
    }
    // The tally gets the level's star thresholds because poll takes the flags from it; the desktop
    // check passes none and reads its flags from the tool's report.
    m_tally.reset(level, LevelDocument::read(*text, specials.value_or(""), specials.has_value()).stars);
    // Capped before anything is counted, so the report shows the seeds really played: 20 asked for
    // become 6, which makes 25 games with the novice and 19 without.
    seeds = std::min(seeds, kMostSeeds);
    m_report.seeds = seeds;
    m_report.noviceKnown = ValidatorCheck::noviceKnown();
    // The games the validation tool plays, with the same options: the format check, then each
    // seed within the moves, with moves that never run out, at random (and as a novice).
    json games = json::array();
    // Each game names a fixed folder instead of `folder`, as the level's text travels inside the
    // job.
    auto game = [&](const std::string& kind, int seed, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--levels", "/check", "--level", std::to_string(level)};
        if (kind != "check")
            args.insert(args.end(), {"--seed", std::to_string(seed)});
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"--dump", "/out.json"});
        games.push_back({{"kind", kind}, {"seed", seed}, {"args", args}});
    };
    game("check", 0, {"--frames", "3"});
    for (int seed = 1; seed <= seeds; ++seed) {
        game("play", seed, {"--autoplay"});
        game("unlimited", seed, {"--autoplay", "--unlimited-moves"});
        game("random", seed, {"--autoplay-random"});
        if (m_report.noviceKnown)
            game("novice", seed, {"--autoplay-novice"});
    }
    m_report.total = static_cast<int>(games.size());
    const json job{
        {"level", level}, {"text", *text}, {"specials", specials ? json(*specials) : json(nullptr)}, {"games", games}};
    // The page copies the text during the call, so the temporary string may go right after it. No
    // page object also counts as 0 workers.
    const int workers = bs_check_start(job.dump().c_str());
    if (workers <= 0) {
        m_report.error = "this browser cannot run the check (no Web Workers)";
        return false;
    }
    m_report.note = " in the browser";
    m_report.running = true;
    return true;
}

const LevelCheck::Report& WebCheck::poll() {
    if (!m_report.running)
        return m_report;
    char* raw = bs_check_take();
    const json j = json::parse(raw ? raw : "", nullptr, false);
    // The parsed JSON holds its own copies, so the page's text can go now.
    std::free(raw);
    if (j.is_object() && j.contains("results") && j["results"].is_array())
        for (const json& r : j["results"])
            m_tally.add(r, m_report);
    const std::string error = j.is_object() ? j.value("error", "") : "the page's check answered nonsense";
    // Results that came along with an error are already tallied, but the check still ends
    // unfinished and without flags.
    if (!error.empty() || m_report.done >= m_report.total) {
        m_report.running = false;
        m_report.finished = error.empty();
        m_report.error = error;
        if (m_report.finished)
            m_report.flags = m_tally.flags(m_report);
        bs_check_stop();
    }
    return m_report;
}

// Does nothing unless a check is running, so the destructor and a new start can call it at any
// time.
void WebCheck::stop() {
    if (!m_report.running)
        return;
    bs_check_stop();
    m_report.running = false;
}

}  // namespace bs

#endif
