/*
 * Plays levels many times in headless child processes with several automatic players, and judges
 * from the outcomes how hard each level is. The run reads the options, opens one Store of kept
 * results per level, lists the games that have no valid result, and lets playAll run them in
 * parallel and add their results to the stores. The stores are then summed up into one Report per
 * level, flagged, and printed as a table or as JSON; derived star thresholds and move limits can
 * be written back to the level files. Kept results are tied to a fingerprint of the level and the
 * program, so a repeated run plays only what has changed.
 */
#include "app/Validator.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/ForkServer.h"
#include "platform/core/InputFile.h"
#include "platform/core/TextResources.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that a game gets
// the tool's own environment.
extern char** environ;

namespace bs {

namespace {
// The next ended child with its own times; the browser build has no child processes (and no
// wait4), so there it only says none ended.
pid_t waitChild(int* status, struct rusage* usage) {
#ifdef __EMSCRIPTEN__
    *usage = {};
    return ::waitpid(-1, status, WNOHANG);
#else
    // With WNOHANG this gives 0 while children still run and -1 when there are none; playAll
    // treats both as nothing to collect yet.
    return ::wait4(-1, status, WNOHANG, usage);
#endif
}

namespace fs = std::filesystem;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// The players that are run once per seed. The format check is not among them: it is played once
// per level, under seed 0.
const char* const kKinds[] = {"play", "unlimited", "random", "novice"};
// Levels up to this one are tuned on the novice's win rate, the later ones on the strong player's.
constexpr int kNoviceLevels = 20;

// What the command line asked for. Some defaults are marks that run replaces once all the options
// are read: randomSeeds below 0, jobs of 0 and an empty binary or cache.
struct Settings {
    std::vector<int> levels;
    int seeds = 20;
    int randomSeeds = -1;  // -1: as many as --seeds
    int jobs = 0;
    double budget = 0;  // seconds; 0: none
    // Real seconds, not game time; a game still running after this is killed.
    double gameTimeout = 180;
    // Counted from 1: shard K of M takes the levels whose place in the list, from 0, leaves K-1
    // when divided by M.
    int shard = 1, shards = 1;
    std::string levelDir;
    std::string binary;
    bool ownBinary = false;  ///< the binary is this program (not --binary): games are forked
    std::string cache;
    bool fresh = false;
    bool asJson = false;
    bool deriveStars = false;
    double deriveMoves = -1;  // percentile of the shots a win needs; -1: none
    bool write = false;
    std::set<std::string> runs{"play", "unlimited", "random", "novice"};
};

// One game to play. The level, the kind and the seed together name its result; seeds of the
// players start at 1.
struct Game {
    int level = 0;
    std::string kind;  // "check" or one of kKinds
    int seed = 0;
    /// An unlimited game that also plays the seed's game within its moves (LimitedBranch).
    bool withPlay = false;
};

// How one game ended. An empty error means its outcome counts; a game with an error is listed as a
// problem and left out of the win rates.
struct Result {
    std::string kind;
    int seed = 0;
    // The child's own exit status, 128 plus the signal number when a signal ended it, or 127 when
    // it could not be started or left no usable status.
    int exit = 0;
    std::string state;
    int score = 0;
    int stars = 0;
    int shots = 0;
    double time = 0;  ///< game time at the end, seconds
    std::string error;
    std::vector<std::string> warnings;
    // Follows from the text of error, so it is not saved but worked out again when a result is
    // loaded.
    bool stall = false;
};

// A level's file read as the game reads it: a pipe or a device is never waited on. A file
// that cannot be read stands as its reason, so a fingerprint still changes with it.
std::string readFile(const fs::path& p) {
    InputFile::Result r = InputFile::read(p.string());
    return r.ok() ? std::move(r.text) : "(" + r.why + ")";
}

// Takes the hash so far and returns it with the text mixed in, so several texts can be chained
// into one value. The bytes are read as unsigned, so those above 127 mix in the same way where
// char is signed; the product wraps at 64 bits.
uint64_t fnv(uint64_t h, const std::string& s) {
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string hex(uint64_t v) {
    char b[20];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

fs::path levelFile(const Settings& s, int level) { return fs::path(s.levelDir) / (std::to_string(level) + ".txt"); }
fs::path specialsFile(const Settings& s, int level) {
    return fs::path(s.levelDir) / (std::to_string(level) + ".specials");
}

/// The level text without the lines that cannot change a game of that kind: the star
/// thresholds never change play, and moves never run out in the unlimited runs.
std::string playedPart(const std::string& text, const std::string& kind) {
    std::string out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Finding the key at position 0 is a starts-with test. Since STARS lines are dropped for
        // every kind, writing new thresholds leaves the kept results valid, while a new LIMIT line
        // makes all but the unlimited games be played again.
        if (line.rfind("STARS ", 0) == 0)
            continue;
        if (kind == "unlimited" && line.rfind("LIMIT ", 0) == 0)
            continue;
        out += line + "\n";
    }
    return out;
}

/// Identifies what a result of that kind was made from: the level's files and the build of
/// the game.
std::string fingerprint(const Settings& s, int level, const std::string& kind) {
    uint64_t h = 1469598103934665603ull;
    h = fnv(h, playedPart(readFile(levelFile(s, level)), kind));
    // The bar between the parts keeps text that moves from the end of one to the start of the next
    // from giving the same input. A level without a specials file hashes the reason instead, so
    // adding the file later changes the print.
    h = fnv(h, "|" + readFile(specialsFile(s, level)));
    std::error_code ec;
    // Size and modification time stand for the program's contents, which spares reading it for
    // every level. Building it again, even with the same code, therefore drops all kept results.
    const auto size = fs::file_size(s.binary, ec);
    const auto time = fs::last_write_time(s.binary, ec).time_since_epoch().count();
    h = fnv(h, "|" + std::to_string(static_cast<unsigned long long>(size)) + "|" +
                   std::to_string(static_cast<long long>(time)));
    return hex(h);
}

std::vector<std::string> gameArgs(const Settings& s, const Game& g, const std::string& dump) {
    std::vector<std::string> a{s.binary, "--headless", "--levels", s.levelDir, "--level", std::to_string(g.level)};
    // Games of this program skip what only a watcher sees; another build may not know how.
    if (s.ownBinary)
        a.emplace_back("--unwatched");
    if (g.kind == "check") {
        // The check has no player or seed; a few frames are enough for the level to be loaded and
        // its reader's messages to reach the dump.
        a.insert(a.end(), {"--frames", "3"});
    } else {
        a.insert(a.end(), {"--seed", std::to_string(g.seed)});
        if (g.kind == "random")
            a.emplace_back("--autoplay-random");
        else if (g.kind == "novice")
            a.emplace_back("--autoplay-novice");
        else
            a.emplace_back("--autoplay");
        // The play and unlimited games have the same player and seed and differ in this option
        // alone, which is what lets run join them into one child.
        if (g.kind == "unlimited")
            a.emplace_back("--unlimited-moves");
    }
    a.insert(a.end(), {"--dump", dump});
    return a;
}

std::string shellWord(const std::string& a) {
    if (!a.empty() && a.find_first_of(" '\"\\$`") == std::string::npos)
        return a;
    std::string out = "'";
    // Inside single quotes the shell changes nothing, but a single quote ends them. It is
    // therefore written as a closing quote, an escaped quote and a new opening one: it's becomes
    // 'it'\''s'.
    for (char c : a)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

/// The command that plays this game again, for a report.
std::string command(const Settings& s, const Game& g) {
    std::string out;
    // A plain file name is used for the dump, since the run's own work folder is gone by the time
    // somebody repeats the command.
    for (auto& a : gameArgs(s, g, "out.json")) {
        if (!out.empty())
            out += ' ';
        out += shellWord(a);
    }
    return out;
}

json toJson(const Result& r) {
    json j{{"kind", r.kind},   {"seed", r.seed},   {"exit", r.exit}, {"state", r.state}, {"score", r.score},
           {"stars", r.stars}, {"shots", r.shots}, {"time", r.time}, {"error", r.error}};
    // Left out when empty, to keep the usual cache line short; fromJson accepts both forms.
    if (!r.warnings.empty())
        j["warnings"] = r.warnings;
    return j;
}

// A missing field takes its default. A field of the wrong type throws, and the Store that reads
// the line then passes over it.
Result fromJson(const json& j) {
    Result r;
    r.kind = j.value("kind", "");
    r.seed = j.value("seed", 0);
    r.exit = j.value("exit", 0);
    r.state = j.value("state", "");
    r.score = j.value("score", 0);
    r.stars = j.value("stars", 0);
    r.shots = j.value("shots", 0);
    r.time = j.value("time", 0.0);
    r.error = j.value("error", "");
    if (j.contains("warnings"))
        r.warnings = j["warnings"].get<std::vector<std::string>>();
    r.stall = r.error.find("did not finish the level") != std::string::npos;
    return r;
}

/// What a finished child left: its dump and its exit status.
Result collect(const Settings& s, const Game& g, const std::string& dump, int status, bool timedOut) {
    Result r;
    r.kind = g.kind;
    r.seed = g.seed;
    // A game killed with SIGKILL, signal 9, gets 137, as a shell would report it.
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    json d;
    try {
        // Read whole first: parsing from memory is several times faster than from a stream.
        if (InputFile::Result f = InputFile::read(dump, false, std::size_t{1} << 30); f.ok())
            d = json::parse(f.text);
    } catch (const std::exception&) {
        // A dump that is missing or cut short leaves d without an object; the result then keeps
        // its defaults, and the exit status below explains the failure.
        d = json();
    }
    if (d.is_object()) {
        // Both readers give an empty text or 0 for a field that is missing or of another type, so
        // an odd dump cannot throw here.
        auto text = [&](const char* k) { return d.contains(k) && d[k].is_string() ? d[k].get<std::string>() : ""; };
        auto number = [&](const char* k) { return d.contains(k) && d[k].is_number() ? d[k].get<int>() : 0; };
        r.state = text("state");
        r.score = number("score");
        r.stars = number("stars");
        r.shots = number("shots");
        r.time = d.contains("time") && d["time"].is_number() ? d["time"].get<double>() : 0.0;
        r.error = text("error");
        // The level reader's warnings name the level's own files.
        const std::string level = levelFile(s, g.level).filename().string();
        const std::string specials = specialsFile(s, g.level).filename().string();
        // Warnings are taken from the check alone, which a level has once; each seeded game reads
        // the same files and would repeat them.
        if (g.kind == "check" && d.contains("log") && d["log"].is_array())
            for (auto& line : d["log"])
                if (line.is_string()) {
                    const std::string l = line.get<std::string>();
                    if ((l.find(level) != std::string::npos || l.find(specials) != std::string::npos) &&
                        l.find("line") != std::string::npos)
                        r.warnings.push_back(l);
                }
    }
    // The timeout replaces any error in the dump, and the exit status is used only where no reason
    // is known yet, so the most direct cause is the one reported.
    if (timedOut)
        r.error = "killed after " + std::to_string(static_cast<int>(s.gameTimeout)) + " s of real time";
    if (r.error.empty() && r.exit != 0)
        r.error = d.is_object() ? "exit status " + std::to_string(r.exit)
                                : "no dump (exit status " + std::to_string(r.exit) + ")";
    // Worked out after the error has its final text: a game killed by the timeout counts as an
    // error, not as a stall.
    r.stall = r.error.find("did not finish the level") != std::string::npos;
    std::error_code ec;
    fs::remove(dump, ec);
    return r;
}

/// Whether a file can be made in the cache folder (a trial file, removed at once).
bool cacheWritable(const std::string& dir, std::string& why) {
    // mkstemp writes the name it chose over the X's, so it needs a buffer of its own that can be
    // changed. Making a real file also catches what the mode bits do not show, such as a file
    // system mounted read-only.
    std::string probe = (fs::path(dir) / ".write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// A level's cache file grows by a line a game; far larger than any real one is not read.
constexpr std::size_t kMaxCacheBytes = 64u * 1024u * 1024u;

/// The results kept for one level, valid while its files and the build stay the same. An empty
/// file name keeps them in memory only (the cache folder is not to be trusted). The file is
/// never reached through a symbolic link, for reading or for appending.
class Store {
public:
    // Loads one result per line, each a JSON object with its fingerprint under "fp". Where two
    // valid lines name the same kind and seed, the later one wins.
    Store(fs::path file, std::map<std::string, std::string> prints)
        : m_file(std::move(file)), m_prints(std::move(prints)) {
        if (m_file.empty())
            return;
        InputFile::Result kept = InputFile::read(m_file.string(), true, kMaxCacheBytes);
        // A missing file is the normal case on a first run and is not worth a message.
        if (!kept.ok() && kept.problem != InputFile::Problem::Missing)
            std::fprintf(stderr, "bloomshot --validate: cache file %s %s; its games are played again\n",
                         m_file.string().c_str(), kept.why.c_str());
        std::istringstream in(kept.text);
        std::string line;
        while (std::getline(in, line)) {
            try {
                json j = json::parse(line);
                Result r = fromJson(j);
                // Lines made from other level text or another build are passed over but stay in
                // the file, which grows until --fresh removes it.
                if (j.value("fp", "") != m_prints[r.kind])
                    continue;
                m_done[key(r.kind, r.seed)] = r;
            } catch (const std::exception&) {
                // A line cut short by an interrupted run is played again.
            }
        }
    }
    bool has(const std::string& kind, int seed) const { return m_done.count(key(kind, seed)) > 0; }
    // Gives nullptr for a game with no valid result. The pointer stays good while the store lives,
    // because adding to a map does not move its entries.
    const Result* get(const std::string& kind, int seed) const {
        auto it = m_done.find(key(kind, seed));
        return it == m_done.end() ? nullptr : &it->second;
    }
    void add(const Result& r) {
        // Kept in memory before the file is tried, so the report includes the result even where
        // nothing can be saved.
        m_done[key(r.kind, r.seed)] = r;
        if (m_file.empty())
            return;
        json j = toJson(r);
        j["fp"] = m_prints[r.kind];
        const std::string line = j.dump() + "\n";
        // O_APPEND places the line at the file's end even when another run has added to it in the
        // meantime, and the line goes out in a single write so that it stays in one piece.
        const int fd = ::open(m_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        const ssize_t written = ::write(fd, line.data(), line.size());
        (void)written;  // a result that is not kept is played again next time
        ::close(fd);
    }

private:
    static std::string key(const std::string& kind, int seed) { return kind + "/" + std::to_string(seed); }
    fs::path m_file;
    std::map<std::string, std::string> m_prints;  ///< by kind of game
    std::map<std::string, Result> m_done;
};

// A child that has been started and not collected yet; start is what the timeout is measured from.
struct Running {
    Game game;
    std::string dump;
    Clock::time_point start;
};

/// The game within its moves that an unlimited game also played: its result from the status
/// that game left (see LimitedBranch), and the processor seconds it took of the pair's.
Result withinMoves(const Settings& s, const Running& r, const Result& unlimited, int status, double& seconds) {
    const Game play{r.game.level, "play", r.game.seed};
    // The name matches the one playAll gave the child with --also-within-moves; the status file
    // has the same name with .status added.
    const std::string file = r.dump + ".play.json";
    seconds = 0;
    std::string text;
    if (std::ifstream in(file + ".status"); in)
        std::getline(in, text);
    std::error_code ec;
    fs::remove(file + ".status", ec);
    int childStatus = 0;
    // "same", or no status at all from a game that ended before its first frame: the game
    // within its moves is the unlimited one.
    Result out = unlimited;
    out.kind = "play";
    // Without a status, the copy holds only if the child exited by itself. If a signal ended it,
    // nothing is known of the game within its moves, and the error result at the end is used.
    if (text.empty() ? WIFEXITED(status) : text == "same")
        return out;
    // Two numbers are expected, such as "0 1.25": a wait status, which collect takes apart like
    // any other child's, and the processor seconds used.
    if (std::sscanf(text.c_str(), "%d %lf", &childStatus, &seconds) == 2)
        return collect(s, play, file, childStatus, false);
    // The copied outcome is thrown away here, or a win of the unlimited game would be counted as a
    // win within the moves.
    out = Result{};
    out.kind = "play";
    out.seed = r.game.seed;
    out.exit = 127;
    out.error = "the game within its moves gave no result (" + (text.empty() ? std::string("no status") : text) + ")";
    return out;
}

void progress(size_t done, size_t total, double seconds, bool final) {
    // Only a terminal gets the bar, as its carriage returns would clutter a log file. A total of 0
    // is turned away before the divisions below.
    if (!isatty(2) || total == 0)
        return;
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(kWidth * done / total);
    // Assumes the rest goes at the pace so far: 15 of 60 games in 20 s leave 20 * 45 / 15 = 60 s.
    // The bar then shows 30 * 15 / 60 = 7 marks, rounded down.
    const double left = done > 0 ? seconds * static_cast<double>(total - done) / static_cast<double>(done) : 0;
    std::fprintf(stderr, "\r[%s%s] %zu/%zu games  %.0f s  about %.0f s left   ", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), done, total, seconds, left);
    if (final)
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

/// The processor time the games of one kind took, user and system, all cores.
struct Throughput {
    int games = 0;
    double seconds = 0;
    // Counts one game per call, and adds user and system time, each kept as whole seconds and
    // microseconds.
    void add(const struct rusage& u) {
        ++games;
        seconds += static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                   static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
};

/// Games per core-second of each player, and of the whole run with the tool's own time (its
/// reading of the dumps, the server), on stderr, so the table stays the same from run to run.
void printThroughput(const std::map<std::string, Throughput>& cpu) {
    if (cpu.empty())
        return;
    std::string line = "games per core-second:";
    char part[128];
    // Played as one where both ran, the games within the moves and with unlimited moves count
    // together.
    std::map<std::string, Throughput> shown = cpu;
    // A copy is merged, not cpu itself, because the total further down still counts the games from
    // cpu.
    if (shown.count("play") && shown.count("unlimited")) {
        Throughput& both = shown["play and unlimited"];
        for (const char* kind : {"play", "unlimited"}) {
            both.games += shown[kind].games;
            both.seconds += shown[kind].seconds;
            shown.erase(kind);
        }
    }
    for (const char* kind : {"check", "play", "unlimited", "play and unlimited", "random", "novice"})
        if (auto it = shown.find(kind); it != shown.end() && it->second.seconds > 0) {
            std::snprintf(part, sizeof part, " %s %.1f (%d in %.2f s),", std::string(kind) == "check" ? "format check" : kind,
                          it->second.games / it->second.seconds, it->second.games, it->second.seconds);
            line += part;
        }
    // The figures for children cover those that have ended and been waited for, so this belongs
    // after the last game is collected.
    struct rusage self {}, children {};
    ::getrusage(RUSAGE_SELF, &self);
    ::getrusage(RUSAGE_CHILDREN, &children);
    Throughput all;
    all.add(self);
    all.add(children);
    // The two add calls above each counted a game that was not one, so the real number is summed
    // from the kinds.
    int games = 0;
    for (auto& [kind, t] : cpu)
        games += t.games;
    std::snprintf(part, sizeof part, " all with the tool %.1f (%d in %.2f s)", all.seconds > 0 ? games / all.seconds : 0.0,
                  games, all.seconds);
    std::fprintf(stderr, "%s%s\n", line.c_str(), part);
}

/// Plays the games, `jobs` child processes at a time, until all are done or the budget is
/// spent; each result goes to its level's store as it comes. Returns false when the budget
/// stopped it.
bool playAll(const Settings& s, const std::vector<Game>& games, std::map<int, Store>& stores) {
    // The children's dumps go to a folder of this run's own, which nobody else can plant in.
    std::string pattern = (fs::temp_directory_path() / "bloomshot-validate-XXXXXX").string();
    // The folder is made with a fresh name and access for this user only.
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "bloomshot --validate: cannot make a work folder in %s\n",
                     fs::temp_directory_path().string().c_str());
        return false;
    }
    const fs::path work = pattern;
    std::map<pid_t, Running> running;
    size_t next = 0, done = 0;
    const auto start = Clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    bool stopped = false;
    int devnull = ::open("/dev/null", O_RDWR);
    // Games of this same program are forked from a server that has loaded it once.
    ForkServer forks;
    // Without the server the run still works: each spawn from it then gives no child, and
    // posix_spawn takes over below.
    if (s.ownBinary && !forks.start(s.binary))
        forks.stop();
    // The argument list must end in a null pointer, and its strings must live until the call
    // returns. Only the output streams are silenced, since the game's result comes through its
    // dump file.
    auto spawned = [&](std::vector<char*>& argv, pid_t& pid) {
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, devnull, 1);
        posix_spawn_file_actions_adddup2(&fa, devnull, 2);
        const bool ok = posix_spawn(&pid, s.binary.c_str(), &fa, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&fa);
        return ok;
    };
    std::map<std::string, Throughput> cpu;
    // A pair counts as two games here because it adds two to done when it is collected; otherwise
    // the bar would run past its end.
    const size_t total = games.size() + static_cast<size_t>(std::count_if(games.begin(), games.end(), [](const Game& g) {
                                            return g.withPlay;
                                        }));
    while (next < games.size() || !running.empty()) {
        // The budget stops new starts only: games already running are finished and kept. Once the
        // last game has been started the run no longer counts as stopped.
        if (s.budget > 0 && seconds() > s.budget && next < games.size())
            stopped = true;
        // A pair of games takes two places once it forks.
        auto places = [&] {
            int n = 0;
            for (auto& [p, r] : running)
                n += r.game.withPlay ? 2 : 1;
            return n;
        };
        // The places are counted before a start, so a pair may go one above the limit: with 3 of 4
        // taken it makes 5. This is also how a pair can run at all with --jobs 1.
        while (!stopped && next < games.size() && places() < s.jobs) {
            const Game& g = games[next++];
            const std::string dump =
                (work / (std::to_string(g.level) + "-" + g.kind + "-" + std::to_string(g.seed) + ".json")).string();
            std::vector<std::string> args = gameArgs(s, g, dump);
            if (g.withPlay)
                args.insert(args.end(), {"--also-within-moves", dump + ".play.json"});
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = forks.spawn(args);
            // The fork server is asked first, and a program started from scratch is the fallback.
            // Only when both fail is the game recorded as one that could not start.
            if (pid <= 0 && !spawned(argv, pid)) {
                Result r;
                r.kind = g.kind;
                r.seed = g.seed;
                r.exit = 127;
                r.error = "cannot start " + s.binary;
                stores.at(g.level).add(r);
                ++done;
                // The other half of the pair gets the same failure, or its seed would be missing
                // and the level would be shown as incomplete.
                if (g.withPlay) {
                    r.kind = "play";
                    stores.at(g.level).add(r);
                    ++done;
                }
                continue;
            }
            running[pid] = {g, dump, Clock::now()};
        }
        // Reached when the budget has stopped new starts and the last running game is in.
        if (running.empty())
            break;
        int status = 0;
        struct rusage usage {};
        pid_t pid = waitChild(&status, &usage);
        if (pid <= 0) {
            // Nothing ended yet: kill a child that hangs, then look again shortly.
            for (auto& [p, r] : running)
                if (std::chrono::duration<double>(Clock::now() - r.start).count() > s.gameTimeout)
                    ::kill(p, SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        auto it = running.find(pid);
        // A child that is not one of the games has no result to collect.
        if (it == running.end())
            continue;
        const bool timedOut = std::chrono::duration<double>(Clock::now() - it->second.start).count() > s.gameTimeout;
        // The unlimited game is collected before its partner, because withinMoves may need to copy
        // its result.
        Result r = collect(s, it->second.game, it->second.dump, status, timedOut);
        stores.at(it->second.game.level).add(r);
        double playSeconds = 0;
        if (it->second.game.withPlay) {
            stores.at(it->second.game.level).add(withinMoves(s, it->second, r, status, playSeconds));
            cpu["play"].games++;
            cpu["play"].seconds += playSeconds;
            progress(++done, total, seconds(), false);
        }
        // The child's usage covers the pair, so the partner's share is taken off again: of 3.0 s
        // with 0.8 s for the game within its moves, 2.2 s stay with the unlimited one.
        cpu[it->second.game.kind].add(usage);
        cpu[it->second.game.kind].seconds -= playSeconds;
        running.erase(it);
        progress(++done, total, seconds(), false);
    }
    progress(done, total, seconds(), true);
    // The server is stopped before the throughput is printed and the work folder removed.
    forks.stop();
    printThroughput(cpu);
    if (devnull >= 0)
        ::close(devnull);
    std::error_code ec;
    fs::remove_all(work, ec);
    return !stopped;
}

/// The per-user cache folder of the tool: $XDG_CACHE_HOME/bloomshot/validate, else
/// ~/.cache/bloomshot/validate; empty when neither is known.
std::string defaultCache() {
    // A relative path is ignored, as it would name a different folder depending on where the tool
    // is started.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return (fs::path(xdg) / "bloomshot" / "validate").string();
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return (fs::path(home) / ".cache" / "bloomshot" / "validate").string();
    return {};
}

/// Why results in the folder cannot be trusted (someone else could have written them, or
/// could point its files elsewhere), empty when they can.
std::string untrusted(const fs::path& dir) {
    struct stat st {};
    // lstat looks at the entry itself, where stat would follow a link and report on its target,
    // and the link test below could not work.
    if (::lstat(dir.c_str(), &st) != 0)
        return std::string("cannot be read (") + std::strerror(errno) + ")";
    if (S_ISLNK(st.st_mode))
        return "is a symbolic link";
    if (!S_ISDIR(st.st_mode))
        return "is not a folder";
    if (st.st_uid != ::geteuid())
        return "belongs to another user";
    // Either write bit is enough to refuse the folder: mode 0755 passes, 0775 does not.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return std::string("can be written by others (mode ") + mode + ")";
    }
    return {};
}

/// Makes the cache folder (the last part private to the user) and says whether it is used: a
/// folder that fails the checks is not read nor written, with one warning.
bool openCache(const std::string& cache) {
    std::error_code ec;
    const fs::path dir(cache);
    // The parents get the usual permissions. A failure here needs no message of its own, since the
    // mkdir below then fails too and gives the reason.
    if (dir.has_parent_path())
        fs::create_directories(dir.parent_path(), ec);
    // A folder that exists already is not an error; whether its owner and mode are acceptable is
    // decided next.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "bloomshot --validate: cannot make the cache folder %s (%s); nothing is kept\n",
                     cache.c_str(), std::strerror(errno));
        return false;
    }
    if (const std::string why = untrusted(dir); !why.empty()) {
        std::fprintf(stderr, "bloomshot --validate: the cache folder %s %s; it is not used, nothing is kept\n",
                     cache.c_str(), why.c_str());
        return false;
    }
    // Tried after the checks above, so no trial file is made in a folder that is refused.
    if (std::string why; !cacheWritable(cache, why)) {
        std::fprintf(stderr,
                     "bloomshot --validate: the cache folder %s cannot be written (%s): nothing is kept, the next "
                     "run plays every game again\n",
                     cache.c_str(), why.c_str());
        return false;
    }
    return true;
}

// The few lines of a level file that the report needs; a line the file lacks leaves its zeros.
struct LevelInfo {
    int mode = 0;
    int moves = 0;
    std::array<int, 3> stars{};
};

LevelInfo infoOf(const std::string& text) {
    LevelInfo info;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        int a = 0, b = 0, c = 0;
        // Each line is tried against the three forms. "LIMIT 0/25" gives 25 moves, its first
        // number being unused here; if a key comes twice, the later line counts.
        if (std::sscanf(line.c_str(), "MODE %d", &a) == 1)
            info.mode = a;
        else if (std::sscanf(line.c_str(), "LIMIT %d/%d", &a, &b) == 2)
            info.moves = b;
        else if (std::sscanf(line.c_str(), "STARS %d/%d/%d", &a, &b, &c) == 3)
            info.stars = {a, b, c};
    }
    return info;
}

// Any number other than 1 and 2, including the 0 of a file without a MODE line, is shown as
// hanging.
const char* modeName(int mode) { return mode == 1 ? "round" : mode == 2 ? "animals" : "hanging"; }

// The figures of one level, summed over its games. Arrays of three percentiles hold the 10th, 50th
// and 90th in that order, and the games, wins and percentiles leave out games that ended in an
// error.
struct Report {
    int level = 0;
    LevelInfo info;
    // Turns false as soon as one wanted result is missing, for example after the budget ran out.
    bool complete = true;
    std::string formatError;
    std::vector<std::string> warnings;
    int games = 0, wins = 0;
    // The 95 % interval of the win rate, as fractions from 0 to 1.
    std::array<double, 2> ci{};
    int randomGames = 0, randomWins = 0;
    int unlimitedGames = 0, unlimitedWins = 0;
    int noviceGames = 0, noviceWins = 0;
    // The shots come from won games with unlimited moves, the scores from all games within the
    // moves, won or lost.
    std::array<double, 3> shots{}, score{};
    std::array<double, 3> noviceShots{};  ///< shots of the novice's won games
    std::array<double, 3> time{};         ///< game time of the strong player's games, seconds
    // Indexed by the number of stars: stars[2] is how many games earned two.
    std::array<int, 4> stars{};
    std::vector<json> problems;  // stalls and errors, each with the command that repeats it
    int stalls = 0;
    std::vector<std::string> flags;
    std::optional<std::array<int, 3>> derivedStars;
    std::optional<int> derivedMoves;
};

// Works from the store alone, so kept results and newly played ones count alike.
Report summarise(const Settings& s, int level, const Store& store) {
    Report r;
    r.level = level;
    r.info = infoOf(readFile(levelFile(s, level)));
    if (const Result* c = store.get("check", 0)) {
        r.formatError = c->error;
        r.warnings = c->warnings;
    } else {
        r.complete = false;
    }
    std::vector<double> shots, scores, noviceShots, times;
    std::vector<int> winning;
    for (const char* kind : kKinds) {
        if (!s.runs.count(kind))
            continue;
        const int n = std::string(kind) == "random" ? s.randomSeeds : s.seeds;
        for (int seed = 1; seed <= n; ++seed) {
            const Result* g = store.get(kind, seed);
            // A game not played is neither a win nor a loss; it only marks the report as
            // incomplete.
            if (!g) {
                r.complete = false;
                continue;
            }
            // A failed game says nothing about how hard the level is, so it goes to the problems
            // with its command and leaves the win rate alone.
            if (!g->error.empty()) {
                Game game{level, kind, seed};
                r.problems.push_back(
                    {{"kind", g->stall ? "stall" : "error"}, {"error", g->error}, {"command", command(s, game)}});
                if (g->stall)
                    ++r.stalls;
                continue;
            }
            const bool won = g->state == "Win";
            if (std::string(kind) == "play") {
                ++r.games;
                scores.push_back(g->score);
                times.push_back(g->time);
                // Stars by the thresholds the file holds now (they never change play, so
                // results kept from before a --write still count), a win earning one at least.
                int stars = 0;
                // With thresholds 100/200/300 a score of 250 earns two stars. A lost game is
                // counted by its score in the same way.
                for (int t : r.info.stars)
                    if (g->score >= t)
                        ++stars;
                if (won)
                    stars = std::max(stars, 1);
                ++r.stars[static_cast<size_t>(stars)];
                if (won) {
                    ++r.wins;
                    winning.push_back(g->score);
                }
            } else if (std::string(kind) == "unlimited") {
                ++r.unlimitedGames;
                if (won) {
                    ++r.unlimitedWins;
                    // Only wins are taken, so the percentiles tell how many shots a win needs.
                    shots.push_back(g->shots);
                }
            } else if (std::string(kind) == "novice") {
                ++r.noviceGames;
                if (won) {
                    ++r.noviceWins;
                    noviceShots.push_back(g->shots);
                }
            } else {
                ++r.randomGames;
                if (won)
                    ++r.randomWins;
            }
        }
    }
    r.ci = Validator::interval(r.wins, r.games);
    for (size_t i = 0; i < 3; ++i) {
        const double p = i == 0 ? 10 : i == 1 ? 50 : 90;
        r.shots[i] = Validator::percentile(shots, p);
        r.score[i] = Validator::percentile(scores, p);
        r.noviceShots[i] = Validator::percentile(noviceShots, p);
        r.time[i] = Validator::percentile(times, p);
    }
    if (!winning.empty())
        r.derivedStars = Validator::deriveStars(winning);
    // Rounded up, since a limit must be whole and not below the percentile: 23.4 shots give 24
    // moves.
    if (s.deriveMoves >= 0 && !shots.empty())
        r.derivedMoves = static_cast<int>(std::ceil(Validator::percentile(shots, s.deriveMoves)));
    return r;
}

// Fills in the flags of all reports. It runs after all of them are summed up, because the drop
// flag compares a level with the one before it.
void flag(std::vector<Report>& reports) {
    for (size_t i = 0; i < reports.size(); ++i) {
        Report& r = reports[i];
        // The list holds stalls and errors together; the stalls are taken off below so that
        // neither is counted as the other.
        const int problems = static_cast<int>(r.problems.size());
        r.flags = Validator::flags({.level = r.level,
                                    .formatError = !r.formatError.empty(),
                                    .stalls = r.stalls,
                                    .errors = problems - r.stalls,
                                    .games = r.games,
                                    .wins = r.wins,
                                    .unlimitedGames = r.unlimitedGames,
                                    .unlimitedWins = r.unlimitedWins,
                                    .noviceGames = r.noviceGames,
                                    .noviceWins = r.noviceWins,
                                    .threeStars = r.stars[3]});
        // Compared only when the report before is for the level just below; a gap in the list, as
        // between 3 and 5, gives no flag.
        if (r.games > 0 && i > 0 && reports[i - 1].level == r.level - 1 && reports[i - 1].games > 0) {
            const double rate = static_cast<double>(r.wins) / r.games;
            const double before = static_cast<double>(reports[i - 1].wins) / reports[i - 1].games;
            // A fall of more than 25 points: from 0.80 to 0.50 is flagged, from 0.80 to 0.60 is
            // not.
            if (before - rate > 0.25)
                r.flags.push_back("drop");
        }
    }
}

std::string percentiles(const std::array<double, 3>& v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.0f/%.0f/%.0f", v[0], v[1], v[2]);
    return b;
}

void printTable(const std::vector<Report>& reports, const Settings& s) {
    // The widths here and in the row format below must be changed together, or the columns no
    // longer line up.
    std::printf("%-5s %-7s %5s %-6s %-16s %7s %7s %-11s %-11s %-16s %-11s %-15s %-11s %s\n", "level", "mode", "moves",
                "format", "win % [95 %]", "random", "novice", "n. shots", "shots", "score", "time s", "stars 0/1/2/3",
                "thresholds", "flags");
    for (const Report& r : reports) {
        // A column whose player had no counted games keeps its "-", which tells it apart from a
        // real 0 %.
        char win[32] = "-", rnd[16] = "-", nov[16] = "-", stars[32];
        if (r.noviceGames > 0)
            std::snprintf(nov, sizeof nov, "%.0f", 100.0 * r.noviceWins / r.noviceGames);
        if (r.games > 0)
            std::snprintf(win, sizeof win, "%3.0f [%2.0f-%3.0f]", 100.0 * r.wins / r.games, 100 * r.ci[0],
                          100 * r.ci[1]);
        if (r.randomGames > 0)
            std::snprintf(rnd, sizeof rnd, "%.0f", 100.0 * r.randomWins / r.randomGames);
        std::snprintf(stars, sizeof stars, "%d/%d/%d/%d", r.stars[0], r.stars[1], r.stars[2], r.stars[3]);
        std::string thresholds = std::to_string(r.info.stars[0]) + "/" + std::to_string(r.info.stars[1]) + "/" +
                                 std::to_string(r.info.stars[2]);
        std::string flags;
        for (auto& f : r.flags)
            flags += (flags.empty() ? "" : ", ") + f;
        // Added to the printed text only. It is not among the report's flags, so a level cut off
        // by the budget does not change the exit status.
        if (!r.complete)
            flags += std::string(flags.empty() ? "" : ", ") + "incomplete";
        std::printf("%-5d %-7s %5d %-6s %-16s %7s %7s %-11s %-11s %-16s %-11s %-15s %-11s %s\n", r.level,
                    modeName(r.info.mode), r.info.moves, r.formatError.empty() ? "ok" : "ERROR", win, rnd, nov,
                    r.noviceWins > 0 ? percentiles(r.noviceShots).c_str() : "-",
                    r.unlimitedWins > 0 ? percentiles(r.shots).c_str() : "-",
                    r.games > 0 ? percentiles(r.score).c_str() : "-", r.games > 0 ? percentiles(r.time).c_str() : "-",
                    stars, thresholds.c_str(), flags.c_str());
    }
    // The details follow the table, so long messages and commands do not break its rows.
    for (const Report& r : reports) {
        if (!r.formatError.empty())
            std::printf("level %d: %s\n", r.level, r.formatError.c_str());
        for (auto& w : r.warnings)
            std::printf("level %d: warning: %s\n", r.level, w.c_str());
        for (auto& p : r.problems)
            std::printf("level %d: %s: %s\n  %s\n", r.level, p["kind"].get<std::string>().c_str(),
                        p["error"].get<std::string>().c_str(), p["command"].get<std::string>().c_str());
        if (s.deriveStars && r.derivedStars)
            std::printf("level %d: stars %d/%d/%d\n", r.level, (*r.derivedStars)[0], (*r.derivedStars)[1],
                        (*r.derivedStars)[2]);
        // Needs no test of the option: summarise fills this in only when a percentile was asked
        // for.
        if (r.derivedMoves)
            std::printf("level %d: moves %d\n", r.level, *r.derivedMoves);
    }
}

json reportJson(const std::vector<Report>& reports, const Settings& s) {
    json out{{"seeds", s.seeds}, {"random_seeds", s.randomSeeds}, {"levels", json::array()}};
    for (const Report& r : reports) {
        json l{{"level", r.level},
               {"mode", modeName(r.info.mode)},
               {"moves", r.info.moves},
               {"stars_set", r.info.stars},
               {"complete", r.complete},
               {"format", {{"ok", r.formatError.empty()}, {"error", r.formatError}, {"warnings", r.warnings}}},
               {"games", r.games},
               {"wins", r.wins},
               {"win_rate", r.games ? static_cast<double>(r.wins) / r.games : 0.0},
               {"interval", r.ci},
               {"random", {{"games", r.randomGames}, {"wins", r.randomWins}}},
               {"novice",
                {{"games", r.noviceGames},
                 {"wins", r.noviceWins},
                 {"shots", {{"p10", r.noviceShots[0]}, {"p50", r.noviceShots[1]}, {"p90", r.noviceShots[2]}}}}},
               {"time", {{"p10", r.time[0]}, {"p50", r.time[1]}, {"p90", r.time[2]}}},
               {"shots",
                {{"games", r.unlimitedGames},
                 {"wins", r.unlimitedWins},
                 {"p10", r.shots[0]},
                 {"p50", r.shots[1]},
                 {"p90", r.shots[2]}}},
               {"score", {{"p10", r.score[0]}, {"p50", r.score[1]}, {"p90", r.score[2]}}},
               {"stars", r.stars},
               {"problems", r.problems},
               {"flags", r.flags}};
        // Given for any level with a win, even when --derive-stars was not asked for; the table
        // shows it only on request.
        if (r.derivedStars)
            l["derived_stars"] = *r.derivedStars;
        if (r.derivedMoves)
            l["derived_moves"] = *r.derivedMoves;
        out["levels"].push_back(l);
    }
    return out;
}

std::string usage() {
    return "usage: bloomshot --validate [LEVEL|FIRST-LAST ...] [--seeds N] [--random-seeds N] [--jobs N]\n"
           "         [--budget SECONDS] [--game-timeout SECONDS] [--shard K/M] [--levels DIR] [--binary FILE]\n"
           "         [--cache DIR] [--fresh] [--runs play,unlimited,random,novice] [--json] [--derive-stars]\n"
           "         [--derive-moves PERCENTILE] [--write]\n";
}

// The whole text must be the number: "12x" is refused, as are negative values. A text that is no
// number or out of range makes stod throw, which also ends as false.
bool number(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool Validator::wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] && std::string(argv[i]) == "--validate")
            return true;
    return false;
}

// Judges one level from its counts alone, so it needs no files and no games. The flags keep a
// fixed order, and a level may get several.
std::vector<std::string> Validator::flags(const Outcome& o) {
    std::vector<std::string> f;
    if (o.formatError)
        f.push_back("format");
    if (o.stalls > 0)
        f.push_back("stall");
    if (o.errors > 0)
        f.push_back("error");
    // Never won: no win within the moves nor with moves that never run out.
    if (o.wins == 0 && o.unlimitedWins == 0 && o.games + o.unlimitedGames > 0)
        f.push_back("never won");
    if (o.noviceGames > 0 && o.noviceWins == 0)
        f.push_back("novice never wins");
    // What follows needs the win rate within the moves, and with no such game it would divide by
    // zero.
    if (o.games == 0)
        return f;
    const double rate = static_cast<double>(o.wins) / o.games;
    // The level can be won, but not with the moves it gives.
    if (o.wins == 0 && o.unlimitedWins > 0)
        f.push_back("no win in its moves");
    // The first levels are set for a person new to the game, the later ones for the
    // strong player.
    const bool forNovices = o.level <= kNoviceLevels && o.noviceGames > 0;
    // Level 10 with 9 novice wins in 20 has 0.45 and is too hard, being under 0.5. For level 30 a
    // strong player's 0.45 is well inside 0.15 to 0.95.
    const double curve = forNovices ? static_cast<double>(o.noviceWins) / o.noviceGames : rate;
    if (o.level >= 6 && curve > 0.95)
        f.push_back("too easy");
    if (o.level >= 6 && curve < (forNovices ? 0.5 : 0.15))
        f.push_back("too hard");
    if (o.threeStars == 0)
        f.push_back("no three stars");
    return f;
}

std::array<double, 2> Validator::interval(int wins, int games) {
    // With no games nothing is known, so the interval is the whole range.
    if (games <= 0)
        return {0, 1};
    const double z = 1.96, n = games, p = wins / n;
    // The Wilson score interval, which stays sensible for few games and for rates near 0 or 1. For
    // 10 wins in 20 it gives about 0.30 to 0.70; for 0 in 20, 0 to about 0.16, where the simple
    // formula would give no width at all.
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double Validator::percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The place in the sorted list may fall between two values, which are then blended. For 10,
    // 20, 30, 40 and p = 50 the place is 0.5 * 3 = 1.5, giving 25; for p = 90 it is 2.7, giving
    // 37.
    const double at = std::clamp(p, 0.0, 100.0) / 100 * static_cast<double>(values.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(at));
    // At p = 100 there is no next value, so the last one serves as both ends.
    const size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (values[hi] - values[lo]) * (at - static_cast<double>(lo));
}

std::array<int, 3> Validator::deriveStars(const std::vector<int>& winningScores) {
    std::vector<double> v(winningScores.begin(), winningScores.end());
    // Rounds down to a whole ten, so 1234 becomes 1230 and the lowest winning score still reaches
    // the first star.
    auto tens = [](double x) { return static_cast<int>(std::floor(std::max(0.0, x) / 10) * 10); };
    std::array<int, 3> s{tens(percentile(v, 0)), tens(percentile(v, 50)), tens(percentile(v, 90))};
    // Each threshold at least a tenth above the one before (in whole tens), so that a player
    // can tell the stars apart on the score bar.
    auto aTenthAbove = [](int x) { return std::max(x + 10, ((x * 11 + 9) / 10 + 9) / 10 * 10); };
    // The second threshold must be settled before the third, which builds on it. Wins of 250, 255
    // and 260 first give 250/250/250; a tenth above 250, rounded up to a ten, is 280, and above
    // that 310, so the result is 250/280/310.
    s[1] = std::max(s[1], aTenthAbove(s[0]));
    s[2] = std::max(s[2], aTenthAbove(s[1]));
    return s;
}

std::string Validator::rewrite(const std::string& text, const std::optional<std::array<int, 3>>& stars,
                               std::optional<int> moves) {
    // Each line is kept with its own line end, so the lines that are not replaced go back byte for
    // byte.
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        lines.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl + 1 - at));
        at = nl == std::string::npos ? text.size() : nl + 1;
    }
    const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    auto keyed = [](const std::string& l) {
        for (const char* k : {"MODE ", "SIZE ", "LIMIT ", "COLOR LIMIT ", "STARS "})
            if (l.rfind(k, 0) == 0)
                return true;
        return false;
    };
    // Replaces the first line that starts with the key. Since the match is at the start of the
    // line, "LIMIT " does not hit a "COLOR LIMIT " line.
    auto put = [&](const char* key, const std::string& line) {
        const std::string full = line + eol;
        for (auto& l : lines)
            if (l.rfind(key, 0) == 0) {
                l = full;
                return;
            }
        // No such line yet: it goes after the last keyed line, before the grid.
        size_t pos = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (keyed(lines[i]))
                pos = i + 1;
        // A last keyed line without a line end gets one, or the new line would be joined to it.
        if (pos > 0 && !lines[pos - 1].empty() && lines[pos - 1].back() != '\n')
            lines[pos - 1] += eol;
        lines.insert(lines.begin() + static_cast<long>(pos), full);
    };
    // The limit goes in before the stars, so where a file has neither line, LIMIT ends up above
    // STARS.
    if (moves)
        put("LIMIT ", "LIMIT 0/" + std::to_string(*moves));
    if (stars)
        put("STARS ", "STARS " + std::to_string((*stars)[0]) + "/" + std::to_string((*stars)[1]) + "/" +
                          std::to_string((*stars)[2]));
    std::string out;
    for (auto& l : lines)
        out += l;
    return out;
}

