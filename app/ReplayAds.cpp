#include "app/ReplayAds.h"

#include <algorithm>

#include "platform/ads/AdUnit.h"
#include "platform/ads/FullScreenAd.h"

namespace bs {

ReplayAds* ReplayAds::installed() { return dynamic_cast<ReplayAds*>(&AdBackEnd::get()); }

void ReplayAds::answer(const Record::Event& e) {
    // An answer that came after the frame's advert tick in the recorded run (the player closed
    // an advert) is given at the next tick: the recorded frame stood still under the advert.
    (e.down ? m_afterTick : m_inTick).push_back(e);
}

void ReplayAds::tick(double) {
    std::vector<Record::Event> now = std::move(m_late);
    now.insert(now.end(), m_inTick.begin(), m_inTick.end());
    m_inTick.clear();
    m_late = std::move(m_afterTick);
    m_afterTick.clear();
    for (const Record::Event& e : now)
        apply(e);
}

void ReplayAds::apply(const Record::Event& e) {
    if (e.a == static_cast<int>(Record::Outcome::AdvertEnd)) {
        if (auto ad = std::move(m_showing))
            ad->presentationEnded(e.b != 0);
        return;
    }
    if (e.a == static_cast<int>(Record::Outcome::BannerCover)) {
        m_cover = static_cast<float>(e.b) / 100;
        return;
    }
    if (e.a != static_cast<int>(Record::Outcome::AdvertLoad))
        return;
    const int number = (e.b >> 1) - m_loadBase + m_ownBase;
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it)
        if (auto u = it->lock(); u && u->loadNumber() == number) {
            m_waiting.erase(it);
            u->loadFinished((e.b & 1) != 0, (e.b & 1) ? "" : "No fill");
            return;
        }
}

float ReplayAds::bannerCover() const { return m_cover; }

void ReplayAds::bannerChanged(BannerView&) {
    // The game shows or hides its banner where it did in the recorded run: the cover that
    // changed with it then changes now.
    for (auto it = m_late.begin(); it != m_late.end(); ++it)
        if (it->a == static_cast<int>(Record::Outcome::BannerCover)) {
            m_cover = static_cast<float>(it->b) / 100;
            m_late.erase(it);
            return;
        }
}

void ReplayAds::startLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest&) { m_waiting.push_back(unit); }

void ReplayAds::present(const std::shared_ptr<FullScreenAd>& ad) {
    if (auto old = std::move(m_showing))
        old->presentationEnded(false);
    m_showing = ad;
}

void ReplayAds::handOver(AdBackEnd& next) {
    next.takeOver(*this);
    if (auto ad = std::move(m_showing))
        ad->presentationEnded(false);
    for (auto& w : m_waiting)
        if (auto u = w.lock())
            next.startLoad(u, u->request());
    m_waiting.clear();
}

}  // namespace bs
