#pragma once
/// The boost purchase panel "BoostShop": shows one boost (icon, title, description, price)
/// and keeps the game in Pause while it is open. Its buy button calls BuyBoost, which hands
/// the boost and its price to `buy`, the menu controller's purchase on the same panel.
#include <functional>
#include <string>
#include <vector>

#include "field/GameTypes.h"
#include "platform/core/Component.h"

namespace bs {

class UIImage;
class UIText;

class BoostShop : public Behaviour<BoostShop> {
public:
    /// One entry per BoostType, by its value.
    std::vector<std::string> icons, titles, descriptions;
    std::vector<int> prices;
    Ref<UIImage> icon;
    Ref<UIText> title, description, price;
    /// The boost the panel offers now.
    BoostType boostType = BoostType::FiveBallsBoost;
    /// The purchase of the menu controller on this panel: (boost, price).
    std::function<void(BoostType, int)> buy;

    void update() override;
    void remapRefs(RefRemapper& r) override;
    /// Pauses the game and shows the panel for `boostType`.
    void SetBoost(BoostType boostType);
    /// The buy button.
    void BuyBoost();
    /// The price of a boost (0 when the editor lists none).
    int priceOf(BoostType t) const;
};

}  // namespace bs
