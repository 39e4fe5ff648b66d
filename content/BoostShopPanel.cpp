#include "content/BoostShopPanel.h"

#include "content/UiKit.h"
#include "flow/AnimationManager.h"
#include "flow/BoostShop.h"
#include "platform/ui/UIImage.h"

namespace bs {

GameObject* BoostShopPanel::build(Scene& s, GameObject* canvas) {
    GameObject* p = UiKit::panel(s, "BoostShop", canvas, {480, 560});
    UIText* title = UiKit::label(s, "Title", p, {0, 214}, {420, 56}, "", UiKit::ink(38));
    UIImage* icon = UiKit::picture(s, "Icon", p, {0, 96}, {150, 150}, "icon_boost_five");
    UIText* description = UiKit::label(s, "Description", p, {0, -28}, {420, 90}, "", UiKit::ink(24));
    GameObject* priceRow = UiKit::box(s, "PriceRow", p, {0, -106}, {200, 50});
    UiKit::picture(s, "Gem", priceRow, {-40, 0}, {46, 46}, "icon_gem");
    UIText* price = UiKit::label(s, "Price", priceRow, {24, 0}, {90, 46}, "", UiKit::ink(36, Color::hex(0x1E7FC0)));
    price->align = UIText::Left;

    auto* shop = p->addComponent<BoostShop>();
    shop->icons = {"icon_boost_five", "icon_boost_rainbow", "icon_boost_fire"};
    shop->titles = {"Five more moves", "Rainbow ball", "Fire ball"};
    shop->descriptions = {"Five extra moves for this level.", "Pops every ball around\nthe spot where it lands.",
                          "Burns straight through\nthe field."};
    shop->prices = {5, 10, 10};
    shop->icon = icon->gameObject().getRef<UIImage>();
    shop->title = title->gameObject().getRef<UIText>();
    shop->description = description->gameObject().getRef<UIText>();
    shop->price = price->gameObject().getRef<UIText>();
    // The menu controller on the panel makes the purchase and closes it.
    auto* am = p->addComponent<AnimationManager>();
    Ref<AnimationManager> amRef = p->getRef<AnimationManager>();
    shop->buy = [amRef](BoostType t, int cost) {
        if (AnimationManager* m = amRef.get())
            m->BuyBoost(t, cost);
    };
    (void)am;

    Ref<BoostShop> ref = p->getRef<BoostShop>();
    UiKit::button(s, "Buy", p, {0, -196}, {230, 86}, "Buy", [ref] {
        if (BoostShop* b = ref.get())
            b->BuyBoost();
    });
    UiKit::roundButton(s, "Close", p, {206, 246}, 64, "icon_close", [amRef] {
        if (AnimationManager* m = amRef.get())
            m->CloseMenu();
    });
    return p;
}

}  // namespace bs
