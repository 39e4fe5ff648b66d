#pragma once
/// The level designer's validation tool, `bloomshot --validate [LEVEL...] --seeds N`: checks
/// each level's files and lets the automatic player play it headless over N seeds, one game
/// per child process of this same program (the game's statics allow one game per process), as
/// many at a time as there are cores. Per level it reports the format check, the win rate with
/// its 95 % interval, the shots a win needs (from runs whose moves never run out), score
/// percentiles, stars reached, every stall or error with the command that repeats it, and the
/// win rate of a random shooter; it flags levels out of the curve and can derive and write star
/// thresholds and moves. Results are kept per level in a cache folder, so an interrupted or
/// budgeted run resumes where it stopped.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace bs {

class Validator {
public:
    /// True when the command line asks for the validation tool.
    static bool wanted(int argc, char** argv);
    /// Runs the tool; the exit status is 1 when a level has a format error, a stall, a failed
    /// game or no win at all, 2 for a bad argument, 0 otherwise.
    static int run(int argc, char** argv);

    /// Wilson score interval of `wins` out of `games` at 95 %, as fractions.
    static std::array<double, 2> interval(int wins, int games);
    /// The p-th percentile (0 to 100) of the values, by linear interpolation; 0 when empty.
    static double percentile(std::vector<double> values, double p);
    /// Star thresholds from the winning scores: one star at or below the lowest, two at the
    /// median, three at the 90th percentile, rounded down to tens; each at least a tenth (and
    /// 10 points) above the one before.
    static std::array<int, 3> deriveStars(const std::vector<int>& winningScores);
    /// The level text with its STARS and/or LIMIT line replaced (or added before the grid),
    /// everything else, line ends included, left as it was.
    static std::string rewrite(const std::string& text, const std::optional<std::array<int, 3>>& stars,
                               std::optional<int> moves);
    /// What the flags of one level are made from.
    struct Outcome {
        int level = 0;
        bool formatError = false;
        int stalls = 0;
        int errors = 0;           ///< failed games other than stalls
        int games = 0, wins = 0;  ///< within the moves
        int unlimitedGames = 0, unlimitedWins = 0;
        int noviceGames = 0, noviceWins = 0;
        int threeStars = 0;  ///< games within the moves that reached the third threshold
    };
    /// The level's own flags ("format", "stall", "error", "never won", "novice never wins",
    /// "no win in its moves", "too easy", "too hard", "no three stars"); "drop" compares it
    /// with the level before.
    static std::vector<std::string> flags(const Outcome& o);
    /// Level numbers from arguments such as "7" or "10-20"; nothing on a bad one.
    static std::optional<std::vector<int>> levelList(const std::vector<std::string>& args);
};

}  // namespace bs
