#include "content/BoostShopPanel.h"

#include "content/PanelKit.h"
#include "flow/AnimationManager.h"
#include "flow/BoostShop.h"
#include "platform/text/Tr.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace bs {

GameObject* BoostShopPanel::build(Scene& s, GameObject* canvas) {
    // A dimmed layer over the whole screen keeps presses off the level's buttons (the other
    // boosts, the pause button) while the shop is open; the wooden frame is its first child.
    GameObject* p = PanelKit::card(s, canvas, "BoostShop", {480, 560});
    p->setActive(false);
    UIText* title = PanelKit::text(s, "Title", p, {0, 214}, {420, 56}, "", 38);
    GameObject* icon = PanelKit::image(s, "Icon", p, {0, 96}, {150, 150}, "icon_boost_five");
    UIText* description = PanelKit::text(s, "Description", p, {0, -28}, {420, 90}, "", 24);
    GameObject* priceRow = PanelKit::node(s, "PriceRow", p, {0, -106}, {200, 50});
    PanelKit::image(s, "Gem", priceRow, {-40, 0}, {46, 46}, "icon_gem");
    UIText* price = PanelKit::text(s, "Price", priceRow, {24, 0}, {90, 46}, "", 36, Color::hex(0x1E7FC0));
    price->align = UIText::Left;

    auto* shop = p->addComponent<BoostShop>();
    shop->icons = {"icon_boost_five", "icon_boost_rainbow", "icon_boost_fire"};
    shop->titles = {tr("Five more moves"), tr("Rainbow ball"), tr("Fire ball")};
    shop->descriptions = {tr("Five extra moves for this level."),
                          tr("Pops every ball around\nthe spot where it lands."),
                          tr("Burns straight through\nthe field.")};
    shop->prices = {5, 10, 10};
    shop->icon = icon->getRef<UIImage>();
    shop->title = title->gameObject().getRef<UIText>();
    shop->description = description->gameObject().getRef<UIText>();
    shop->price = price->gameObject().getRef<UIText>();
    // The menu controller on the panel makes the purchase and closes it.
    p->addComponent<AnimationManager>();
    Ref<AnimationManager> amRef = p->getRef<AnimationManager>();
    shop->buy = [amRef](BoostType t, int cost) {
        if (AnimationManager* m = amRef.get())
            m->BuyBoost(t, cost);
    };

    // Both buttons end in the menu controller, which plays the click itself.
    Ref<BoostShop> ref = p->getRef<BoostShop>();
    PanelKit::button(
        s, "Buy", p, {0, -196}, tr("Buy"),
        [ref] {
            if (BoostShop* b = ref.get())
                b->BuyBoost();
        },
        {230, 86}, 86 * 0.4f);
    PanelKit::iconButton(s, "Close", p, {206, 246}, 64, "icon_close", [amRef] {
        if (AnimationManager* m = amRef.get())
            m->CloseMenu();
    });
    return p;
}

}  // namespace bs
