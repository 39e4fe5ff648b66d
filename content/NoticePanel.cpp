#include "content/NoticePanel.h"

#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {
UIText* label(Scene& s, GameObject* parent, const std::string& name, Vector2 pos, Vector2 box, float size) {
    GameObject* o = s.create(name, parent);
    o->transform().setLocalPosition({pos.x, pos.y, 0});
    o->addComponent<UIRect>()->size = box;
    auto* t = o->addComponent<UIText>();
    t->fontSize = size;
    t->color = Color::hex(0x5a3a1a);
    return t;
}
// Labels do not wrap: lines are broken at blanks to fit the panel's width.
std::string wrapped(const std::string& text, size_t width) {
    std::string out;
    size_t lineLength = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        start = end + 1;
    }
    return out;
}
}  // namespace

void NoticePanel::show(Scene& s, const std::string& title, const std::string& message) {
    GameObject* canvas = s.create("NoticeCanvas");
    canvas->addComponent<Canvas>()->sortingOrder = 90;
    GameObject* panel = s.create("Notice", canvas);
    panel->addComponent<UIRect>()->size = {480, 400};
    panel->addComponent<UIImage>()->sprite = "panel";
    UIText* t = label(s, panel, "Title", {0, 140}, {440, 50}, 26);
    t->text = title;
    t->bold = true;
    label(s, panel, "Message", {0, 20}, {430, 180}, 19)->text = wrapped(message, 40);

    GameObject* ok = s.create("OK", panel);
    ok->transform().setLocalPosition({0, -130, 0});
    ok->addComponent<UIRect>()->size = {220, 90};
    ok->addComponent<UIImage>()->sprite = "button";
    Ref<GameObject> self = canvas->ref();
    ok->addComponent<UIButton>()->onClick = [self] {
        if (GameObject* c = self.get())
            c->setActive(false);
    };
    UIText* okText = label(s, ok, "Label", {0, 0}, {200, 60}, 32);
    okText->text = "OK";
    okText->bold = true;
    okText->color = Color::white();
}

}  // namespace bs
