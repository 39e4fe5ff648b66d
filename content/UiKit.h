#pragma once
/// Small builders for interface content shared by the map's and the game's panels: boxes,
/// pictures, labels, the green caption button, the round icon button and the wooden panel.
#include <functional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/UIText.h"

namespace bs {

class UIImage;

class UiKit {
public:
    static const Color kInk;
    struct TextStyle {
        float size = 28;
        Color color = Color::white();
        Color outline = Color::clear();
        float outlineWidth = 0;
        UIText::Align align = UIText::Center;
    };
    /// Dark ink on a panel, no outline.
    static TextStyle ink(float size, Color color = kInk) { return {size, color}; }
    /// White with a dark outline, for bars and buttons.
    static TextStyle outlined(float size, Color outline = Color::hex(0x1F4A17), float width = 2.5f) {
        return {size, Color::white(), outline, width};
    }

    static GameObject* box(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size);
    /// A picture that lets presses through unless `takesPresses`.
    static UIImage* picture(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                            const std::string& sprite, bool takesPresses = false);
    static UIText* label(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                         const std::string& text, const TextStyle& style);
    /// The green caption button; the click sound plays before `onClick`.
    static GameObject* button(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                              const std::string& caption, std::function<void()> onClick);
    /// A round button with an icon.
    static GameObject* roundButton(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, float size,
                                   const std::string& icon, std::function<void()> onClick);
    /// A hidden wooden panel that takes the presses over it.
    static GameObject* panel(Scene& s, const std::string& name, GameObject* canvas, Vector2 size, float y = 0);
    static void clickSound();
};

}  // namespace bs
