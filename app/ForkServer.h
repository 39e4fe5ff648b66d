#pragma once
/// Starts the validation tool's games without loading the program anew for each. The tool runs
/// one `bloomshot --fork-server`, which stops at the top of main before anything of the game
/// has run or been allocated, and reads game command lines on its input; for each it forks a
/// process that goes on from there as if the program had been started with that command line,
/// so every game still has a process of its own in the state of a fresh start. Loading the
/// program and its 60-odd libraries cost about a third of a short headless game.
///
/// Each game is forked by a middle process that ends at once, so that it becomes the tool's own
/// child (the tool is made a subreaper) and the tool waits for it, times it and kills it as it
/// does a spawned one; the middle process borrows the server's memory (vfork), so only the
/// game's fork copies it. The server binds every symbol at its start, once for all games.
#include <sys/types.h>

#include <string>
#include <vector>

namespace bs {

class ForkServer {
public:
    /// True when the command line asks for the server.
    static bool wanted(int argc, char** argv);
    /// Serves until its input closes: false in the server when it is done; true in a game's
    /// process, with `argc` and `argv` its game's command line (the first word the program).
    static bool serve(int& argc, char**& argv);

    ForkServer() = default;
    ForkServer(const ForkServer&) = delete;
    ForkServer& operator=(const ForkServer&) = delete;
    ~ForkServer() { stop(); }

    /// The tool's side: makes this process a subreaper and starts the server from `binary`
    /// (this program); false when either cannot be done.
    bool start(const std::string& binary);
    /// Starts a game with these arguments (the first the program, as for posix_spawn), its
    /// output going nowhere; its process id, or -1 when the server cannot.
    pid_t spawn(const std::vector<std::string>& args);
    /// Closes the server's input; it ends and is waited for.
    void stop();

private:
    pid_t m_pid = -1;
    int m_to = -1, m_from = -1;
};

}  // namespace bs
