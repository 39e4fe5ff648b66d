/*
 * Fills the panel for one boost and holds the game in Pause while it is open. SetBoost remembers
 * the boost, and BuyBoost later passes it with its price to the `buy` callback, which does the
 * actual purchase.
 */
#include "flow/BoostShop.h"

#include "flow/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {
template <class T>
const T* entry(const std::vector<T>& v, BoostType t) {
    // The enum's value is the index, so the lists must keep the order of BoostType. A list too
    // short gives null: the old icon or text then stays, while the price becomes 0.
    const size_t i = static_cast<size_t>(t);
    return i < v.size() ? &v[i] : nullptr;
}
}  // namespace

void BoostShop::remapRefs(RefRemapper& r) {
    r(icon);
    r(title);
    r(description);
    r(price);
}

int BoostShop::priceOf(BoostType t) const {
    const int* p = entry(prices, t);
    return p ? *p : 0;
}

void BoostShop::SetBoost(BoostType t) {
    if (GamePlay::Instance.get())
        GamePlay::GameStatus(GameState::Pause);
    boostType = t;
    gameObject().setActive(true);
    if (const std::string* s = entry(icons, t))
        if (UIImage* img = icon.get())
            img->sprite = *s;
    if (const std::string* s = entry(titles, t))
        if (UIText* l = title.get())
            l->text = *s;
    if (const std::string* s = entry(descriptions, t))
        if (UIText* l = description.get())
            l->text = *s;
    if (UIText* l = price.get())
        l->text = std::to_string(priceOf(t));
}

void BoostShop::BuyBoost() {
    if (buy)
        buy(boostType, priceOf(boostType));
    else
        Log::warning("BoostShop: no purchase on the panel");
}

void BoostShop::update() {
    // Open in a level: the game stays paused until the panel closes.
    if (GamePlay::Instance.get())
        GamePlay::GameStatus(GameState::Pause);
}

}  // namespace bs