// Takes numbers and ranges: "7" gives 7, "10-12" gives 10, 11 and 12. Anything else makes the
// whole list fail, while no arguments give an empty list, which run takes to mean all levels.
std::optional<std::vector<int>> Validator::levelList(const std::vector<std::string>& args) {
    std::vector<int> out;
    for (const std::string& a : args) {
        int first = 0, last = 0;
        char extra = 0;
        // The extra character catches trailing text: "10-20x" fills three fields instead of two
        // and is refused. "-5" fills one field but contains a dash, so the second form refuses it
        // too.
        if (std::sscanf(a.c_str(), "%d-%d%c", &first, &last, &extra) == 2 && a.find('-') != std::string::npos) {
        } else if (std::sscanf(a.c_str(), "%d%c", &first, &extra) == 1 && a.find('-') == std::string::npos) {
            last = first;
        } else {
            return std::nullopt;
        }
        // Levels start at 1 and a range may not run backwards; the length limit keeps a mistyped
        // number from filling memory.
        if (first < 1 || last < first || last - first > 100000)
            return std::nullopt;
        for (int l = first; l <= last; ++l)
            out.push_back(l);
    }
    return out;
}

// Returns 0 when the levels pass, 1 when one has a serious flag and 2 for a wrong command line.
// The options are read in full before any default that depends on others is filled in.
int Validator::run(int argc, char** argv) {
    Settings s;
    s.levelDir = TextResources::levelFolder();
    std::vector<std::string> levelArgs;
    auto fail = [](const std::string& why) {
        std::fprintf(stderr, "bloomshot --validate: %s\n%s", why.c_str(), usage().c_str());
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i] ? argv[i] : "";
        // Moves i on to the argument it takes, so the main loop does not see an option's value as
        // a level.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || !argv[i + 1])
                return false;
            out = argv[++i];
            return true;
        };
        auto whole = [&](int& out, int min) {
            std::string v;
            double d = 0;
            // The limits are checked on the double, before the cast, as a value too large for an
            // int must not be converted.
            if (!value(v) || !number(v, d) || d != std::floor(d) || d < min || d > 1e6)
                return false;
            out = static_cast<int>(d);
            return true;
        };
        auto real = [&](double& out) {
            std::string v;
            return value(v) && number(v, out);
        };
        std::string v;
        if (a == "--validate")
            continue;
        if (a == "--help" || a == "-h") {
            std::fputs(usage().c_str(), stdout);
            return 0;
        }
        if (a == "--seeds") {
            if (!whole(s.seeds, 1))
                return fail("--seeds needs a whole number of 1 or more");
        } else if (a == "--random-seeds") {
            if (!whole(s.randomSeeds, 0))
                return fail("--random-seeds needs a whole number");
        } else if (a == "--jobs") {
            if (!whole(s.jobs, 1))
                return fail("--jobs needs a whole number of 1 or more");
        } else if (a == "--budget") {
            if (!real(s.budget))
                return fail("--budget needs seconds");
        } else if (a == "--game-timeout") {
            if (!real(s.gameTimeout) || s.gameTimeout <= 0)
                return fail("--game-timeout needs seconds");
        } else if (a == "--shard") {
            if (!value(v) || std::sscanf(v.c_str(), "%d/%d", &s.shard, &s.shards) != 2 || s.shards < 1 || s.shard < 1 ||
                s.shard > s.shards)
                return fail("--shard needs K/M with 1 <= K <= M");
        } else if (a == "--levels") {
            if (!value(s.levelDir) || !fs::is_directory(s.levelDir))
                return fail("--levels needs a folder");
        } else if (a == "--binary") {
            if (!value(s.binary) || ::access(s.binary.c_str(), X_OK) != 0)
                return fail("--binary needs a program");
        } else if (a == "--cache") {
            if (!value(s.cache) || s.cache.empty())
                return fail("--cache needs a folder");
        } else if (a == "--runs") {
            if (!value(v))
                return fail("--runs needs a list");
            // The list replaces the default set and does not add to it, so "--runs novice" plays
            // the novice alone, next to the format check.
            s.runs.clear();
            std::stringstream in(v);
            std::string k;
            while (std::getline(in, k, ','))
                if (k == "play" || k == "unlimited" || k == "random" || k == "novice")
                    s.runs.insert(k);
                else
                    return fail("--runs takes play, unlimited, random and novice, got '" + k + "'");
        } else if (a == "--derive-moves") {
            if (!real(s.deriveMoves) || s.deriveMoves > 100)
                return fail("--derive-moves needs a percentile 0 to 100");
        } else if (a == "--fresh") {
            s.fresh = true;
        } else if (a == "--json") {
            s.asJson = true;
        } else if (a == "--derive-stars") {
            s.deriveStars = true;
        } else if (a == "--write") {
            s.write = true;
        } else if (!a.empty() && a[0] == '-') {
            return fail("unknown option '" + a + "'");
        } else {
            levelArgs.push_back(a);
        }
    }
    if (s.write && !s.deriveStars && s.deriveMoves < 0)
        return fail("--write needs --derive-stars or --derive-moves");
    // Done after the loop because --seeds may stand later on the command line than --random-seeds.
    if (s.randomSeeds < 0)
        s.randomSeeds = s.seeds;
    if (s.jobs <= 0)
        s.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (s.binary.empty()) {
        std::error_code ec;
        // The link names the running program's file even if it was started through the search
        // path. Where the link cannot be read, the name it was started by has to do.
        s.binary = fs::read_symlink("/proc/self/exe", ec).string();
        if (ec)
            s.binary = argv[0];
        s.ownBinary = true;
    }
    // Made absolute so that the commands in the report work from any folder.
    s.levelDir = fs::absolute(s.levelDir).string();
    auto list = levelList(levelArgs);
    if (!list)
        return fail("levels are numbers or ranges such as 10-20");
    s.levels = *list;
    if (s.levels.empty()) {
        std::error_code ec;
        for (auto& e : fs::directory_iterator(s.levelDir, ec))
            if (e.path().extension() == ".txt") {
                const std::string stem = e.path().stem().string();
                // Names must be plain numbers. A leading zero is refused because 012.txt would
                // become level 12, whose file is 12.txt.
                if (!stem.empty() && std::all_of(stem.begin(), stem.end(), ::isdigit) && stem[0] != '0')
                    s.levels.push_back(std::stoi(stem));
            }
        // A folder is listed in no certain order, while the drop flag and the shards rely on
        // ascending levels.
        std::sort(s.levels.begin(), s.levels.end());
    }
    std::vector<int> mine;
    // With levels 1 to 10 and shard 2/3 the places 1, 4 and 7 are taken, which are levels 2, 5 and
    // 8. Dealing them out in turn gives each shard early and late levels alike.
    for (size_t i = 0; i < s.levels.size(); ++i)
        if (static_cast<int>(i % static_cast<size_t>(s.shards)) == s.shard - 1)
            mine.push_back(s.levels[i]);
    s.levels = mine;
    if (s.levels.empty())
        return fail("no level files in " + s.levelDir);
    if (s.cache.empty())
        s.cache = defaultCache();
    if (s.cache.empty())
        std::fprintf(stderr,
                     "bloomshot --validate: no per-user cache folder (neither XDG_CACHE_HOME nor HOME is "
                     "set); nothing is kept\n");
    const bool cached = !s.cache.empty() && openCache(s.cache);

    std::error_code ec;
    std::map<int, Store> stores;
    std::vector<Game> games;
    for (int level : s.levels) {
        // Without a usable cache the path is empty, which makes the store keep its results in
        // memory only.
        const fs::path file = cached ? fs::path(s.cache) / (std::to_string(level) + ".jsonl") : fs::path();
        // Must come before the store is made, since the store reads the file as it is constructed.
        if (s.fresh && cached)
            fs::remove(file, ec);
        std::map<std::string, std::string> prints;
        for (const char* kind : {"check", "play", "unlimited", "random", "novice"})
            prints[kind] = fingerprint(s, level, kind);
        auto& store = stores.try_emplace(level, file, prints).first->second;
        // The checks are listed ahead of all seeded games, so even a short budget tells first
        // whether the levels load.
        if (!store.has("check", 0))
            games.push_back({level, "check", 0});
    }
    // Seed by seed across the levels, so a budgeted run leaves every level a few games.
    const int most = std::max(s.seeds, s.randomSeeds);
    for (int seed = 1; seed <= most; ++seed)
        for (int level : s.levels) {
            // The seed's game within its moves and with unlimited moves are played as one where
            // both are wanted: they are the same game until the moves would run out.
            const Store& store = stores.at(level);
            // Paired only when both results are missing; with one of them kept, the other is
            // played alone. Another program given with --binary may not know the option, so it
            // gets separate games.
            const bool paired = s.ownBinary && s.runs.count("play") && s.runs.count("unlimited") && seed <= s.seeds &&
                                !store.has("play", seed) && !store.has("unlimited", seed);
            for (const char* kind : kKinds) {
                const int n = std::string(kind) == "random" ? s.randomSeeds : s.seeds;
                // The unlimited game of the pair brings this result along, and listing it too
                // would play it twice.
                if (paired && std::string(kind) == "play")
                    continue;
                if (s.runs.count(kind) && seed <= n && !store.has(kind, seed))
                    games.push_back({level, kind, seed, paired && std::string(kind) == "unlimited"});
            }
        }
    const bool finished = playAll(s, games, stores);

    std::vector<Report> reports;
    for (int level : s.levels)
        reports.push_back(summarise(s, level, stores.at(level)));
    flag(reports);
    if (s.asJson) {
        json j = reportJson(reports, s);
        j["finished"] = finished;
        std::printf("%s\n", j.dump(2).c_str());
    } else {
        printTable(reports, s);
        if (!finished && cached)
            std::printf("time budget spent: the run resumes from %s when started again\n", s.cache.c_str());
    }
    if (s.write)
        for (const Report& r : reports) {
            // Thresholds are written only on request, although they are derived for any level with
            // a win.
            const std::optional<std::array<int, 3>> stars = s.deriveStars ? r.derivedStars : std::nullopt;
            if (!stars && !r.derivedMoves)
                continue;
            const fs::path file = levelFile(s, r.level);
            // Read again at this point, so the new lines go into the file's present text. A file
            // that cannot be read is reported and left alone, and the others are still written.
            const InputFile::Result level = InputFile::read(file.string());
            if (!level.ok()) {
                std::fprintf(stderr, "bloomshot --validate: %s %s\n", file.string().c_str(), level.why.c_str());
                continue;
            }
            const std::string text = rewrite(level.text, stars, r.derivedMoves);
            // Binary mode keeps the line ends exactly as rewrite made them.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out)
                std::fprintf(stderr, "bloomshot --validate: cannot write %s\n", file.string().c_str());
        }
    bool bad = false;
    for (const Report& r : reports)
        for (auto& f : r.flags)
            if (f == "format" || f == "stall" || f == "error" || f == "never won")
                bad = true;
    return bad ? 1 : 0;
}

}  // namespace bs
