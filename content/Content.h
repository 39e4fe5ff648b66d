#pragma once
/// Registers the game's scenes and templates with the runtime.
#include <string>

namespace bs {

class Content {
public:
    /// What the program passes down from its command line at start.
    struct Options {
        bool dev = false;  ///< the development keys
        std::string adsSettings;  ///< the advert settings file (empty: the game's own)
        int editLevel = 0;  ///< the level the editor opens first (0: a new one)
    };
    static void registerAll(const Options& options);
};

}  // namespace bs
