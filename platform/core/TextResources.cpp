#include "platform/core/TextResources.h"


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

InputFile::Result TextResources::read(const std::string& path) {
    const std::string file = fileFor(path);
    if (file.empty()) {
        InputFile::Result r;
        r.problem = InputFile::Problem::Missing;
        r.why = "does not exist";
        return r;
    }
    return InputFile::read(file);
}

std::optional<std::string> TextResources::load(const std::string& path) {
    InputFile::Result r = read(path);
    if (!r.ok()) return std::nullopt;
    return std::move(r.text);
}

}  // namespace bs
