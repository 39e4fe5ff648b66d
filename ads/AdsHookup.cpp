/*
 * Fills the flow's hooks with small functions, so that flow code reaches the adverts and the
 * settings without including them. None of them captures an object: the live instance is looked up
 * at each call, so install() can run before a scene exists and the hooks keep working as objects
 * come and go.
 */
#include "ads/AdsHookup.h"

#include "ads/AdsEvents.h"
#include "ads/LevelEditorBase.h"
#include "field/ObjectNames.h"
#include "flow/FlowHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bs {

void AdsHookup::install() {
    // The game state and the shops' video buttons reach the adverts through the flow's hooks.
    FlowHooks::stateChanging = [](GameState next) {
        if (AdsEvents* ads = AdsEvents::THIS.get())
            ads->CheckAdsEvents(next);
    };
    FlowHooks::hasAdverts = [] { return AdsEvents::THIS.get() != nullptr; };
    FlowHooks::rewardedVideoReady = [] { return AdsEvents::rewardedVideoReady(); };
    FlowHooks::showRewardedVideo = [](const std::string& panel) {
        AdsEvents* ads = AdsEvents::THIS.get();
        if (!ads)
            return;
        if (panel == ObjectNames::GemsShop)
            ads->currentReward = RewardedAdsType::GetGems;
        else if (panel == ObjectNames::LiveShop)
            ads->currentReward = RewardedAdsType::GetLifes;
        else if (panel == ObjectNames::MenuPreGameOver)
            ads->currentReward = RewardedAdsType::GetGoOn;
        ads->ShowRewardedAds();
    };

    // The profile spawns the settings object; the menus read its price and links.
    FlowHooks::spawnSettings = [](Scene& s) {
        // Both tests are needed: a copy made during a scene build may not have run awake yet, so
        // THIS can be empty while the object is already in the scene under its name.
        if (!LevelEditorBase::THIS.get() && !s.find(ObjectNames::LevelEditorBase))
            if (GameObject* tmpl = Templates::get("LevelEditorBase"))
                s.instantiate(*tmpl)->setName("LevelEditorBase");
    };
    // nullopt means there are no settings at all, which is different from a price of 0; get() may
    // first make the object from its template.
    FlowHooks::goOnPrice = []() -> std::optional<int> {
        if (const LevelEditorBase* s = LevelEditorBase::get())
            return s->goOnPrice;
        return std::nullopt;
    };
    FlowHooks::rateURL = []() -> std::optional<std::string> {
        if (const LevelEditorBase* s = LevelEditorBase::get())
            return s->rateURL;
        return std::nullopt;
    };
    FlowHooks::privacyURL = []() -> std::optional<std::string> {
        if (const LevelEditorBase* s = LevelEditorBase::get())
            return s->privacyURL;
        return std::nullopt;
    };
}

}  // namespace bs
