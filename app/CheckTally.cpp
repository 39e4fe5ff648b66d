/*
 * Folds finished games one by one into a report the caller holds, and keeps beside it the raw
 * scores, shot counts and failure counts that the report alone cannot give back. reset() starts a
 * level, add() updates the report, and flags() draws on both sides, so they need to be used with
 * the same level and report.
 */
#include "app/CheckTally.h"

#include "app/Validator.h"

namespace bs {

// The report is not touched here: add() only raises its counts, so the caller has to clear it
// together with this.
void CheckTally::reset(int level, const std::array<int, 3>& stars) {
    *this = CheckTally{};
    m_level = level;
    m_stars = stars;
}

void CheckTally::add(const nlohmann::json& j, LevelCheck::Report& r) {
    if (!j.is_object())
        return;
    ++r.done;
    const std::string kind = j.value("kind", "");
    const std::string error = j.value("error", "");
    const int score = j.value("score", 0);
    const bool won = j.value("state", "") == "Win" && error.empty();
    if (kind == "check") {
        r.formatError = error;
        return;
    }
    if (!error.empty()) {
        // As the tool counts them: a failed game is a problem, not a game played.
        (error.find("did not finish the level") != std::string::npos ? m_stalls : m_errors)++;
        return;
    }
    if (kind == "play") {
        ++r.strong.games;
        m_scores.push_back(score);
        if (won) {
            ++r.strong.wins;
            m_winning.push_back(score);
        }
        if (score >= m_stars[2])
            ++m_threeStars;
    } else if (kind == "unlimited") {
        ++m_unlimitedGames;
        if (won) {
            ++m_unlimitedWins;
            m_shots.push_back(j.value("shots", 0));
        }
    } else if (kind == "random" || kind == "novice") {
        LevelCheck::Player& p = kind == "random" ? r.random : r.novice;
        ++p.games;
        if (won)
            ++p.wins;
    }
    // Worked out again from all results so far, so the report is current after each counted game;
    // a "check" result or a failed game returns earlier and leaves these figures as they were.
    for (LevelCheck::Player* p : {&r.strong, &r.novice, &r.random})
        p->interval = Validator::interval(p->wins, p->games);
    const double at[] = {10, 50, 90};
    for (size_t i = 0; i < 3; ++i) {
        r.shots[i] = Validator::percentile(m_shots, at[i]);
        r.score[i] = Validator::percentile(m_scores, at[i]);
    }
    // Until the first win r.stars keeps what the caller had in it.
    if (!m_winning.empty())
        r.stars = Validator::deriveStars(m_winning);
}

std::vector<std::string> CheckTally::flags(const LevelCheck::Report& r) const {
    return Validator::flags({.level = m_level,
                             .formatError = !r.formatError.empty(),
                             .stalls = m_stalls,
                             .errors = m_errors,
                             .games = r.strong.games,
                             .wins = r.strong.wins,
                             .unlimitedGames = m_unlimitedGames,
                             .unlimitedWins = m_unlimitedWins,
                             .noviceGames = r.novice.games,
                             .noviceWins = r.novice.wins,
                             .threeStars = m_threeStars});
}

}  // namespace bs
