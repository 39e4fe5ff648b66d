/*
 * Decides whether an interstitial may show from one record shared by the static methods. Level
 * starts, scene starts and state changes advance a counter, and a shown advert stores that
 * counter, so equal numbers mean this moment is used up. Callers ask mayShowInterstitial first and
 * call interstitialShown only once the advert did show, since that call also starts the gap.
 */
#include "ads/AdPacing.h"

#include <sstream>

#include "ads/LevelEditorBase.h"
#include "flow/GamePlay.h"
#include "platform/ads/AdBackEnd.h"
#include "platform/core/Time.h"

namespace bs {

namespace {
struct PacingState {
    long moment = 0;
    // Differs from the initial moment 0, so nothing counts as shown at first.
    long shownMoment = -1;
    std::optional<GameState> entered;
    double levelStart = 0;
    std::optional<double> lastShown;
};
PacingState g;

std::string seconds(double s) {
    std::ostringstream o;
    o.precision(3);
    o << s;
    return o.str();
}
}  // namespace

void AdPacing::levelStarted() {
    ++g.moment;
    g.entered.reset();
    g.levelStart = Time::timeD();
}

void AdPacing::sceneStarted() {
    ++g.moment;
    g.entered.reset();
}

void AdPacing::enterMoment(GameState state) {
    ++g.moment;
    g.entered = state;
}

std::optional<GameState> AdPacing::momentState() { return g.entered; }

bool AdPacing::shownThisMoment() { return g.shownMoment == g.moment; }

bool AdPacing::mayShowInterstitial(std::string* why) {
    auto no = [&](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Comes before the exemption, so even the test panel cannot stack adverts.
    if (AdBackEnd::get().covering())
        return no("another advert shows");
    if (exempt)
        return true;
    if (shownThisMoment())
        return no("an interstitial was shown for this moment");
    const LevelEditorBase* s = LevelEditorBase::THIS.get();
    const double now = Time::timeD();
    if (GamePlay::Instance) {
        const GameState state = g.entered ? *g.entered : GamePlay::GameStatus();
        if (state == GameState::Playing || state == GameState::WaitForTarget2)
            return no("the player is playing");
        const double quiet = s ? s->quietSecondsAtLevelStart : 10;
        if (now - g.levelStart < quiet)
            return no("the level started " + seconds(now - g.levelStart) + " s ago");
    }
    const double gap = s ? s->minSecondsBetweenInterstitials : 60;
    // With a gap of 60 and an advert at 100 s, 159 s is refused and 160 s passes.
    if (g.lastShown && now - *g.lastShown < gap)
        return no("the last interstitial was " + seconds(now - *g.lastShown) + " s ago");
    return true;
}

void AdPacing::interstitialShown() {
    g.shownMoment = g.moment;
    g.lastShown = Time::timeD();
}

void AdPacing::reset() {
    g = PacingState{};
    exempt = false;
}

}  // namespace bs
