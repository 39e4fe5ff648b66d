/*
 * Holds the single store back end, putting in one that refuses every purchase when get() finds
 * none.
 */
#include "platform/shop/Purchases.h"

namespace bs {

namespace {
class NoStore : public Purchases {
public:
    void buy(const Product&, Done done) override {
        if (done)
            done(false);
    }
};

std::unique_ptr<Purchases>& slot() {
    static std::unique_ptr<Purchases> p;
    return p;
}
}  // namespace

Purchases& Purchases::get() {
    auto& p = slot();
    if (!p)
        p = std::make_unique<NoStore>();
    return *p;
}

// Destroys the previous back end, which ends references obtained from get().
void Purchases::install(std::unique_ptr<Purchases> backEnd) { slot() = std::move(backEnd); }

}  // namespace bs
