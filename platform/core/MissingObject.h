#pragma once
/// What a required look-up (Scene::findRequired, Transform::findRequired) does when nothing
/// answers to the name: the scene was built without a part the code cannot do without, or the
/// name is misspelt. In debug builds the program stops with the name and the place of the
/// look-up; in release builds nothing is said and the look-up gives nullptr, as an optional
/// look-up does, so the caller carries on as it can.
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace bs {

class MissingObject {
public:
    /// Told one line naming the missing object and where it was looked up.
    using Handler = std::function<void(const std::string& what)>;
    /// Replaces the build's own handler (an empty one brings it back); returns the one before.
    static Handler setHandler(Handler h);
    /// Called by the required look-ups: `name` under `under` (empty for the scene's roots).
    static void report(std::string_view name, std::string_view under, const std::source_location& where);
};

}  // namespace bs
