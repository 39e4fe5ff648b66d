/*
 * Keeps the one installed back end and the bookkeeping its kinds share: the call record, the
 * counts and the list of banners. Adverts made here belong to the caller; banners are also tracked
 * through weak pointers, so the banner queries skip those already dropped. The observer is held
 * apart from the back ends, so it stays in place when one is swapped for another.
 */
#include "platform/ads/AdBackEnd.h"

#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HeadlessAds.h"

namespace bs {

namespace {
std::unique_ptr<AdBackEnd>& slot() {
    static std::unique_ptr<AdBackEnd> be = std::make_unique<HeadlessAds>();
    return be;
}
}  // namespace

AdBackEnd& AdBackEnd::get() { return *slot(); }

namespace {
AdBackEnd::Observer& observer() {
    static AdBackEnd::Observer o;
    return o;
}
}  // namespace

void AdBackEnd::observe(Observer o) { observer() = std::move(o); }

void AdBackEnd::tell(Answer a, int number, bool yes) {
    if (observer())
        observer()(a, number, yes);
}

// The load numbers go on too: after 7 loads (0 to 6) on the old back end, the next one here is
// number 7.
void AdBackEnd::takeOver(const AdBackEnd& from) {
    m_calls = from.m_calls;
    counts = from.counts;
    m_banners = from.m_banners;
    m_loadNumbers = from.m_loadNumbers;
}

std::unique_ptr<AdBackEnd> AdBackEnd::swap(std::unique_ptr<AdBackEnd> backEnd) {
    std::swap(slot(), backEnd);
    return backEnd;
}

void AdBackEnd::install(std::unique_ptr<AdBackEnd> backEnd) {
    // get() dereferences the slot unchecked, so null is replaced here.
    slot() = backEnd ? std::move(backEnd) : std::make_unique<HeadlessAds>();
}

std::shared_ptr<BannerView> AdBackEnd::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
    record("banner.create unit=" + unitId + " size=" + toString(size) + " position=" + toString(position));
    auto b = std::make_shared<BannerView>(unitId, size, position);
    // Dropped banners leave the list here, which keeps it from growing with each banner made.
    std::erase_if(m_banners, [](auto& w) { return w.expired(); });
    m_banners.push_back(b);
    return b;
}

std::shared_ptr<FullScreenAd> AdBackEnd::createInterstitial(const std::string& unitId) {
    record("interstitial.create unit=" + unitId);
    return std::make_shared<FullScreenAd>(AdUnit::Kind::Interstitial, unitId);
}

std::shared_ptr<FullScreenAd> AdBackEnd::createRewardedVideo(const std::string& unitId) {
    record("rewarded.create unit=" + unitId);
    return std::make_shared<FullScreenAd>(AdUnit::Kind::Rewarded, unitId);
}

void AdBackEnd::record(std::string call) {
    // With 1000 calls held, the first is erased before the new one goes in, so the size stays at
    // 1000.
    if (m_calls.size() >= kMaxCalls)
        m_calls.erase(m_calls.begin());
    m_calls.push_back(std::move(call));
}

bool AdBackEnd::bannerShown() const {
    for (auto& w : m_banners)
        if (auto b = w.lock(); b && b->visible())
            return true;
    return false;
}

BannerView* AdBackEnd::visibleBanner() const {
    // Walks from the newest back, so the later of two visible banners wins. The raw pointer is
    // good only while an owner keeps the banner.
    for (auto it = m_banners.rbegin(); it != m_banners.rend(); ++it)
        if (auto b = it->lock(); b && b->visible())
            return b.get();
    return nullptr;
}

std::vector<std::shared_ptr<BannerView>> AdBackEnd::banners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (auto& w : m_banners)
        if (auto b = w.lock())
            out.push_back(b);
    return out;
}

}  // namespace bs
