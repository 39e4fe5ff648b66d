#include "content/StoreTestScene.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

namespace {

std::string keyOf(int m) { return StoreKeys::numbered(m); }

class StoreSaver : public Behaviour<StoreSaver> {
public:
    void update() override {
        const int n = PlayerPrefs::getInt(StoreKeys::Saves, 0) + 1;
        PlayerPrefs::setInt(StoreKeys::Saves, n);
        PlayerPrefs::setString(StoreKeys::Text, "save-" + std::to_string(n));
        PlayerPrefs::setFloat(StoreKeys::Half, static_cast<float>(n) / 2.0f);
        // The store grows and shrinks as a player's does: a key comes every ten saves and
        // goes a thousand saves later.
        if (n % 10 == 0)
            PlayerPrefs::setInt(keyOf(n), n);
        if (n > 1000 && (n - 1000) % 10 == 0)
            PlayerPrefs::deleteKey(keyOf(n - 1000));
        if (PlayerPrefs::save())
            Log::info("store test: committed Saves=" + std::to_string(n));
    }
};

}  // namespace

void StoreTestScene::build(Scene& s) {
    GameObject* cam = s.create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    s.create("Saver")->addComponent<StoreSaver>();
}

}  // namespace bs
