#pragma once
/// The two smallest builders of interface objects, for code that makes its panels in code:
/// a box (an object with a UIRect) and a bold text in its box.
#include <string>

#include "platform/core/Math.h"

namespace bs {

class GameObject;
class Scene;
class UIText;

class UIBuilder {
public:
    /// An object `name` under `parent` at `pos` with a UIRect of `size`.
    static GameObject* node(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size);
    /// A bold text `str` in a box of `size` at `pos`, no outline.
    static UIText* text(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                        const std::string& str, float fontSize, Color color);
};

}  // namespace bs
