/*
 * Makes interface objects on top of one base step, node, which creates the object and gives it its
 * box. text and image add their component to such a node and fill it in, while outlined alters a
 * text that already exists.
 */
#include "platform/ui/UIBuilder.h"

#include "platform/core/Scene.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace bs {

GameObject* UIBuilder::node(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* o = s.create(name, parent);
    // The position is local, so `pos` is measured from the parent.
    o->transform().setLocalPosition({pos.x, pos.y, 0});
    o->addComponent<UIRect>()->size = size;
    return o;
}

UIText* UIBuilder::text(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                        const std::string& str, float fontSize, Color color) {
    auto* t = node(s, name, parent, pos, size)->addComponent<UIText>();
    t->text = str;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = true;
    return t;
}

GameObject* UIBuilder::image(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                             const std::string& sprite) {
    GameObject* o = node(s, name, parent, pos, size);
    auto* img = o->addComponent<UIImage>();
    img->sprite = sprite;
    img->preserveAspect = true;
    // UIImage takes presses by default; left on, a decorative picture would block a button it
    // covers.
    img->raycastTarget = false;
    return o;
}

UIText* UIBuilder::outlined(UIText* t, Color outline, float width) {
    t->outline = outline;
    t->outlineWidth = width;
    return t;
}

}  // namespace bs
