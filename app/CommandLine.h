#pragma once
/// Command-line options of the game. `parse` never exits or prints: it returns the options,
/// or the text to show and the exit status (0 for --help, 2 for any bad argument).
#include <cstdint>
#include <optional>
#include <string>

namespace bs {

class CommandLine {
public:
    struct Options {
        bool headless = false;
        int frames = -1;        ///< frames to run before quitting; -1: no limit
        uint64_t seed = 1;
        std::string data;       ///< settings-store folder; empty: the default one
        std::string levels;     ///< level folder; empty: the one shipped with the game
        std::string script;     ///< input script for headless runs; empty: none
        std::string dump;       ///< file for the state dump at the end; empty: none
        std::string screenshot; ///< .png written at the end; empty: none
        std::string audioOut;   ///< .wav the game's mix is written to, at the game's pace; empty: none
        std::string scene;      ///< test scene to open instead of the menu; empty: none
        std::string adsSettings; ///< advert settings file; empty: content/LevelEditorBase.txt
        std::string record;     ///< file the run's record is written to; empty: none
        std::string replay;     ///< record to play back instead of playing; empty: none
        std::string lang;       ///< language code for this run (checked); empty: the stored or the system's
        int level = 0;          ///< start straight in the game scene with this level; 0: none
        int edit = 0;           ///< open this level in the level editor; 0: none
        bool autoplay = false;
        /// The automatic player may spend the boost stocks (implies autoplay).
        bool autoplayBoosts = false;
        /// The automatic player shoots at random (a baseline for level validation; implies autoplay).
        bool autoplayRandom = false;
        /// The automatic player plays like a person new to the game (implies autoplay).
        bool autoplayNovice = false;
        /// The level's moves never run out (level validation counts the shots a win needs).
        bool unlimitedMoves = false;
        /// With unlimitedMoves: the dump file of the same game within its moves, forked where
        /// the moves are first topped up (see LimitedBranch); empty: none.
        std::string alsoWithinMoves;
        /// Nobody watches the headless run: what only shows (the aiming guide) is not made.
        bool unwatched = false;
        bool dev = false;
        bool verbose = false;
        int width = 540;
        int height = 960;

        bool operator==(const Options&) const = default;
    };

    struct ParseResult {
        std::optional<Options> options;  ///< set only when the game should run
        int exitCode = 0;
        std::string message;             ///< help text, or one line naming the bad argument
    };

    /// Reads argv[1..argc-1]; argv[0] is the program name and is ignored.
    static ParseResult parse(int argc, char** argv);
};

}  // namespace bs
