#pragma once
/// What goes with every advert load: the devices that must only ever get test adverts.
#include <string>
#include <vector>

namespace bs {

struct AdRequest {
    std::vector<std::string> testDevices;

    /// Builder style, as the SDKs have it: AdRequest().addTestDevice("A").addTestDevice("B").
    AdRequest& addTestDevice(std::string id) {
        if (!id.empty())
            testDevices.push_back(std::move(id));
        return *this;
    }
};

}  // namespace bs
