#pragma once
/// The editor's level check in the browser. A page has no processes to start, so the page
/// plays the games in Web Workers, each game in a module instance of its own (the game's
/// statics allow one game per instance), a few at a time, and hands back each result as its
/// game ends. The browser plays fewer games than the desktop tool and says so in the report.
#include <string>

#include "app/CheckTally.h"
#include "content/LevelCheck.h"

namespace bs {

class WebCheck : public LevelCheck {
public:
    /// Seeds per kind of game at most: a phone's browser is slow and short of memory.
    static constexpr int kMostSeeds = 6;

    ~WebCheck() override { stop(); }
    bool start(const std::string& folder, int level, int seeds) override;
    const Report& poll() override;
    void stop() override;

private:
    Report m_report;
    CheckTally m_tally;
};

}  // namespace bs
