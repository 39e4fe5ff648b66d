/*
 * Assembles menu widgets from nested scene objects: node makes an object, components give it a
 * picture and a press handler, and text or image adds children drawn over it. The dimmed layer is
 * the base of both card and panel. A panel's AnimationManager sits on its root, and closeCross and
 * audioSwitch take that manager to route their presses to it. Their handlers keep a Ref instead of
 * a pointer and look it up at the press, so a press after the manager is gone does nothing.
 */
#include "content/PanelKit.h"

#include "content/PanelIntro.h"
#include "flow/AnimationManager.h"
#include "flow/AudioSettingsUI.h"
#include "flow/SoundBase.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {
// Nine-slice border of the wooden frame in picture pixels: 50 canvas units, so the slices meet
// on whole pixels and no seam shows between them.
constexpr float kPanelBorder = 70;
const Color kButtonOutline = Color::hex(0x2E7F22);
}  // namespace

UIText* PanelKit::title(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 box,
                        const std::string& str, float size) {
    return outlined(text(s, name, parent, pos, box, str, size, Color::hex(0xFFF6D8)), Color(0.2f, 0.3f, 0.1f, 0.85f),
                    3);
}

GameObject* PanelKit::frame(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* o = node(s, name, parent, pos, size);
    auto* wood = o->addComponent<UIImage>();
    wood->sprite = "panel";
    wood->border = kPanelBorder;
    return o;
}

GameObject* PanelKit::dimmed(Scene& s, GameObject* canvas, const std::string& name) {
    // Centred on the canvas, 760 x 1500 reaches 110 units past each side of the 540 x 960
    // reference and 270 past its top and bottom, which keeps other screen shapes covered.
    GameObject* root = node(s, name, canvas, {0, 0}, {760, 1500});
    root->addComponent<UIImage>()->color = Color(0.05f, 0.08f, 0.12f, 0.55f);
    return root;
}

GameObject* PanelKit::card(Scene& s, GameObject* canvas, const std::string& name, Vector2 size) {
    GameObject* root = dimmed(s, canvas, name);
    frame(s, "Frame", root, {0, 0}, size);
    return root;
}

PanelKit::Panel PanelKit::panel(Scene& s, GameObject* canvas, const std::string& name, Vector2 size,
                                const std::string& titleText, bool intro, float y) {
    Panel p;
    p.root = dimmed(s, canvas, name);
    // Only the frame moves by y; the dimmed layer stays centred so that it still covers the
    // screen.
    p.frame = frame(s, "Image", p.root, {0, y}, size);
    // An empty title leaves the frame without a "Title" child. For a 460 x 440 frame the title's
    // centre is 220 - 62 = 158 above the frame's centre, in a box 370 wide.
    if (!titleText.empty())
        text(s, "Title", p.frame, {0, size.y * 0.5f - 62}, {size.x - 90, 56}, titleText, 40);
    p.manager = p.root->addComponent<AnimationManager>();
    if (intro)
        p.root->addComponent<PanelIntro>();
    // Hidden once its components are on; the caller adds its own children first and then calls
    // setActive(true) on the root.
    p.root->setActive(false);
    return p;
}

GameObject* PanelKit::button(Scene& s, const std::string& name, GameObject* parent, Vector2 pos,
                             const std::string& caption, std::function<void()> onClick, Vector2 size, float captionSize,
                             Vector2 labelBox) {
    GameObject* b = node(s, name, parent, pos, size);
    b->addComponent<UIImage>()->sprite = "button";
    b->addComponent<UIButton>()->onClick = std::move(onClick);
    // One side at zero or less discards the whole box, not just that side. The default 250 x 86
    // button then gets a 226 x 62 label.
    if (labelBox.x <= 0 || labelBox.y <= 0)
        labelBox = {size.x - 24, size.y - 24};
    outlined(text(s, "Label", b, {0, 4}, labelBox, caption, captionSize, Color::white()), kButtonOutline, 3);
    return b;
}

