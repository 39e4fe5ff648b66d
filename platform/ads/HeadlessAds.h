#pragma once
/// The deterministic back end of headless runs and tests: a load succeeds at once unless told
/// to fail or to wait; an interstitial closes as soon as it shows, a rewarded video runs to its
/// end unless told to be closed early. Nothing is drawn and the game never stands still.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdBackEnd.h"

namespace bs {

class HeadlessAds : public AdBackEnd {
public:
    /// Every load fails with `message` while on.
    void failLoads(bool on, std::string message = "No fill");
    /// While on, loads wait until releaseLoads() answers them (a slow network).
    void holdLoads(bool on) { m_hold = on; }
    /// Answers every waiting load (success, or failure while failLoads is on).
    void releaseLoads();
    int waitingLoads() const { return static_cast<int>(m_waiting.size()); }
    /// The player closes every rewarded video before its end.
    bool closeRewardedEarly = false;

    void startLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) override;
    void present(const std::shared_ptr<FullScreenAd>& ad) override;

private:
    void answer(AdUnit& unit);
    bool m_fail = false, m_hold = false;
    std::string m_message;
    std::vector<std::weak_ptr<AdUnit>> m_waiting;
};

}  // namespace bs
