#pragma once
/// One headless run that gives both the game with unlimited moves and the same game within
/// its moves (`--unlimited-moves --also-within-moves FILE`, the validation tool's two runs of
/// a seed). The two are the same game until the first frame in which the moves would be
/// topped up; there the process forks, the copy plays on within its moves (its own store
/// folder, its dump to FILE) and this one goes on with unlimited moves. At the end this one
/// waits for the copy and writes FILE.status: "same" when the moves were never topped up (the
/// game within its moves is this very game: this dump, this exit status), else the copy's
/// wait status and its processor seconds; "forked" while the copy has not ended.
#include <sys/types.h>

#include <string>

namespace bs {

class LimitedBranch {
public:
    /// `file`: where the game within its moves writes its dump; empty: no branch.
    explicit LimitedBranch(std::string file) : m_file(std::move(file)) {}
    LimitedBranch(const LimitedBranch&) = delete;
    LimitedBranch& operator=(const LimitedBranch&) = delete;

    /// Called where the moves are topped up: forks when they would be for the first time.
    /// True in the copy, which plays on within its moves; `storeFolder` (the run's thrown-away
    /// store folder) is then the copy's own.
    bool split(std::string& storeFolder);
    /// Where this process writes its dump: `dump`, or FILE in the copy.
    const std::string& dumpFile(const std::string& dump) const { return m_copy ? m_file : dump; }
    /// At the end: waits for the copy and writes FILE.status; returns `exitCode`.
    int finish(int exitCode);

private:
    void writeStatus(const std::string& text) const;

    std::string m_file;
    bool m_copy = false;
    pid_t m_child = -1;
};

}  // namespace bs
