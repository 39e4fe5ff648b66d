#include "content/NoticePanel.h"

#include "content/PanelKit.h"
#include "platform/core/Math.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace bs {

std::string NoticePanel::wrapped(const std::string& text, size_t width) {
    std::string out;
    size_t lineLength = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        // Counted in letters, not bytes: a Cyrillic letter takes two.
        size_t letters = 0;
        for (unsigned char c : word)
            letters += (c & 0xC0) != 0x80;
        if (lineLength > 0 && lineLength + 1 + letters > width) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += letters;
        start = end + 1;
    }
    return out;
}

void NoticePanel::show(Scene& s, const std::string& title, const std::string& message) {
    GameObject* canvas = s.create("NoticeCanvas");
    canvas->addComponent<Canvas>()->sortingOrder = 90;
    GameObject* panel = PanelKit::node(s, "Notice", canvas, {0, 0}, {480, 400});
    panel->addComponent<UIImage>()->sprite = "panel";
    PanelKit::text(s, "Title", panel, {0, 140}, {440, 50}, title, 26);
    // Broken at 40 letters where that fits the box; where the letters are wider (Cyrillic) the
    // text flows to the box's width instead, rather than having its long lines broken again.
    const Vector2 box{430, 180};
    std::string lines = wrapped(message, 40);
    if (TextFit::layout(lines, 19, false, 0, box).changed) lines = message;
    PanelKit::text(s, "Message", panel, {0, 20}, box, lines, 19)->bold = false;

    Ref<GameObject> self = canvas->ref();
    PanelKit::plainButton(s, "OK", panel, {0, -130}, {220, 90}, tr("OK"), [self] {
        if (GameObject* c = self.get())
            c->setActive(false);
    });
}

}  // namespace bs
