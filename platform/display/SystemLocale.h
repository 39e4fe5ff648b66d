#pragma once
/// The languages the player's system (or, in the browser, the browser) prefers, best first,
/// as it names them ("de-AT", "pt_BR", "en").
#include <string>
#include <vector>

namespace bs {

class SystemLocale {
public:
    static std::vector<std::string> preferred();
};

}  // namespace bs
