#pragma once
/// The builders of interface objects for code that makes its panels in code: a box (an object
/// with a UIRect), a bold text in its box, a picture, an outline on a text. A game's own look
/// (its frames, buttons and switches) is a layer over these, above the runtime.
#include <string>

#include "platform/core/Math.h"

namespace bs {

class GameObject;
class Scene;
class UIText;

class UIBuilder {
public:
    /// Dark brown, the ink of texts on a light panel.
    static constexpr Color kInk = Color::hex(0x5A3A1A);

    /// An object `name` under `parent` at `pos` with a UIRect of `size`.
    static GameObject* node(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size);
    /// A bold text `str` in a box of `size` at `pos`, no outline.
    static UIText* text(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                        const std::string& str, float fontSize, Color color = kInk);
    /// A picture that keeps its aspect and lets presses through.
    static GameObject* image(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                             const std::string& sprite);
    /// Gives `t` an outline `width` canvas units thick; returns `t`.
    static UIText* outlined(UIText* t, Color outline, float width);
};

}  // namespace bs
