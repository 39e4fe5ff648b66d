#pragma once
/// The desktop purchase back end: each purchase shows the panel "Test purchase" on a canvas
/// of its own over the scene, naming the product, with the buttons "Buy" and "Cancel"
/// (scripts click "Test purchase/Buy"). No money changes hands. The panel closes with its
/// answer; a scene change or a second purchase while it shows cancels the first one.
#include <string>

#include "platform/shop/Purchases.h"

namespace bs {

class TestPurchase : public Purchases {
public:
    /// Pictures of the panel and its buttons (plain rectangles when empty).
    struct Look {
        std::string panelSprite, buttonSprite;
        float panelBorder = 0;
    };
    TestPurchase() = default;
    explicit TestPurchase(Look look) : m_look(std::move(look)) {}
    void buy(const Product& product, Done done) override;
    bool cancelAsking() override;

private:
    Look m_look;
};

}  // namespace bs
