#pragma once
/// When an interstitial may show, whoever asks for it (the schedule of AdsEvents, the credit
/// of ads_banner, a wrapper interstitial that loaded late): never while another advert covers
/// the screen, never during play (`Playing`, `WaitForTarget2`) or in the first
/// `quietSecondsAtLevelStart` of a level, at most one per `minSecondsBetweenInterstitials` of
/// game time, and one per moment. A moment is the entry into a game state, or the start of a
/// scene outside a level; two askers of one moment get one advert.
#include <optional>
#include <string>

#include "field/GameTypes.h"

namespace bs {

class AdPacing {
public:
    /// A level scene starts (its first seconds are quiet).
    static void levelStarted();
    /// A scene outside a level starts (the title screen, the map).
    static void sceneStarted();
    /// The game enters `state`; until the next moment the pacing takes it for the level's state
    /// (the state holder sets its own only after telling the adverts).
    static void enterMoment(GameState state);
    /// Whether an interstitial may show now; `why` gets the reason when not.
    static bool mayShowInterstitial(std::string* why = nullptr);
    /// An interstitial was shown now.
    static void interstitialShown();
    /// The state the game is entering at this moment, or nothing outside a state change.
    static std::optional<GameState> momentState();
    /// An interstitial was shown in this moment already.
    static bool shownThisMoment();
    /// The test panel shows every advert it is asked for.
    static inline bool exempt = false;
    /// Forget everything (tests; a new run).
    static void reset();
};

}  // namespace bs
