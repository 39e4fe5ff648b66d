#pragma once
/// The keys under which the game keeps its values in the settings store. The strings are what
/// stored files and scripts hold: a key is renamed only together with a way to read the old one.
#include <string>

namespace bs {

class StoreKeys {
public:
    // Progress.
    /// The level last chosen (on the map, by the menus, by --level).
    static constexpr const char* OpenLevel = "OpenLevel";
    /// A level's stars 0..3: "Level.007.StarsCount" for level 7.
    static std::string stars(int level);
    /// A level's best score: "Score7" for level 7.
    static std::string score(int level);

    // The player's purse and lives.
    static constexpr const char* Gems = "Gems";
    static constexpr const char* Lifes = "Lifes";
    /// Seconds left until the next life comes back.
    static constexpr const char* RestLifeTimer = "RestLifeTimer";
    /// When the game was last left, as an ISO time.
    static constexpr const char* DateOfExit = "DateOfExit";
    static constexpr const char* FiveBallsBoost = "FiveBallsBoost";
    static constexpr const char* ColorBallBoost = "ColorBallBoost";
    static constexpr const char* FireBallBoost = "FireBallBoost";

    // Settings and one-time marks.
    /// 1 once the first start has handed out the starting values.
    static constexpr const char* Lauched = "Lauched";
    /// Music and sound on (1) or off (0).
    static constexpr const char* Music = "Music";
    static constexpr const char* Sound = "Sound";
    /// 1 silences the field's sounds.
    static constexpr const char* noSound = "noSound";
    /// The playable character chosen, 1 to 7; 0 lets the level pick one.
    static constexpr const char* compa = "compa";
    /// 1 once the player has rated the game.
    static constexpr const char* rate = "rate";
    /// 1 once the player has gone to the new game's page from the exit panel.
    static constexpr const char* gonew = "gonew";

    // The store test scene's own values.
    static constexpr const char* Saves = "Saves";
    static constexpr const char* Text = "Text";
    static constexpr const char* Half = "Half";
    /// "Key12" for save 12.
    static std::string numbered(int n);
};

}  // namespace bs
