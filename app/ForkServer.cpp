#include "app/ForkServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace bs {

namespace {

constexpr const char* kOption = "--fork-server";
// The server binds every symbol of the program and its libraries at its start, once, so that
// no game looks them up again on their first calls (and copies the pages that note them).
// The value marks the setting as the server's own: the server takes it out of its
// environment again, and the games see the tool's environment.
constexpr const char* kBindNow = "LD_BIND_NOW";
constexpr const char* kBindNowMark = "fork-server";

// A request is its length in decimal and a newline, then the arguments, each ended by a NUL.
// The server keeps them in fixed buffers: it allocates nothing, so a game's process starts
// with the heap of a fresh start.
constexpr size_t kMaxRequest = 1 << 16;
constexpr int kMaxArgs = 256;
char g_request[kMaxRequest + 1];
char* g_args[kMaxArgs + 1];

// Moves all n bytes through read or write, again after a signal; false at the end or on an error.
template <typename Byte, typename Op>
bool transferAll(int fd, Byte* p, size_t n, Op op) {
    while (n > 0) {
        ssize_t r = op(fd, p, n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

bool readAll(int fd, char* p, size_t n) {
    return transferAll(fd, p, n, ::read);
}

bool writeAll(int fd, const char* p, size_t n) {
    return transferAll(fd, p, n, ::write);
}

/// The length line of a request; false at the end of the input or on a bad line.
bool readLength(int fd, size_t& n) {
    n = 0;
    for (int digits = 0;; ++digits) {
        char c = 0;
        if (!readAll(fd, &c, 1))
            return false;
        if (c == '\n')
            return digits > 0;
        if (c < '0' || c > '9' || digits > 6)
            return false;
        n = n * 10 + static_cast<size_t>(c - '0');
    }
}

void sayPid(int fd, pid_t pid) {
    char line[24];
    int n = std::snprintf(line, sizeof line, "%d\n", static_cast<int>(pid));
    writeAll(fd, line, static_cast<size_t>(n));
}

/// In the middle process, which shares the server's memory until it ends (vfork, so nothing
/// was copied for it): forks the game, tells the tool the game's id and ends. Returns only
/// in the game.
[[gnu::noinline]] void forkGame() {
    const pid_t game = ::fork();
    if (game == 0)
        return;
    // The game is given to the tool as this process ends.
    sayPid(1, game);
    ::_exit(0);
}

}  // namespace

bool ForkServer::wanted(int argc, char** argv) { return argc == 2 && argv[1] && std::strcmp(argv[1], kOption) == 0; }

bool ForkServer::serve(int& argc, char**& argv) {
    if (const char* v = std::getenv(kBindNow); v && std::strcmp(v, kBindNowMark) == 0)
        ::unsetenv(kBindNow);
    size_t n = 0;
    while (readLength(0, n)) {
        if (n > kMaxRequest || !readAll(0, g_request, n)) {
            sayPid(1, -1);
            return false;
        }
        g_request[n] = '\0';
        int count = 0;
        for (size_t i = 0; i < n && count < kMaxArgs; i += std::strlen(g_request + i) + 1)
            g_args[count++] = g_request + i;
        g_args[count] = nullptr;
        if (count == 0) {
            sayPid(1, -1);
            continue;
        }
        // Only the game's fork copies the server's memory: the middle process borrows it.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        const pid_t middle = ::vfork();
#else
        const pid_t middle = ::fork();
#endif
        if (middle == 0) {
            forkGame();
            const int nul = ::open("/dev/null", O_RDWR);
            for (int fd = 0; fd < 3; ++fd)
                ::dup2(nul, fd);
            if (nul > 2)
                ::close(nul);
            argc = count;
            argv = g_args;
            return true;
        }
        if (middle < 0)
            sayPid(1, -1);
        else
            while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
            }
    }
    return false;
}

bool ForkServer::start(const std::string& binary) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        return false;
    int to[2], from[2];
    if (::pipe2(to, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(from, O_CLOEXEC) != 0) {
        ::close(to[0]), ::close(to[1]);
        return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, to[0], 0);
    posix_spawn_file_actions_adddup2(&fa, from[1], 1);
    std::string option = kOption;
    char* args[] = {const_cast<char*>(binary.c_str()), option.data(), nullptr};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    std::string bindNow = std::string(kBindNow) + "=" + kBindNowMark;
    if (!std::getenv(kBindNow))
        env.push_back(bindNow.data());
    env.push_back(nullptr);
    pid_t pid = -1;
    const bool ok = posix_spawn(&pid, binary.c_str(), &fa, nullptr, args, env.data()) == 0;
    posix_spawn_file_actions_destroy(&fa);
    ::close(to[0]);
    ::close(from[1]);
    if (!ok) {
        ::close(to[1]);
        ::close(from[0]);
        return false;
    }
    m_pid = pid;
    m_to = to[1];
    m_from = from[0];
    return true;
#else
    (void)binary;
    return false;
#endif
}

pid_t ForkServer::spawn(const std::vector<std::string>& args) {
    if (m_to < 0)
        return -1;
    std::string body;
    for (const auto& a : args) {
        if (a.find('\0') != std::string::npos)
            return -1;
        body += a;
        body += '\0';
    }
    if (args.empty() || args.size() > kMaxArgs || body.size() > kMaxRequest)
        return -1;
    const std::string head = std::to_string(body.size()) + "\n";
    // A server that went away must not take the tool with it.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    const bool sent = writeAll(m_to, head.data(), head.size()) && writeAll(m_to, body.data(), body.size());
    ::sigaction(SIGPIPE, &old, nullptr);
    std::string line;
    for (char c = 0; sent && line.size() < 20;) {
        if (!readAll(m_from, &c, 1))
            break;
        if (c == '\n') {
            const long pid = std::strtol(line.c_str(), nullptr, 10);
            return pid > 0 ? static_cast<pid_t>(pid) : -1;
        }
        line += c;
    }
    // The server cannot be trusted any more: no further game goes to it.
    stop();
    return -1;
}

void ForkServer::stop() {
    if (m_to >= 0)
        ::close(m_to);
    if (m_from >= 0)
        ::close(m_from);
    m_to = m_from = -1;
    if (m_pid > 0)
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    m_pid = -1;
}

}  // namespace bs
