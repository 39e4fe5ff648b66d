#pragma once
/// The editor's check of a level: the validation tool run in the background on the level's
/// files, its results read as they come. The program supplies the runner (it starts processes);
/// without one the editor says that checking is not available here.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bs {

class LevelCheck {
public:
    /// Games of one player and what it won, with the 95 % interval of its win rate.
    struct Player {
        int games = 0;
        int wins = 0;
        std::array<double, 2> interval{0, 1};
    };
    struct Report {
        bool running = false;
        bool finished = false;
        std::string error;  ///< the check could not run or ended without a report
        int done = 0;       ///< games played so far
        int total = 0;      ///< games the check plays
        int seeds = 0;
        Player strong;
        /// The novice player exists in this build (the tool plays it too).
        bool noviceKnown = false;
        Player novice;
        Player random;
        std::array<double, 3> shots{};            ///< 10th, 50th, 90th percentile of the shots a win needs
        std::array<double, 3> score{};            ///< the same of the scores within the moves
        std::optional<std::array<int, 3>> stars;  ///< the thresholds the tool derives
        std::string formatError;
        std::string note;  ///< after the count of games: where they run (" in the browser")
        std::vector<std::string> flags;  ///< the tool's flags, as it names them
    };

    virtual ~LevelCheck() = default;
    /// Starts checking level `level` of the level folder `folder` over `seeds` seeds.
    virtual bool start(const std::string& folder, int level, int seeds) = 0;
    /// What is known now; reads new results first.
    virtual const Report& poll() = 0;
    /// Stops the check and every game it started.
    virtual void stop() = 0;

    /// The tool's flag as a plain sentence.
    static std::string sentence(const std::string& flag);

    using Maker = std::function<std::unique_ptr<LevelCheck>()>;
    static void setMaker(Maker maker);
    /// A new runner, or nullptr when the program has none.
    static std::unique_ptr<LevelCheck> make();
};

}  // namespace bs
