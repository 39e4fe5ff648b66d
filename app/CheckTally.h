#pragma once
/// The editor's check results as they come, one finished game at a time (a line of the
/// validation tool's cache, or a game a browser worker played): the report's win rates with
/// their intervals, the shots and score percentiles, the derived stars and, for a check that
/// has no tool to flag the level, the tool's own flags.
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/LevelCheck.h"

namespace bs {

class CheckTally {
public:
    /// Forgets every result; `stars` are the level's thresholds (for the three-star flag).
    void reset(int level, const std::array<int, 3>& stars);
    /// Counts one game (`kind`, `state`, `score`, `shots`, `error`) into the report.
    void add(const nlohmann::json& result, LevelCheck::Report& r);
    /// The flags the validation tool would give the level on these results.
    std::vector<std::string> flags(const LevelCheck::Report& r) const;

private:
    int m_level = 0;
    std::array<int, 3> m_stars{};
    std::vector<double> m_shots, m_scores;
    std::vector<int> m_winning;
    int m_stalls = 0, m_errors = 0, m_unlimitedGames = 0, m_unlimitedWins = 0, m_threeStars = 0;
};

}  // namespace bs
