#pragma once
/// The game's look over the interface builders (`UIBuilder`: boxes, pictures, texts, outlines):
/// green caption buttons, round icon buttons, the wooden frame, the dimmed full-screen panel
/// with its frame "Image", the sound and music switches and the close cross. Canvas units of
/// the 540 x 960 reference screen.
#include <functional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/UIBuilder.h"

namespace bs {

class AnimationManager;
class UIText;

class PanelKit : public UIBuilder {
public:
    struct Panel {
        GameObject* root = nullptr;   ///< the panel, a dimmed full-screen layer that takes presses
        GameObject* frame = nullptr;  ///< its wooden frame, the child "Image"
        AnimationManager* manager = nullptr;
    };

    /// A hidden panel `name` under `canvas` with its AnimationManager, a frame of `size` at
    /// height `y`, and a title at the frame's top. `intro` pops the frame in and then calls
    /// the manager's OnFinished.
    static Panel panel(Scene& s, GameObject* canvas, const std::string& name, Vector2 size, const std::string& title,
                       bool intro = true, float y = 0);
    /// The dimmed layer `name` over the whole screen (taller screens too), taking every press
    /// so that none reaches the game below; visible.
    static GameObject* dimmed(Scene& s, GameObject* canvas, const std::string& name);
    /// A card `name`: the dimmed layer with a wooden frame "Frame" of `size` as its first child,
    /// under the card's contents (children of the returned layer); visible.
    static GameObject* card(Scene& s, GameObject* canvas, const std::string& name, Vector2 size);
    /// The wooden frame on its own (visible, taking the presses over it), for panels without
    /// the dimmed layer.
    static GameObject* frame(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size);

    /// Text over the scenery: light with a dark outline.
    static UIText* title(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 box,
                         const std::string& str, float size);
    /// A green button with a caption in `labelBox` (zero: the button less 24 each way). The
    /// handler plays the click itself (the menu controller's handlers do); wrap others in
    /// `withClick`.
    static GameObject* button(Scene& s, const std::string& name, GameObject* parent, Vector2 pos,
                              const std::string& caption, std::function<void()> onClick, Vector2 size = {250, 86},
                              float captionSize = 32, Vector2 labelBox = {});
    /// A green button with a plain white caption (no outline) filling it less 20 units across,
    /// for the message panels.
    static GameObject* plainButton(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                                   const std::string& caption, std::function<void()> onClick);
    /// A round button with an icon; the handler plays the click itself, as for `button`.
    static GameObject* iconButton(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, float size,
                                  const std::string& icon, std::function<void()> onClick);
    /// `onClick` after the click sound.
    static std::function<void()> withClick(std::function<void()> onClick);
    /// The sound or music switch "SoundOff"/"MusicOff" with its first child the "off" mark,
    /// a caption under it, calling the manager's SoundOff/MusicOff.
    static GameObject* audioSwitch(Scene& s, GameObject* parent, Vector2 pos, bool music, AnimationManager* manager,
                                   const std::string& caption);
    /// The red cross at the frame's top right corner, calling the manager's CloseMenu.
    static GameObject* closeCross(Scene& s, const Panel& p);
};

}  // namespace bs
