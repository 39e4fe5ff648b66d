#pragma once
/// The advert back end of a replay of a run that had a live one: loads are answered and
/// full-screen adverts end exactly where the record says they did, and a shown banner covers
/// the screen's bottom edge as the desktop's placeholder strip did.
#include <memory>
#include <vector>

#include "app/Record.h"
#include "platform/ads/AdBackEnd.h"

namespace bs {

class FullScreenAd;

class ReplayAds : public AdBackEnd {
public:
    /// `loadBase`: the number the live back end had given its loads when the record began.
    ReplayAds(int loadBase, int cover) : m_loadBase(loadBase), m_cover(static_cast<float>(cover) / 100) {}
    /// The replay starts: loads from now on are the record's (call after any takeOver).
    void begin() { m_ownBase = loadsStarted(); }
    /// The installed back end when it is a ReplayAds, else nullptr.
    static ReplayAds* installed();
    /// An answer of the record's frame about to run.
    void answer(const Record::Event& e);
    /// Gives `next` (a live back end) what this one holds: its record and banners, the loads
    /// still waiting (asked again there); a full-screen advert still showing ends unseen.
    void handOver(AdBackEnd& next);

    void tick(double seconds) override;
    bool covering() const override { return static_cast<bool>(m_showing); }
    float bannerCover() const override;
    void startLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) override;
    void present(const std::shared_ptr<FullScreenAd>& ad) override;
    void bannerChanged(BannerView&) override;

private:
    void apply(const Record::Event& e);
    int m_loadBase;
    int m_ownBase = 0;
    float m_cover;
    std::vector<std::weak_ptr<AdUnit>> m_waiting;
    std::shared_ptr<FullScreenAd> m_showing;
    // The answers of the frame about to run that came in its advert tick, and after it; and
    // those that came after the last frame's tick, given at this one's.
    std::vector<Record::Event> m_inTick, m_afterTick, m_late;
};

}  // namespace bs
