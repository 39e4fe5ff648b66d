#pragma once
/// Keeps every live `Pot` in one list, copies included, so that the pots of a scene are found
/// without a walk over all its objects (a press on the screen asks whether it lies on one).
#include <algorithm>
#include <vector>

namespace bs {

class PotListing {
public:
    static const std::vector<PotListing*>& all() { return list(); }

protected:
    PotListing() { list().push_back(this); }
    PotListing(const PotListing&) : PotListing() {}
    PotListing& operator=(const PotListing&) { return *this; }
    ~PotListing() {
        auto& l = list();
        l.erase(std::find(l.begin(), l.end(), this));
    }

private:
    static std::vector<PotListing*>& list() {
        static std::vector<PotListing*> l;
        return l;
    }
};

}  // namespace bs
