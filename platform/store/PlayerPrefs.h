#pragma once
/// Player settings: int, float and string values by key, held in memory. Only save() writes,
/// to `prefs.json` in the opened folder, replacing it atomically and keeping the previous good
/// file as `prefs.json.bak` (also replaced in one step). Temporary files carry the writer's
/// process id, so several games may share a folder; the last complete save wins. Main thread
/// only.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace bs {

class PlayerPrefs {
public:
    /// Loads the store of `folder` (created if missing), replacing the in-memory values; unsaved
    /// changes are dropped. A damaged `prefs.json` (anything the reader cannot take, running
    /// out of memory on it included, or nesting deeper than 64) is kept aside as
    /// `prefs.json.damaged` and the `.bak` copy (or an empty store) is loaded; a damaged `.bak`
    /// is kept aside as `prefs.json.bak.damaged`. Entries in another form than their type's
    /// ({"i": 5000.0}, {"i": "2"}) are taken as the value they plainly mean; when any entry is
    /// skipped or taken so, a copy of the file as it was is kept under the same damaged name. If the folder cannot be
    /// created, written or its store read, the store stays in memory only and problem() says
    /// why (not logged here: the caller tells the player or fails the run, once).
    static void open(const std::string& folder);
    /// open() on the per-user data folder of the game.
    static void openDefault();
    /// Forgets the file and all values: back to an empty in-memory store.
    static void close();

    /// A missing key gives `def`. An int read of a float truncates toward zero (clamped to the
    /// int range), a float read of an int converts it; a string read of a number, or a number
    /// read of a string, gives `def`.
    static int getInt(const std::string& key, int def = 0);
    static float getFloat(const std::string& key, float def = 0.0f);
    static std::string getString(const std::string& key, const std::string& def = "");

    /// Setting replaces the key's value and type. NaN or infinity is stored as 0 with a warning;
    /// a key or string that is not valid UTF-8 is refused with a warning.
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);

    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();

    /// Writes the store to disk. False (with a log line) when nothing was written: no folder
    /// is open or the write failed, in which case the old file is left as it was.
    static bool save();
    /// Why the first save that failed since open() failed (a folder given, the write refused),
    /// empty while every save worked. A store in memory only does not count: problem() says why.
    static const std::string& saveFailure();

    /// Every key with its plain value, keys sorted: {"Gems": 5, "Music": 1.0, "Name": "x"}.
    static nlohmann::json snapshot();
    /// Why the folder given to the last open() is not used (one line), empty when it is, or
    /// when no folder was given.
    static const std::string& problem();
    /// Replaces the store with the values of a store file's text, in memory only; false with
    /// the reason when the text is not a store. Never throws.
    static bool loadText(const std::string& text, std::string& why);
    /// The store's values as the text save() writes.
    static std::string text();
    /// Path of `prefs.json`, or empty while the store is in memory only.
    static std::string filePath();
    /// True when memory may differ from `prefs.json`: values changed since the last save, or
    /// the store was recovered from the `.bak` or started empty after damage.
    static bool dirty();

    /// While held, save() and writeFile() write nothing (and report success): a run that
    /// replays what was already stored must not store it again.
    static void holdWrites(bool on);
    static bool writesHeld();
    /// The opened folder is removed when the run ends (a headless run without a data folder):
    /// its files are written as ever, but nothing waits for them to reach the disk.
    static void setThrownAway(bool on);
    /// Copies the opened folder's files into `folder` (made) and goes on there, the values and
    /// what is known of the files as they were: a forked copy of the game keeps a store of
    /// its own. False when no folder is open or the copy failed (the old one stays open).
    static bool copyTo(const std::string& folder);
    /// Replaces the values with those of a store file's text, keeping the opened folder; false
    /// with the reason when the text is not a store (the values are then left as they were).
    static bool replaceValues(const std::string& text, std::string& why);

    /// Files of the game's own beside the store (`name` is a plain file name). writeFile
    /// replaces the file in one step like save() does (temporary file, flushed, renamed), so
    /// a kill leaves the old content or the new one. False with a log line when no folder is
    /// open or the write failed. readFile gives nothing for a missing or unreadable file.
    static bool writeFile(const std::string& name, const std::string& bytes);
    static std::optional<std::string> readFile(const std::string& name);
    static void removeFile(const std::string& name);
};

}  // namespace bs
