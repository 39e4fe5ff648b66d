#pragma once
/// The editor's level check on the desktop: this program started as the validation tool
/// (`--validate N --json`) in its own process group, which plays each game in a process of its
/// own. Results are read from the tool's cache file line by line as the games end; the tool's
/// report, at the end, gives the flags and the derived stars.
#include <sys/types.h>

#include <string>

#include "app/CheckTally.h"
#include "content/LevelCheck.h"

namespace bs {

class ValidatorCheck : public LevelCheck {
public:
    /// `waitMs`: how long a poll waits for a result while games run (a headless run, whose
    /// frames would otherwise race far ahead of the games).
    explicit ValidatorCheck(int waitMs) : m_waitMs(waitMs) {}
    ~ValidatorCheck() override { stop(); }
    bool start(const std::string& folder, int level, int seeds) override;
    const Report& poll() override;
    void stop() override;

    /// Whether this build's automatic player has a novice mode.
    static bool noviceKnown();

private:
    void readResults();
    void readReport();
    int m_waitMs = 0;
    pid_t m_pid = -1;
    std::string m_folder, m_cacheFile, m_reportFile;
    size_t m_readUpTo = 0;
    int m_level = 0;
    Report m_report;
    CheckTally m_tally;
};

}  // namespace bs
