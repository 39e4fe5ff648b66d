/*
 * Runs the level check by starting this same program again as the validation tool and following
 * what it writes. A start clears the old results and spawns the tool; each poll then takes in the
 * finished games from the cache file, and once the tool has exited, reads its report for the flags
 * and stars. The process id ties these together: it is positive only while there is a tool to
 * poll, kill or reap.
 */
#include "app/ValidatorCheck.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

extern char** environ;

namespace bs {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A file that cannot be opened reads as empty text, so polling before the tool has written its
// cache file just finds no results.
std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string self() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

}  // namespace

// Asks the command line parser itself: a made-up command line with the novice option gives options
// only if this build accepts it.
bool ValidatorCheck::noviceKnown() {
    std::string program = "bloomshot", option = "--autoplay-novice", headless = "--headless";
    char* argv[] = {program.data(), headless.data(), option.data(), nullptr};
    return CommandLine::parse(3, argv).options.has_value();
}

// On failure returns false with the reason in the report and no process id set, so poll just hands
// that report back. With 10 seeds the total is 41 games where the novice is known, 31 otherwise.
bool ValidatorCheck::start(const std::string& folder, int level, int seeds) {
    stop();
    m_report = Report{};
    m_tally.reset(level, {});
    m_readUpTo = 0;
    m_level = level;
    m_folder = folder;
    m_report.seeds = seeds;
    m_report.noviceKnown = noviceKnown();
    // The format check, then each seed within the moves, with moves that never run out, and
    // shooting at random (and as a novice, where the build has one).
    m_report.total = 1 + seeds * (m_report.noviceKnown ? 4 : 3);
    const fs::path cache = fs::path(folder) / "cache";
    std::error_code ec;
    // Lines left from an earlier check would be counted as new games, because reading starts again
    // at offset 0.
    fs::remove_all(cache, ec);
    fs::create_directories(cache, ec);
    m_cacheFile = (cache / (std::to_string(level) + ".jsonl")).string();
    m_reportFile = (fs::path(folder) / "report.json").string();
    fs::remove(m_reportFile, ec);

    const std::string binary = self();
    if (binary.empty()) {
        m_report.error = "cannot find this program to run the check";
        return false;
    }
    // Leave a core to the editor itself.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    // The core count may be reported as 0; the floor of 2 keeps the jobs at 1 or more, and 8 cores
    // give 7.
    std::vector<std::string> args{binary,
                                  "--validate",
                                  std::to_string(level),
                                  "--levels",
                                  folder,
                                  "--cache",
                                  cache.string(),
                                  "--fresh",
                                  "--seeds",
                                  std::to_string(seeds),
                                  "--jobs",
                                  std::to_string(cores - 1),
                                  "--json"};
    // These pointers lead into the strings of `args`, which must stay alive and unchanged until
    // the spawn.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The tool's standard output becomes the report file that readReport parses as one JSON text,
    // so error output is kept out of it.
    posix_spawn_file_actions_addopen(&fa, 1, m_reportFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group, so that stopping the check stops every game it started.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered like the child's own pid, which is why stop can signal
    // the negated pid.
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, binary.c_str(), &fa, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        m_report.error = "cannot start the validation tool";
        return false;
    }
    m_pid = pid;
    m_report.running = true;
    return true;
}

// The guard matters: negated, a pid of -1 would signal process 1, and 0 would signal the editor's
// own group. The wait after the kill reaps the tool, so no zombie stays behind.
void ValidatorCheck::stop() {
    if (m_pid <= 0)
        return;
    ::kill(-m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    m_report.running = false;
}

// Takes only whole lines and remembers where they ended. With two lines of 100 bytes and 30 bytes
// of a third, the offset stops at 200 and the next call reads the third from its beginning.
void ValidatorCheck::readResults() {
    const std::string text = readAll(m_cacheFile);
    while (m_readUpTo < text.size()) {
        const size_t nl = text.find('\n', m_readUpTo);
        if (nl == std::string::npos)
            break;  // a line still being written
        // With exceptions off, a line that is not JSON reaches the tally as a discarded value
        // instead of throwing.
        m_tally.add(json::parse(text.substr(m_readUpTo, nl - m_readUpTo), nullptr, false), m_report);
        m_readUpTo = nl + 1;
    }
}

void ValidatorCheck::readReport() {
    json j = json::parse(readAll(m_reportFile), nullptr, false);
    // A missing, empty or cut-off report parses to a discarded value, which is no object and ends
    // here as an error.
    if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array() || j["levels"].empty()) {
        m_report.error = "the validation tool ended without a report";
        return;
    }
    const json& l = j["levels"][0];
    if (l.contains("flags") && l["flags"].is_array())
        for (const auto& f : l["flags"])
            if (f.is_string())
                m_report.flags.push_back(f.get<std::string>());
    if (l.contains("format") && l["format"].is_object())
        m_report.formatError = l["format"].value("error", "");
    if (l.contains("derived_stars") && l["derived_stars"].is_array() && l["derived_stars"].size() == 3)
        m_report.stars = l["derived_stars"].get<std::array<int, 3>>();
}

const LevelCheck::Report& ValidatorCheck::poll() {
    if (m_pid <= 0)
        return m_report;
    // With a wait of 0 the loop makes a single pass; otherwise it looks every 2 ms and leaves
    // early only when the tool has ended.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_waitMs);
    int status = 0;
    pid_t ended = 0;
    while (true) {
        readResults();
        ended = ::waitpid(m_pid, &status, WNOHANG);
        if (ended != 0 || std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A failed wait counts as ended too, since there is no child left to wait for and the check
    // would otherwise run forever.
    if (ended == m_pid || ended < 0) {
        m_pid = -1;
        // Games may have been written between the last read and the tool's exit, so the file is
        // read once more.
        readResults();
        m_report.running = false;
        m_report.finished = true;
        readReport();
        // The tool decides what it plays (a build without the novice kind in its runs plays fewer).
        if (m_report.error.empty())
            m_report.total = m_report.done;
    }
    return m_report;
}

}  // namespace bs
