#pragma once
/// Text resources by path. "Levels/7" reads `7.txt` from the level folder (set from the
/// command line, default: the `Levels` folder shipped with the game); "Levels/7.specials"
/// reads `7.specials` there.
#include <optional>
#include <string>

#include "platform/core/InputFile.h"

namespace bs {

class TextResources {
public:
    static void setLevelFolder(const std::string& dir);
    static const std::string& levelFolder();
    /// Text of the resource, or nothing when it cannot be read.
    static std::optional<std::string> load(const std::string& path);
    /// The resource's file read by InputFile, with the reason when it cannot be (a name
    /// outside the level folder reads as missing).
    static InputFile::Result read(const std::string& path);
    /// The file a resource path maps to (for error messages).
    static std::string fileFor(const std::string& path);
};

}  // namespace bs
