/*
 * Moves one level between its two text files, the document in memory, the undo and redo steps and
 * the running game. Test plays and checks work on copies written to scratch folders, so the saved
 * files stay as they are. startTest points TextResources at such a copy and sets some stored keys
 * aside; endTest puts both back, so the two belong together as a pair.
 */
#include "content/EditorSession.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "flow/Level.h"
#include "platform/app/Engine.h"
#include "platform/core/InputFile.h"
#include "platform/core/TextResources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

namespace {

namespace fs = std::filesystem;

// Read as the game reads level files: a pipe or a device in the folder is never waited on.
std::optional<std::string> readFile(const fs::path& p) {
    InputFile::Result r = InputFile::read(p.string());
    if (!r.ok())
        return std::nullopt;
    return std::move(r.text);
}

bool writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// The process id keeps the scratch files of two editors running at once apart.
fs::path scratchRoot() { return fs::temp_directory_path() / ("bloomshot-editor-" + std::to_string(::getpid())); }

// The scratch files of test plays and checks go when the program ends.
struct ScratchCleaner {
    // Set by scratch(), so a run that made no scratch folder removes nothing at exit.
    bool used = false;
    ~ScratchCleaner() {
        std::error_code ec;
        if (used)
            fs::remove_all(scratchRoot(), ec);
    }
};
ScratchCleaner cleaner;

}  // namespace

std::string EditorSession::levelFolder() {
    // Kept after the first answer, because during a test play TextResources names the scratch
    // folder while this must still name the real one.
    if (s_folder.empty())
        s_folder = TextResources::levelFolder();
    return s_folder;
}

std::string EditorSession::scratch(const std::string& part) {
    const fs::path p = scratchRoot() / part;
    cleaner.used = true;
    std::error_code ec;
    fs::create_directories(p, ec);
    return p.string();
}

// A number is taken if either folder has its text file: with 1 and 2 in the level folder and 3 in
// ownFolder the result is 4. An empty folder name counts as holding no levels.
int EditorSession::firstFreeLevel() {
    int n = 1;
    auto taken = [](const std::string& folder, int k) {
        return !folder.empty() && fs::exists(fs::path(folder) / (std::to_string(k) + ".txt"));
    };
    while (taken(levelFolder(), n) || taken(ownFolder, n))
        ++n;
    return n;
}

void EditorSession::open(int n) {
    level = n;
    // A level of the designer's own folder stands before the shipped one of that number.
    const bool own = !ownFolder.empty() && fs::exists(fs::path(ownFolder) / (std::to_string(n) + ".txt"));
    const fs::path folder = own ? ownFolder : levelFolder();
    const std::optional<std::string> text = readFile(folder / (std::to_string(n) + ".txt"));
    const std::optional<std::string> specials = readFile(folder / (std::to_string(n) + ".specials"));
    // Without a readable level text the document is blank, even if a specials file was found. The
    // last argument tells an empty specials file from a missing one.
    doc = text ? LevelDocument::read(*text, specials.value_or(""), specials.has_value()) : LevelDocument::blank();
    opened = true;
}

void EditorSession::reload() {
    // Must come before open, which replaces doc.
    remember();
    open(level);
}

bool EditorSession::writeFiles(const std::string& folder, const LevelDocument& d, std::string& message) {
    const fs::path txt = fs::path(folder) / (std::to_string(level) + ".txt");
    const fs::path specials = fs::path(folder) / (std::to_string(level) + ".specials");
    if (!writeFile(txt, d.levelText())) {
        message = "cannot write " + txt.string();
        return false;
    }
    std::error_code ec;
    if (d.hasSpecialsFile()) {
        if (!writeFile(specials, d.specialsText())) {
            message = "cannot write " + specials.string();
            return false;
        }
    } else {
        // A specials file left from an earlier save would be read back with this level on the next
        // open.
        fs::remove(specials, ec);
    }
    message = "saved " + txt.filename().string() + (d.hasSpecialsFile() ? " and " + specials.filename().string() : "");
    return true;
}

bool EditorSession::save(std::string& message) {
    doc.trimAddedRows();
    std::string folder = levelFolder();
    if (!ownFolder.empty()) {
        std::error_code ec;
        fs::create_directories(ownFolder, ec);
        folder = ownFolder;
    }
    const bool ok = writeFiles(folder, doc, message);
    if (ok && afterSave)
        afterSave();
    return ok;
}

