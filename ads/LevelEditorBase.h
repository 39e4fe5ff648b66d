#pragma once
/// The game's settings object "LevelEditorBase", one per scene (spawned from its template
/// where a scene has none): every advert setting, the rewards and the three links. Its values
/// come from one text file a publisher edits (content/LevelEditorBase.txt), read by read().
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "platform/core/Component.h"

namespace bs {

class LevelEditorBase : public Behaviour<LevelEditorBase> {
public:
    static inline Ref<LevelEditorBase> THIS;

    /// Gems a rewarded video grants.
    int rewardedGems = 5;
    /// Gems a continue after running out of moves costs.
    int goOnPrice = 5;
    /// The advert schedule (empty: no interstitial from the schedule).
    std::vector<AdEvents> adsEvents;
    /// Advert unit identifiers: the schedule's interstitial (per platform), the banner, the
    /// game scene's interstitial and the rewarded video.
    std::string admobUIDAndroid, admobUIDIOS;
    std::string bannerAdUnitID, interstitialAdUnitID, rewardedAdUnitID;
    /// Devices that are only ever sent test adverts.
    std::vector<std::string> testDevices;
    AdSizeEnum bannerSize = AdSizeEnum::SmartBanner;
    AdPosition bannerPosition = AdPosition::Bottom;
    /// Pacing: at most one interstitial per this many seconds of game time, none in the first
    /// seconds of a level.
    float minSecondsBetweenInterstitials = 60;
    float quietSecondsAtLevelStart = 10;
    /// The simulated network of the desktop: share of loads that fail, seconds a load takes.
    float testFailRate = 0.1f;
    float testLoadSeconds = 1.5f;
    /// The store's rating page, the game's store page and the privacy policy.
    std::string rateURL, storeURL, privacyURL;

    void awake() override;
    /// The scene's settings object: the live one, else a copy of the template "LevelEditorBase"
    /// made now; nullptr when there is no template either.
    static LevelEditorBase* get();

    /// Reads settings text: "key = value" lines, "#" comments, one "adsEvent = STATE TYPE N"
    /// line per schedule rule. A bad line keeps the value it would set and gives one problem
    /// "SOURCE:LINE: ..." in the list returned; the rest is still read.
    std::vector<std::string> read(const std::string& text, const std::string& source);
    /// Reads the file at `path` (problems logged as warnings); false when it cannot be read.
    bool readFile(const std::string& path);
    /// The settings file of the game.
    static std::string defaultFile();
};

}  // namespace bs
