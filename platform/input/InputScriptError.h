#pragma once
/// A script that cannot be read or parsed; the message names the source and line.
#include <stdexcept>

namespace bs {

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace bs
