#pragma once
/// One advert of the SDK for one unit identifier. load() asks the network; exactly one of
/// `loaded` or `failedToLoad` (with the network's message) follows, inside load() or frames
/// later. A load asked while one is on the way, or of a loaded advert, is ignored.
/// Units reach the installed back end when they act, so they hold no reference to it.
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace bs {

class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    enum class Kind { Banner, Interstitial, Rewarded };

    AdUnit(Kind kind, std::string unitId) : m_kind(kind), m_unitId(std::move(unitId)) {}
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    Kind kind() const { return m_kind; }
    const std::string& unitId() const { return m_unitId; }
    void load(const AdRequest& request);
    bool isLoaded() const { return m_loaded; }
    bool isLoading() const { return m_loading; }
    /// The number the back end gave the last load (AdBackEnd::nextLoadNumber).
    int loadNumber() const { return m_loadNumber; }
    const AdRequest& request() const { return m_request; }

    AdEvent<> loaded;
    AdEvent<const std::string&> failedToLoad;

    /// Back ends only: the network's answer to the load on the way (ignored when none is).
    void loadFinished(bool ok, const std::string& message);
    /// "banner", "interstitial" or "rewarded", for the call record.
    const char* kindName() const;

protected:
    /// A shown full-screen advert is used up and must be loaded again.
    void consume() { m_loaded = false; }

private:
    Kind m_kind;
    std::string m_unitId;
    AdRequest m_request;
    bool m_loaded = false;
    bool m_loading = false;
    int m_loadNumber = -1;
};

}  // namespace bs
