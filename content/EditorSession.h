#pragma once
/// What the level editor keeps between its scenes: the level being drawn, its undo and redo
/// steps, the check running in the background, and the state of a test play. Everything is
/// static, so the painting outlives a test play in the game scene and the editor finds it
/// as it was when it comes back.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelCheck.h"
#include "field/LevelDocument.h"

namespace bs {

class EditorSession {
public:
    /// The level number of the files the editor reads and writes.
    static inline int level = 0;
    static inline LevelDocument doc;
    /// Set once a level is open; the editor opens one on its first start.
    static inline bool opened = false;
    static inline std::vector<LevelDocument> undoSteps, redoSteps;
    /// Seeds the check plays the level with (each: within the moves, unlimited, at random).
    static inline int seeds = 20;
    /// The most seeds the check's runner plays (the browser's plays fewer games).
    static inline int mostSeeds = 200;
    static inline std::unique_ptr<LevelCheck> check;
    /// The level as it was when the check started (the results are for it).
    static inline std::optional<LevelDocument> checked;
    /// A test play runs in the game scene and comes back to the editor when it ends.
    static inline bool testing = false;

    /// Where the designer's levels are kept when the level folder cannot be written (the
    /// browser's store): saves go there, and a level is read from there before the level folder.
    static inline std::string ownFolder;
    /// Called after a save (the browser writes its store out).
    static inline std::function<void()> afterSave;
    /// Where the device offers its own files (the browser): "Open" asks for a level's files,
    /// "Download" hands over the level's two files as they would be saved.
    static inline std::function<void()> openFromDevice;
    static inline std::function<void(const std::string& name, const std::string& text)> download;

    /// Opens level `n` from the level folder, or a new level when it has no file.
    static void open(int n);
    /// The lowest level number without a level file.
    static int firstFreeLevel();
    /// Takes a level's texts from outside the level folder (files of the device) as an undo
    /// step: `n` 0 keeps the level number; no level text keeps the level's own.
    static void openTexts(int n, const std::optional<std::string>& levelText,
                          const std::optional<std::string>& specials);
    /// Whether the level changed outside the editor's own controls since the last call.
    static bool takeOutsideChange();
    /// Hands the level's files to `download`.
    static void downloadFiles();
    /// Reads the level's files again (an undo step).
    static void reload();
    /// Writes the level's files into the level folder; the message says what was written or why not.
    static bool save(std::string& message);

    /// Keeps the level as it is now as an undo step (before a change).
    static void remember();
    /// Forgets the last undo step when the change after it changed nothing.
    static void forgetIfUnchanged();
    static bool undo();
    static bool redo();

    /// Writes the level into a scratch folder and starts the game on it.
    static void startTest();
    /// Back from the game: the level folder and the player's record of the level as before.
    static void endTest();
    /// Starts the background check on the level as it is now; false with a message when it cannot.
    static bool startCheck(std::string& message);
    /// The check's report, read anew (nothing when no check ran).
    static const LevelCheck::Report* pollCheck();

    /// The level folder the editor reads and writes (not the scratch folder of a test play).
    static std::string levelFolder();

private:
    static std::string scratch(const std::string& part);
    static bool writeFiles(const std::string& folder, const LevelDocument& d, std::string& message);
    static inline std::string s_folder;
    static inline bool s_outsideChange = false;
    struct Kept {
        std::string key;
        bool had = false;
        int value = 0;
    };
    static inline std::vector<Kept> s_kept;
};

}  // namespace bs
