/*
 * Runs two advert paths from one object that outlives scene loads. On a state change
 * CheckAdsEvents names the moment to the pacing and matches the schedule against the count of
 * levels; ShowAds shows the loaded interstitial, records it and loads a replacement, and the
 * connector's waiting interstitial gets its turn last. For rewarded videos, ShowRewardedAds starts
 * the show and the closed event comes back through rewardedClosed, which grants currentReward and
 * prepares the next video. In start() the settings have to be copied before the two loads that use
 * them.
 */
#include "ads/AdsEvents.h"

#include "ads/AdPacing.h"
#include "ads/KELDO_GMA_Connector.h"
#include "ads/LevelEditorBase.h"
#include "field/ObjectNames.h"
#include "flow/AnimationManager.h"
#include "flow/GamePlay.h"
#include "flow/InitScript.h"
#include "flow/LevelCounter.h"
#include "flow/RewardIcon.h"
#include "platform/ads/AdBackEnd.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace bs {

namespace {

// Gives nullptr when the scene, its canvas or the named child is missing, so callers test one
// pointer and skip the step.
GameObject* canvasChild(const char* name) {
    Scene* s = Scene::currentOrNull();
    GameObject* canvas = s ? s->find(ObjectNames::Canvas) : nullptr;
    Transform* t = canvas ? canvas->transform().find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void closeMenu(const char* name) {
    GameObject* p = canvasChild(name);
    if (!p)
        return;
    if (auto* am = p->getComponent<AnimationManager>())
        am->CloseMenu();
    else
        p->setActive(false);
}

// Does nothing outside the scene named "map", so a reward granted during a level brings no icon.
void showRewardIcon(int icon) {
    if (Scene::current().name() != "map")
        return;
    if (GameObject* r = canvasChild(ObjectNames::Reward)) {
        r->setActive(true);
        if (auto* ri = r->getComponent<RewardIcon>())
            ri->SetIconSprite(icon);
    }
}

}  // namespace

void AdsEvents::awake() {
    // THIS still holding another live component means this object is the second one: it goes, and
    // THIS keeps the first with its adverts.
    if (AdsEvents* other = THIS.get(); other && other != this) {
        if (Scene* s = gameObject().scene())
            s->destroy(&gameObject());
        return;
    }
    if (Scene* s = gameObject().scene())
        s->dontDestroyOnLoad(&gameObject());
    THIS = gameObject().getRef<AdsEvents>();
}

void AdsEvents::start() {
    if (THIS.get() != this)
        return;
    if (LevelEditorBase* s = LevelEditorBase::get()) {
        admobUIDAndroid = s->admobUIDAndroid;
        admobUIDIOS = s->admobUIDIOS;
        requestAdmob = KELDO_GMA_Connector::buildRequest(s->testDevices);
        AdBackEnd::get().setNetwork(s->testFailRate, s->testLoadSeconds);
    }
    loadInterstitial();
    loadRewarded();
}

void AdsEvents::loadInterstitial() {
    // The old object is about to be replaced; its handlers are dropped first, because the two
    // subscription numbers are overwritten below.
    if (interstitial) {
        interstitial->loaded.unsubscribe(m_loadedSub);
        interstitial->failedToLoad.unsubscribe(m_failedSub);
    }
    interstitial = AdBackEnd::get().createInterstitial(admobUIDAndroid);
    m_loadedSub = interstitial->loaded.subscribe([] { Log::debug("HandleInterstitialLoaded event received."); });
    m_failedSub = interstitial->failedToLoad.subscribe([](const std::string& message) {
        Log::debug("HandleInterstitialFailedToLoad event received with message: " + message);
    });
    interstitial->load(requestAdmob);
}

void AdsEvents::loadRewarded() {
    const LevelEditorBase* s = LevelEditorBase::THIS.get();
    if (!rewardedVideo) {
        rewardedVideo = AdBackEnd::get().createRewardedVideo(s ? s->rewardedAdUnitID : std::string());
        // The handler holds a Ref and not a plain pointer, because the video object is shared and
        // can outlive this component; the closing then goes unheard.
        rewardedVideo->closed.subscribe([self = gameObject().getRef<AdsEvents>()](bool toTheEnd) {
            if (AdsEvents* a = self.get())
                a->rewardedClosed(toTheEnd);
        });
        rewardedVideo->failedToLoad.subscribe(
            [](const std::string& message) { Log::debug("rewarded video failed to load: " + message); });
    }
    // A video already loaded or on its way is kept, so ShowRewardedAds and rewardedClosed can both
    // call this without checking first.
    if (!rewardedVideo->isLoaded() && !rewardedVideo->isLoading())
        rewardedVideo->load(requestAdmob);
}

void AdsEvents::onDisable() {
    if (!interstitial)
        return;
    interstitial->loaded.unsubscribe(m_loadedSub);
    interstitial->failedToLoad.unsubscribe(m_failedSub);
    m_loadedSub = m_failedSub = 0;
}

void AdsEvents::CheckAdsEvents(GameState state) {
    // Comes first: ShowAds and the pacing both go by the moment named here, since the state holder
    // has not set the new state yet.
    AdPacing::enterMoment(state);
    const LevelEditorBase* s = LevelEditorBase::THIS.get();
    if (s) {
        const int counted = LevelCounter::levelsCounted;
        // The tests for zero matter: 0 % n is 0, so a run with no level counted would match, and a
        // rule with everyLevel 0 would divide by zero. With everyLevel 3, a count of 6 matches (6
        // % 3 = 0) and 7 does not (remainder 1).
        for (const AdEvents& rule : s->adsEvents)
            if (rule.gameEvent == state && counted > 0 && rule.everyLevel > 0 && counted % rule.everyLevel == 0)
                ShowAdByType(rule.adType);
    }
    // A wrapper interstitial that waited for its load or for a moment may have this one.
    KELDO_GMA_Connector::showWaitingIfAllowed();
}

void AdsEvents::ShowAdByType(AdType adType) {
    if (adType == AdType::AdmobInterstitial)
        ShowAds(false);
}

void AdsEvents::ShowAds(bool chartboost) {
    if (chartboost)
        return;
    // The state being entered names the moment (the holder sets it after telling us).
    const std::optional<GameState> moment = AdPacing::momentState();
    const char* where = moment               ? toString(*moment)
                        : GamePlay::Instance ? toString(GamePlay::GameStatus())
                                             : Scene::current().name().c_str();
    Log::debug(std::string("show interstitial in ") + where);
    if (!interstitial)
        return;
    if (!interstitial->isLoaded()) {
        // Not shown; a load that failed is tried again for the next moment.
        if (!interstitial->isLoading())
            interstitial->load(requestAdmob);
        return;
    }
    std::string why;
    if (!AdPacing::mayShowInterstitial(&why)) {
        Log::debug("interstitial not shown: " + why);
        return;
    }
    if (!interstitial->show())
        return;
    // Recorded only after show() succeeded, so a failed show uses up neither the moment nor the
    // minimum time between adverts.
    AdPacing::interstitialShown();
    loadInterstitial();
}

void AdsEvents::CheckRewardedAds() {
    InitScript* profile = InitScript::Instance.get();
    // currentReward is read when the video closes, not when it starts, so a change made in between
    // decides the reward.
    switch (currentReward) {
        case RewardedAdsType::GetLifes:
            showRewardIcon(1);
            if (profile)
                profile->RestoreLifes();
            closeMenu(ObjectNames::LiveShop);
            break;
        case RewardedAdsType::GetGems: {
            showRewardIcon(0);
            const LevelEditorBase* s = LevelEditorBase::get();
            if (profile)
                profile->AddGems(s ? s->rewardedGems : 0);
            closeMenu(ObjectNames::GemsShop);
            break;
        }
        case RewardedAdsType::GetGoOn:
            if (GameObject* p = canvasChild(ObjectNames::MenuPreGameOver))
                if (auto* am = p->getComponent<AnimationManager>())
                    am->GoOnFailed();
            break;
    }
}

bool AdsEvents::ShowRewardedAds() {
    // A press that comes before a video has loaded starts a load if none is running, so that a
    // later press can succeed.
    if (!RewardedVideoReady()) {
        loadRewarded();
        return false;
    }
    return rewardedVideo->show();
}

bool AdsEvents::RewardedVideoReady() const {
    return rewardedVideo && rewardedVideo->isLoaded() && !AdBackEnd::get().covering();
}

bool AdsEvents::rewardedVideoReady() {
    const AdsEvents* a = THIS.get();
    return a && a->RewardedVideoReady();
}

void AdsEvents::rewardedClosed(bool toTheEnd) {
    if (toTheEnd)
        CheckRewardedAds();
    else
        Log::debug("rewarded video closed before its end: no reward");
    loadRewarded();
}

}  // namespace bs