void EditorSession::openTexts(int n, const std::optional<std::string>& levelText,
                              const std::optional<std::string>& specials) {
    remember();
    if (n > 0)
        level = n;
    const std::string text = levelText ? *levelText : doc.levelText();
    // Given specials win. A new level text without specials gets none, so those of the previous
    // level don't end up on it; the current ones stay only when neither text is given.
    const std::string specialsBody = specials ? *specials : levelText ? std::string() : doc.specialsText();
    doc = LevelDocument::read(text, specialsBody, specials.has_value() || (!levelText && doc.hasSpecialsFile()));
    opened = true;
    s_outsideChange = true;
}

// Reading the flag also clears it, so each change is reported to one caller only.
bool EditorSession::takeOutsideChange() { return std::exchange(s_outsideChange, false); }

void EditorSession::downloadFiles() {
    if (!download)
        return;
    doc.trimAddedRows();
    download(std::to_string(level) + ".txt", doc.levelText());
    if (doc.hasSpecialsFile())
        download(std::to_string(level) + ".specials", doc.specialsText());
}

void EditorSession::remember() {
    undoSteps.push_back(doc);
    // A new change starts from here, so the steps that were undone no longer follow on from the
    // document.
    redoSteps.clear();
    // A long session keeps its last few hundred steps.
    if (undoSteps.size() > 500)
        undoSteps.erase(undoSteps.begin());
}

void EditorSession::forgetIfUnchanged() {
    if (!undoSteps.empty() && undoSteps.back().sameLevel(doc))
        undoSteps.pop_back();
}

bool EditorSession::undo() {
    if (undoSteps.empty())
        return false;
    // The current document changes sides before it is replaced: with undo steps A, B and document
    // C, undo leaves A, document B and redo step C, and redo reverses exactly that.
    redoSteps.push_back(doc);
    doc = undoSteps.back();
    undoSteps.pop_back();
    return true;
}

bool EditorSession::redo() {
    if (redoSteps.empty())
        return false;
    undoSteps.push_back(doc);
    doc = redoSteps.back();
    redoSteps.pop_back();
    return true;
}

void EditorSession::startTest() {
    std::string message;
    const std::string folder = scratch("play");
    levelFolder();  // known before the game's folder takes its place
    if (!writeFiles(folder, doc, message))
        return;
    // The test play must not change the player's record of this level.
    s_kept.clear();
    // Whether the key existed is kept beside its value, since getInt gives 0 for a missing key as
    // well; endTest then deletes such a key instead of storing 0.
    for (const std::string& key : {Level::starsKey(level), Level::scoreKey(level), std::string(StoreKeys::OpenLevel)})
        s_kept.push_back({key, PlayerPrefs::hasKey(key), PlayerPrefs::getInt(key, 0)});
    TextResources::setLevelFolder(folder);
    PlayerPrefs::setInt(StoreKeys::OpenLevel, level);
    // Set before the scene loads: the wrapped scene builders add BackToEditor only while this is
    // true.
    testing = true;
    Engine::get().loadScene("game");
}

void EditorSession::endTest() {
    if (!testing)
        return;
    // Cleared first, so a further call before the editor scene has taken over returns at once
    // instead of restoring again.
    testing = false;
    TextResources::setLevelFolder(levelFolder());
    for (const Kept& k : s_kept) {
        if (k.had)
            PlayerPrefs::setInt(k.key, k.value);
        else
            PlayerPrefs::deleteKey(k.key);
    }
    s_kept.clear();
    Engine::get().loadScene("editor");
}

bool EditorSession::startCheck(std::string& message) {
    // The checker is made once and reused; make may give nothing, which is reported as a message.
    if (!check)
        check = LevelCheck::make();
    if (!check) {
        message = "checking is not available here";
        return false;
    }
    doc.trimAddedRows();
    const std::string folder = scratch("check");
    if (!writeFiles(folder, doc, message))
        return false;
    if (!check->start(folder, level, seeds)) {
        message = check->poll().error;
        return false;
    }
    // A copy, so that painting on while the check runs does not change the level its results are
    // for.
    checked = doc;
    // writeFiles left its "saved" text here; a successful start returns an empty message.
    message.clear();
    return true;
}

const LevelCheck::Report* EditorSession::pollCheck() { return check ? &check->poll() : nullptr; }

}  // namespace bs
