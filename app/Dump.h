#pragma once
/// The JSON dump of a run: scene, frame, time, the game's own fields, every settings-store
/// key, the log, and the error when something failed.
#include <string>

#include <nlohmann/json.hpp>

namespace bs {

class Dump {
public:
    static nlohmann::json make(const std::string& error);
    /// Write the dump; false (and one log line with the reason) when the file cannot be
    /// written.
    static bool write(const std::string& file, const std::string& error);
};

}  // namespace bs
