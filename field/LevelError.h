#pragma once
/// A level that cannot be read: the message names the level file and, where there is one,
/// the line, and is short enough to show to the player.
#include <stdexcept>
#include <string>

namespace bs {

class LevelError : public std::runtime_error {
public:
    explicit LevelError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bs
