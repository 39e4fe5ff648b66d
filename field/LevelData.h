#pragma once
/// The level description: static fields filled from a level file and read by the whole game
/// while the level is played, and the readers of the three level file forms. Every failed read
/// throws LevelError naming the file and line; the values read before the failure stay set.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "field/GameTypes.h"
#include "field/LevelHeader.h"
#include "field/Mission.h"

namespace bs {

class LevelData {
public:
    static constexpr int mapColumns = 11;
    /// Target stars that win a `Vertical` level.
    static constexpr int targetsToWin = 6;
    static constexpr int mapRows = 70;
    static constexpr int mapSize = mapColumns * mapRows;
    /// Rows of cells the builder lays out, and how many rows lower a round level's grid sits:
    /// its balls fit in grid rows 0 to cellRows - 1 - roundRowOffset.
    static constexpr int cellRows = 71;
    static constexpr int roundRowOffset = 6;

    /// Cell codes, row-major: cell (row, column) is at row * 11 + column; row 0 is the top.
    static std::array<int, mapSize> map;
    /// Mission goals; only the key=value reader fills them.
    static std::vector<Mission> requestMissions;
    static ModeGame mode;
    /// The most moves a level file may give.
    static constexpr int kMaxMoves = 999;
    /// Moves left. Game code writes it through setLimitAmount; only the key=value and XML
    /// readers store into it directly.
    static float limitAmount;
    /// Set once the key=value reader has met its "data=" line; never cleared by a reader.
    static bool startReadData;
    /// The colours in play: keys 0, 1, 2, … without gaps, each a distinct colour blue … yellow.
    static std::map<int, BallColor> colorsDict;
    /// Running key of the XML reader while it fills colorsDict.
    static int key;
    /// The colour limit: how many colours the fallback draws when the grid names none.
    static int colors;
    static int star1;
    static int star2;
    static int star3;

    static float LimitAmount();
    /// Stores the value, or 0 when it is negative: moves never go below zero.
    static void setLimitAmount(float value);

    /// Reads the mode of a level (LoadLevel) and returns it as the level's target kind;
    /// an Animals level gives 2, which Target does not name.
    static Target GetTarget(int levelNumber);
    /// Reads the level's file and hands it to the mode-only reader; true when read.
    static bool LoadLevel(int currentLevel);
    /// Mode-only reader: empties colorsDict and sets mode from every "MODE " line.
    static void ProcesDataFromString(const std::string& mapText, const std::string& source = "level text");
    /// Clears requestMissions, reads the level's file with the key=value reader; true when read.
    static bool LoadDataFromLocal(int currentLevel);
    /// Key=value reader ("GM=", "LMT=", "MNS", "data=" then comma rows). Leaves colorsDict,
    /// colors and the stars alone.
    static void ProcessGameDataFromString(const std::string& mapText, const std::string& source = "level text");
    /// Clears requestMissions, loads the level's resource once and reads it as XML.
    static void LoadDataFromXML(int currentLevel);
    /// Tile-map XML reader: "property" elements (GM, LMT, COLORS, STAR1..3) and 770 "tile"
    /// elements whose "gid" is the cell code, row by row.
    static void ProcessGameDataFromXML(const std::string& xmlText, const std::string& source = "level xml");
    /// Levels are shipped with the game; there is nothing to fetch.
    static void LoadDataFromURL(int currentLevel);
    /// The amount of the level's Stars mission after LoadDataFromLocal, or 0 when it has none.
    static int GetScoreTarget(int currentLevel);
    /// The first requested mission of that type, or nothing.
    static std::optional<Mission> GetMission(MissionType type);

    /// The full reader of the game's level text. Resets map to 0 first (a short level must not
    /// inherit the previous level's lower rows), then reads the keyed lines into the level
    /// description and the grid lines into map; "SIZE " and the limit kind are returned.
    /// Values that cannot be meant throw LevelError; values read as the format says but likely
    /// slips (a long grid token, LIMIT below 1, STARS out of order or below 0, an unused
    /// COLOR LIMIT outside 1..5) log one warning each. `source` names the file in messages.
    static LevelHeader ProcessGameText(const std::string& text, const std::string& source);
    /// Throws `LevelError` when a level just read cannot be played as it stands: no "LIMIT "
    /// or "STARS " line (it would keep the moves and stars of the level before), or a
    /// `Vertical` top row with so many empty cells that their target stars win at once.
    static void checkPlayable(const LevelHeader& header, const std::string& source);
    /// Text of the resource "Levels/<level>", loaded a second time when the first gives
    /// nothing; throws LevelError "cannot read level file <path>" when both fail.
    static std::string ReadLevelText(int level);
    /// The file the resource "Levels/<level>" is read from (in the level folder), as messages
    /// name it.
    static std::string levelFileName(int level);
    /// The colour fallback for a grid that names no colour: yellow, red, then colours drawn
    /// at random until `colors` are in play or every colour is taken.
    static void fillColorsFromLimit();

    /// Restores every field to its initial value (for tests).
    static void reset();
};

}  // namespace bs
