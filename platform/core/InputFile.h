#pragma once
/// Reads a file named from outside the game (a level, a specials file, a script, the advert
/// settings): a regular file of at most 1 MB. A pipe, a device or a folder is refused without
/// waiting on it, and a larger file without reading it whole.
#include <cstddef>
#include <string>

namespace bs {

class InputFile {
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    enum class Problem { None, Missing, Folder, NotRegular, TooLarge, Unreadable };
    struct Result {
        std::string text;                 ///< the whole file when problem is None
        Problem problem = Problem::None;
        /// What is wrong, to follow the file's name: "does not exist", "is a folder, not a
        /// file", "is not a regular file", "is larger than 1 MB", "cannot be read (...)".
        std::string why;
        bool ok() const { return problem == Problem::None; }
    };

    /// `noFollow`: a symbolic link is refused (as not a regular file) rather than followed.
    /// `maxBytes`: a tool's own larger files (its cache) may raise the limit.
    static Result read(const std::string& path, bool noFollow = false, std::size_t maxBytes = kMaxBytes);
};

}  // namespace bs
