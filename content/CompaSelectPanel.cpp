#include "content/CompaSelectPanel.h"

#include <array>
#include <string>

#include "content/EdgeAnchor.h"
#include "content/PanelKit.h"
#include "content/SceneryContent.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/text/Tr.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "scenery/compa_select.h"

namespace bs {

namespace {

// What the card of each choice says.
/// The friends' names under their cards, in the player's language.
std::array<std::string, 8> names() {
    // TRANSLATORS: names under the character cards, about 10 letters at most; "By level" is the
    // card that lets each level pick the friend.
    return {tr("By level"), tr("Fox"), tr("Squirrel"), tr("Panda"), tr("Bunny"), tr("Santa"), tr("Cat"), tr("Owl")};
}
// Shows the stored choice on the opener.
void showChoice(const Ref<GameObject>& figure) {
    if (GameObject* f = figure.get())
        if (auto* img = f->getComponent<UIImage>())
            img->sprite = SceneryContent::pictureOfChoice(PlayerPrefs::getInt(StoreKeys::compa, 0));
}

}  // namespace

GameObject* CompaSelectPanel::build(Scene& s, GameObject* canvas, Vector2 openerAt, float bottomInset) {
    // The opener: a round button with the chosen character in it.
    GameObject* opener = PanelKit::node(s, "Characters", canvas, openerAt, {112, 112});
    opener->addComponent<UIImage>()->sprite = "button_round";
    if (bottomInset > 0) {
        auto* anchor = opener->addComponent<EdgeAnchor>();
        anchor->edge = EdgeAnchor::Edge::Bottom;
        anchor->inset = bottomInset;
    }
    const Ref<GameObject> faceRef = PanelKit::image(s, "Figure", opener, {0, 6}, {84, 98}, "char_auto")->ref();
    showChoice(faceRef);

    // The panel, drawn in its own units and shown at 0.55, over a dim layer that covers the
    // screen (4:3 ones too, 720 canvas units wide) and keeps presses from what lies below.
    GameObject* panel = PanelKit::node(s, "compa_select", canvas, {0, 0}, {1600, 2600});
    panel->addComponent<UIImage>()->color = Color(0.05f, 0.08f, 0.12f, 0.6f);
    panel->addComponent<compa_select>();
    const Ref<compa_select> sel = panel->getRef<compa_select>();

    // The board undoes the panel's scale, so its picture and texts draw at the sizes the
    // other panels use.
    GameObject* board = PanelKit::frame(s, "Board", panel, {0, 6}, {520, 610});
    board->transform().setLocalScale({1 / 0.55f, 1 / 0.55f, 1});
    PanelKit::text(s, "Title", board, {0, 240}, {450, 56}, tr("Choose your friend"), 38);
    PanelKit::text(s, "Hint", board, {0, 197}, {450, 34}, tr("Who stands by your catapult?"), 21, Color::hex(0x8a6a4a));

    using Handler = void (compa_select::*)();
    constexpr std::array<Handler, 8> handlers = {
        &compa_select::bt_0_select, &compa_select::bt_1_select, &compa_select::bt_2_select, &compa_select::bt_3_select,
        &compa_select::bt_4_select, &compa_select::bt_5_select, &compa_select::bt_6_select, &compa_select::bt_7_select};
    for (int k = 0; k <= 7; ++k) {
        const int col = k % 4, row = k / 4;
        GameObject* card = PanelKit::node(s, "bt_" + std::to_string(k), board,
                                          {-174.0f + 116.0f * col, 90.0f - 165.0f * row}, {108, 152});
        card->addComponent<UIImage>()->sprite = "char_card";
        PanelKit::image(s, "Figure", card, {0, 12}, {84, 97}, SceneryContent::pictureOfChoice(k));
        PanelKit::text(s, "Name", card, {0, -54}, {106, 28}, names()[static_cast<size_t>(k)], 18);
        const Handler h = handlers[static_cast<size_t>(k)];
        card->addComponent<UIButton>()->onClick = [sel, h, faceRef] {
            if (compa_select* c = sel.get())
                (c->*h)();
            showChoice(faceRef);
        };
    }

    GameObject* ok = PanelKit::node(s, "OK", board, {0, -236}, {210, 78});
    ok->addComponent<UIImage>()->sprite = "button";
    PanelKit::text(s, "Label", ok, {0, 3}, {190, 56}, tr("OK"), 36, Color::white());
    GameObject* close = PanelKit::node(s, "Close", board, {236, 280}, {62, 62});
    close->addComponent<UIImage>()->sprite = "icon_close";
    for (GameObject* b : {ok, close})
        b->addComponent<UIButton>()->onClick = [sel] {
            if (compa_select* c = sel.get())
                c->ok_bt();
        };

    opener->addComponent<UIButton>()->onClick = [sel] {
        if (compa_select* c = sel.get())
            c->change_bt();
    };
    panel->transform().setLocalScale({0, 0, 0});
    panel->setActive(false);
    return panel;
}

}  // namespace bs
