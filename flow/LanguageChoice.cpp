/*
 * Settles which language code a run starts in and records a later choice. A stored or newly chosen
 * code counts only if Language::info knows it, so choose() refuses an unknown code before it
 * touches the current language or the store.
 */
#include "flow/LanguageChoice.h"

#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/text/Language.h"

namespace bs {

namespace {
constexpr const char* kKey = "Language";
}

std::string LanguageChoice::atStart(const std::string& commandLine, const std::vector<std::string>& systemLocales) {
    if (!commandLine.empty())
        return commandLine;
    const std::string stored = PlayerPrefs::getString(kKey, "");
    if (Language::info(stored))
        return stored;
    // An empty value means nothing was stored, so only a non-empty unknown code is logged.
    if (!stored.empty())
        Log::warning("settings store: Language '" + stored + "' is not one of the game's; ignored");
    return Language::pick(systemLocales);
}

bool LanguageChoice::choose(const std::string& code) {
    if (!Language::info(code))
        return false;
    Language::set(code);
    PlayerPrefs::setString(kKey, code);
    PlayerPrefs::save();
    return true;
}

}  // namespace bs
