#pragma once
/// The store of real-money products behind one small interface. A purchase is asked for with
/// buy() and ends, once, with the callback: true when the product was bought, false when the
/// player cancelled or the store failed. The desktop back end (TestPurchase) asks the player
/// on a "Test purchase" panel; a phone's store would sit behind the same interface. Without
/// a back end every purchase is cancelled at once.
#include <functional>
#include <memory>
#include <string>

namespace bs {

class Purchases {
public:
    struct Product {
        std::string id;     ///< the store's product id ("gems_100")
        std::string title;  ///< what the player buys ("100 gems")
    };
    using Done = std::function<void(bool bought)>;

    virtual ~Purchases() = default;
    virtual void buy(const Product& product, Done done) = 0;
    /// Cancels the purchase the player is being asked about (the back key's press); false when
    /// no question is open.
    virtual bool cancelAsking() { return false; }

    /// The installed back end.
    static Purchases& get();
    /// Installs a back end; nullptr goes back to the one that cancels everything.
    static void install(std::unique_ptr<Purchases> backEnd);
};

}  // namespace bs
