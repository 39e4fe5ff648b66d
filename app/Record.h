#pragma once
/// One recorded run of the game: what it started from (seed, first scene, level and the hash
/// of its file, the build, the screen, the settings store) and, frame by frame, the time step
/// and everything from outside that the frame saw (pointer, keys, buttons pressed by name,
/// actions of the automatic player, resizes, the application's background and foreground,
/// what adverts and purchases came to). Replaying it gives the same frames.
///
/// The file is a few text lines of header, the store's text, then a compact binary body.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Math.h"

namespace bs {

class Record {
public:
    struct Event {
        enum class Kind : char {
            Pointer = 'P',    ///< press (down) or release at x, y
            Secondary = 'Q',  ///< the secondary button pressed (down) or released at x, y
            Move = 'M',       ///< pointer moved to x, y
            Key = 'K',        ///< key a pressed (down) or released
            Wheel = 'W',      ///< x notches
            Button = 'B',     ///< the button at the path `text` pressed by name
            Call = 'C',       ///< an action of the automatic player, `text` names it
            Resize = 'S',     ///< the game screen became a x b pixels
            App = 'A',        ///< application event a (background, foreground, focus)
            Outcome = 'O',    ///< something the game did not decide: kind a, result b
        };
        Kind kind = Kind::Move;
        bool down = false;
        float x = 0, y = 0;
        int a = 0, b = 0;
        std::string text;
        bool operator==(const Event&) const = default;
    };
    /// Outcome kinds (Event::a) and their results (Event::b).
    enum class Outcome : int { AdvertLoad = 0, AdvertEnd = 1, BannerCover = 2 };

    struct Frame {
        double dt = 1.0 / 60.0;
        std::vector<Event> events;
    };

    std::string version;  ///< the build that made it
    uint64_t seed = 1;
    std::string scene = "game";  ///< the scene the run starts in
    int level = 0;               ///< the level played (0: the run starts outside a level)
    std::string levelHash;       ///< of the level's files, empty without a level
    int width = 540, height = 960;
    bool unlimitedMoves = false;
    /// The run's adverts came from a live back end (their answers are in the record), not the
    /// deterministic headless one; `adLoads` is the number of loads it had started by then.
    bool liveAds = false;
    int adLoads = 0;
    int adCover = 0;    ///< the banner's cover of the screen then, in hundredths of canvas units
    int score = 0;      ///< the score the run ended with (best records)
    std::string store;  ///< the settings store's text at the start
    /// A record that starts inside a run (at a level's start) keeps what the run had then:
    /// the generator's state (empty: seeded with `seed`), the clocks, and the pointer.
    std::string randomState;
    std::optional<Engine::Clock> clock;
    Vector2 pointer;
    bool pointerHeld = false;
    std::vector<Frame> frames;

    std::string encode() const;
    /// The record in `bytes`, or nothing with the reason in `why`; never throws.
    static std::optional<Record> decode(const std::string& bytes, std::string& why);

    /// The build's own version, written into every record.
    static const std::string& buildVersion();
    /// Hash of the files of level `n` in the level folder; empty when it has none.
    static std::string levelFileHash(int n);
    /// A window's frame time rounded so that it is written exactly (10 microsecond steps).
    static double recordable(double seconds);
};

}  // namespace bs
