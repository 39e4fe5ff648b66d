/*
 * Answers loads and ends adverts inside the call that started them, unless loads are held; held
 * ones wait as weak pointers, so a unit dropped meanwhile is skipped.
 */
#include "platform/ads/HeadlessAds.h"

#include "platform/ads/FullScreenAd.h"

namespace bs {

void HeadlessAds::failLoads(bool on, std::string message) {
    m_fail = on;
    m_message = std::move(message);
}

void HeadlessAds::startLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest&) {
    if (m_hold) {
        m_waiting.push_back(unit);
        return;
    }
    answer(*unit);
}

void HeadlessAds::answer(AdUnit& unit) { unit.loadFinished(!m_fail, m_fail ? m_message : std::string()); }

void HeadlessAds::releaseLoads() {
    // The list is taken out first, so a load that a handler starts while loads are held waits for
    // the next release.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& w : waiting)
        if (auto u = w.lock())
            answer(*u);
}

void HeadlessAds::present(const std::shared_ptr<FullScreenAd>& ad) {
    ad->presentationEnded(ad->kind() != AdUnit::Kind::Rewarded || !closeRewardedEarly);
}

}  // namespace bs