GameObject* PanelKit::plainButton(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                                  const std::string& caption, std::function<void()> onClick) {
    GameObject* b = node(s, name, parent, pos, size);
    b->addComponent<UIImage>()->sprite = "button";
    b->addComponent<UIButton>()->onClick = std::move(onClick);
    // Only the width follows the button; the box height and the text size stay fixed whatever
    // size.y is.
    text(s, "Label", b, {0, 0}, {size.x - 20, 60}, caption, 32, Color::white());
    return b;
}

GameObject* PanelKit::iconButton(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, float size,
                                 const std::string& icon, std::function<void()> onClick) {
    GameObject* b = node(s, name, parent, pos, {size, size});
    b->addComponent<UIImage>()->sprite = "button_round";
    b->addComponent<UIButton>()->onClick = std::move(onClick);
    // The icon scales with the button: 100 units across gives an icon of 62.
    image(s, "Icon", b, {0, 2}, {size * 0.62f, size * 0.62f}, icon);
    return b;
}

std::function<void()> PanelKit::withClick(std::function<void()> onClick) {
    return [onClick = std::move(onClick)] {
        // Without a sound bank the press is silent, but the handler still runs. The sound is asked
        // for first, ahead of a handler that may load another scene.
        if (SoundBase* sb = SoundBase::Instance.get())
            SoundBase::play(sb->click);
        // An empty handler is allowed here; calling an empty std::function would throw.
        if (onClick)
            onClick();
    };
}

GameObject* PanelKit::audioSwitch(Scene& s, GameObject* parent, Vector2 pos, bool music, AnimationManager* manager,
                                  const std::string& caption) {
    // Background, icon, mark: parents draw under their children, and the switch object
    // "SoundOff"/"MusicOff" needs the mark as its first child.
    GameObject* holder = node(s, music ? "MusicButton" : "SoundButton", parent, pos, {96, 96});
    holder->addComponent<UIImage>()->sprite = "button_round";
    GameObject* sw =
        image(s, music ? "MusicOff" : "SoundOff", holder, {0, 2}, {58, 58}, music ? "icon_music" : "icon_sound");
    GameObject* off = image(s, "Off", sw, {0, 0}, {70, 70}, "icon_off");
    sw->addComponent<AudioSettingsUI>();
    // The manager is used right here, so it must not be null when the switch is built.
    auto ref = manager->gameObject().getRef<AnimationManager>();
    Ref<GameObject> mark = off->ref();
    holder->addComponent<UIButton>()->onClick = [ref, mark, music] {
        if (AnimationManager* am = ref.get())
            music ? am->MusicOff(mark.get()) : am->SoundOff(mark.get());
    };
    // The caption's top edge is 70 - 17 = 53 below the centre and the button's edge 48 below,
    // which leaves a gap of 5.
    text(s, "Caption", holder, {0, -70}, {150, 34}, caption, 24);
    return holder;
}

GameObject* PanelKit::closeCross(Scene& s, const Panel& p) {
    // Read from the finished frame, so the cross fits whatever size panel was given.
    const Vector2 size = UIRect::sizeOf(*p.frame);
    auto ref = p.manager->gameObject().getRef<AnimationManager>();
    // Half the cross's 68 is taken off each way, so its outer edges meet the frame's: on a 460 x
    // 440 frame the centre is {196, 186} and the right edge 230.
    GameObject* b = node(s, "Close", p.frame, {size.x * 0.5f - 34, size.y * 0.5f - 34}, {68, 68});
    auto* img = b->addComponent<UIImage>();
    img->sprite = "icon_close";
    img->preserveAspect = true;
    b->addComponent<UIButton>()->onClick = [ref] {
        if (AnimationManager* am = ref.get())
            am->CloseMenu();
    };
    return b;
}

}  // namespace bs
