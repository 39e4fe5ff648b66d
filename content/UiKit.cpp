/*
 * Builds interface objects for a scene in layers: a plain box gives an object its parent, local
 * position and size, and the picture, label and button builders start from such a box and add
 * their component to it. Buttons then get a label or icon as a child, and a panel is a picture set
 * to stretch. Both kinds of button wrap the caller's handler, so the click sound starts first and
 * an empty handler does nothing more.
 */
#include "content/UiKit.h"

#include "flow/SoundBase.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace bs {

const Color UiKit::kInk = Color::hex(0x5A3A1A);

namespace {
// Nine-slice border of the wooden frame in picture pixels (as the game's panels have it).
constexpr float kPanelBorder = 70;
}  // namespace

void UiKit::clickSound() {
    // Without a SoundBase instance the click is silent, so buttons still work.
    if (SoundBase* sb = SoundBase::Instance.get())
        SoundBase::play(sb->click);
}

GameObject* UiKit::box(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* o = s.create(name, parent);
    o->transform().setLocalPosition({pos.x, pos.y, 0});
    o->addComponent<UIRect>()->size = size;
    return o;
}

UIImage* UiKit::picture(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                        const std::string& sprite, bool takesPresses) {
    auto* img = box(s, name, parent, pos, size)->addComponent<UIImage>();
    img->sprite = sprite;
    img->preserveAspect = true;
    img->raycastTarget = takesPresses;
    return img;
}

UIText* UiKit::label(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                     const std::string& text, const TextStyle& st) {
    auto* t = box(s, name, parent, pos, size)->addComponent<UIText>();
    t->text = text;
    t->fontSize = st.size;
    t->color = st.color;
    t->bold = true;
    t->outline = st.outline;
    t->outlineWidth = st.outlineWidth;
    t->align = st.align;
    return t;
}

GameObject* UiKit::button(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                          const std::string& caption, std::function<void()> onClick) {
    GameObject* b = box(s, name, parent, pos, size);
    b->addComponent<UIImage>()->sprite = "button";
    // Whatever the handler refers to must live as long as the button can be pressed.
    b->addComponent<UIButton>()->onClick = [onClick = std::move(onClick)] {
        clickSound();
        if (onClick)
            onClick();
    };
    // A 200 by 80 button gets a 180 by 54 label at font size 32.
    label(s, "Label", b, {0, 4}, {size.x - 20, size.y - 26}, caption, outlined(size.y * 0.4f, Color::hex(0x2E7F22), 3));
    return b;
}

GameObject* UiKit::roundButton(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, float size,
                               const std::string& icon, std::function<void()> onClick) {
    GameObject* b = box(s, name, parent, pos, {size, size});
    b->addComponent<UIImage>()->sprite = "button_round";
    b->addComponent<UIButton>()->onClick = [onClick = std::move(onClick)] {
        clickSound();
        if (onClick)
            onClick();
    };
    picture(s, "Icon", b, {0, 2}, {size * 0.62f, size * 0.62f}, icon);
    return b;
}

GameObject* UiKit::panel(Scene& s, const std::string& name, GameObject* canvas, Vector2 size, float y) {
    UIImage* img = picture(s, name, canvas, {0, y}, size, "panel", true);
    // Undoes what picture() set: the frame must fill any size, and its border keeps the corners
    // unstretched.
    img->preserveAspect = false;
    img->border = kPanelBorder;
    img->gameObject().setActive(false);
    return &img->gameObject();
}

}  // namespace bs
