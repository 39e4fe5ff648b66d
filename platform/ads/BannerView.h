#pragma once
/// A banner of a fixed size at a screen position. It shows once it has loaded and show() was
/// asked (or it was made to show on load); hide() takes it off the screen and keeps it loaded.
#include "platform/ads/AdSize.h"
#include "platform/ads/AdUnit.h"

namespace bs {

class BannerView : public AdUnit {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position)
        : AdUnit(Kind::Banner, std::move(unitId)), m_size(size), m_position(position) {}

    AdSize size() const { return m_size; }
    AdPosition position() const { return m_position; }
    void show();
    void hide();
    /// show() was asked last (it may still be loading).
    bool wanted() const { return m_wanted; }
    /// On the screen now: loaded and wanted.
    bool visible() const { return m_wanted && isLoaded(); }

private:
    AdSize m_size;
    AdPosition m_position;
    bool m_wanted = false;
};

}  // namespace bs
