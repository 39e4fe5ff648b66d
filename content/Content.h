#pragma once
/// Registers the game's scenes and templates with the runtime.
namespace bs {

class Content {
public:
    /// What the program passes down from its command line at start.
    struct Options {
        bool dev = false;  ///< the development keys
    };
    static void registerAll(const Options& options);
};

}  // namespace bs
