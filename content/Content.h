#pragma once
/// Registers the game's scenes and templates with the runtime.
#include "app/CommandLine.h"

namespace bs {

class Content {
public:
    static void registerAll(const CommandLine::Options& options);
};

}  // namespace bs
