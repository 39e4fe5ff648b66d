#include "platform/core/TextResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bs {

namespace {
std::string& folder() {
    static std::string f = BLOOMSHOT_LEVELS_DIR;
    return f;
}
bool safeName(const std::string& rest) {
    // A resource name is a plain file name: no folders, no way out of the level folder.
    if (rest.empty()) return false;
    for (char c : rest)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return rest != "." && rest != "..";
}
}  // namespace

void TextResources::setLevelFolder(const std::string& dir) { folder() = dir; }
const std::string& TextResources::levelFolder() { return folder(); }

std::string TextResources::fileFor(const std::string& path) {
    const std::string prefix = "Levels/";
    if (path.rfind(prefix, 0) == 0) {
        std::string rest = path.substr(prefix.size());
        if (!safeName(rest)) return {};
        // "Levels/7" is the level file; a name with its own extension ("7.specials") is taken as it is.
        return folder() + "/" + rest + (rest.find('.') == std::string::npos ? ".txt" : "");
    }
    return {};
}

std::optional<std::string> TextResources::load(const std::string& path) {
    std::string file = fileFor(path);
    if (file.empty()) return std::nullopt;
    // A folder opens as an empty stream; it is no text.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace bs
