#pragma once
/// Which language the game speaks: at start, the one asked for on the command line, else the
/// player's choice kept in the store as "Language", else the system's; later the player's
/// choice in Settings, which is stored.
#include <string>
#include <vector>

namespace bs {

class LanguageChoice {
public:
    /// The language code a run starts in: `commandLine` when not empty (it was checked), else
    /// the stored "Language" when the game has it (a stored code it does not have is logged
    /// and passed over), else the best of `systemLocales` (English when none fits).
    static std::string atStart(const std::string& commandLine, const std::vector<std::string>& systemLocales);
    /// Speaks `code` from now on and stores it as "Language"; false, changing nothing, for a
    /// code the game does not have.
    static bool choose(const std::string& code);
};

}  // namespace bs
