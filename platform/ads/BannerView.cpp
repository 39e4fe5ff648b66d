/*
 * Records and counts each request to show or hide a banner, and stores the wish before telling the
 * back end, which reads it through visible().
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdBackEnd.h"

namespace bs {

void BannerView::show() {
    AdBackEnd& be = AdBackEnd::get();
    be.record("banner.show");
    ++be.counts.bannerShows;
    m_wanted = true;
    be.bannerChanged(*this);
}

void BannerView::hide() {
    AdBackEnd& be = AdBackEnd::get();
    be.record("banner.hide");
    ++be.counts.bannerHides;
    m_wanted = false;
    be.bannerChanged(*this);
}

}  // namespace bs
