// The editor's check results as they come in: failed games counted as the validation tool
// counts them, and the tool's flags for a check that has no tool behind it (the browser's).
#include <gtest/gtest.h>

#include "app/CheckTally.h"

using json = nlohmann::json;

// Each row feeds one level's results to a fresh tally in order, then compares the counts, the
// flags and whether stars were derived. Flags are compared as a whole vector, so their order
// matters as well as their text.
TEST(CheckTally, CountsGamesAsTheToolDoesAndFlagsTheLevel) {
    struct Case {
        const char* name;
        int level;
        std::vector<json> results;
        int games, wins, done;
        std::vector<std::string> flags;
    };
    // The format check counts towards done but not as a game: check, one play and one unlimited
    // give done 3 and games 1.
    const json check = {{"kind", "check"}, {"error", ""}};
    auto play = [](const char* state, int score) { return json{{"kind", "play"}, {"state", state}, {"score", score}}; };
    auto unlimited = [](const char* state, int shots) {
        return json{{"kind", "unlimited"}, {"state", state}, {"shots", shots}};
    };
    // A result with an error still counts as done. With check, stall, crash and one win, done is 4
    // while games stays 1, and the two failures show up only as flags.
    const json stall = {{"kind", "play"}, {"error", "automatic play did not finish the level within 1200 s"}};
    const json crash = {{"kind", "random"}, {"error", "no dump"}};
    const std::vector<Case> cases = {
        {"won and three stars", 3, {check, play("Win", 3500), unlimited("Win", 20)}, 1, 1, 3, {}},
        {"too easy past level 5",
         8,
         {check, play("Win", 2500), play("Win", 2600)},
         2,
         2,
         3,
         {"too easy", "no three stars"}},
        {"won only without a move limit",
         8,
         {check, play("Lose", 900), unlimited("Win", 40)},
         1,
         0,
         3,
         {"no win in its moves", "too hard", "no three stars"}},
        {"a stall and a crash are no games", 3, {check, stall, crash, play("Win", 3100)}, 1, 1, 4, {"stall", "error"}},
        {"a level that does not read",
         3,
         {{{"kind", "check"}, {"error", "3.txt line 6: bad cell"}}},
         0,
         0,
         1,
         {"format"}},
        {"the first levels go by the novice",
         8,
         {check, play("Win", 3500), {{"kind", "novice"}, {"state", "Lose"}, {"score", 800}}},
         1,
         1,
         3,
         {"novice never wins", "too hard"}},
        {"never won", 3, {check, play("Lose", 100), unlimited("Lose", 0)}, 1, 0, 3, {"never won", "no three stars"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bs::CheckTally tally;
        tally.reset(c.level, {1000, 2000, 3000});
        bs::LevelCheck::Report r;
        // One report gathers all of a row's results, so the counts build up from one add to the
        // next.
        for (const json& j : c.results)
            tally.add(j, r);
        EXPECT_EQ(r.strong.games, c.games);
        EXPECT_EQ(r.strong.wins, c.wins);
        EXPECT_EQ(r.done, c.done);
        EXPECT_EQ(tally.flags(r), c.flags);
        // Stars need a win within the move limit: a row whose only win is an unlimited one expects
        // none.
        EXPECT_EQ(r.stars.has_value(), c.wins > 0);
    }
}
