// The title screen on every screen shape: its background covers the whole view.
#include <cmath>
#include <string>

#include "ProfileWorld.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace bs::test {
namespace {

class MenuSceneTest : public ProfileWorld {
protected:
    // Screen::setSize is static, so without this reset the last shape in the list, 1080x2520,
    // would carry over into the tests that run next.
    void TearDown() override {
        ProfileWorld::TearDown();
        Screen::setSize(540, 960);
    }
};

TEST_F(MenuSceneTest, BackgroundCoversTheViewOnEveryShape) {
    const std::pair<int, int> sizes[] = {{600, 800}, {540, 960}, {540, 1170}, {720, 1600}, {1080, 2520}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The size is set before the scene loads, so the menu is built for this shape and not for
        // the previous one.
        Screen::setSize(w, h);
        Engine::get().loadSceneNow("menu");
        step(2);
        Camera* cam = Camera::main();
        GameObject* bg = Engine::get().scene().find("Background");
        ASSERT_NE(cam, nullptr);
        ASSERT_NE(bg, nullptr);
        const Vector2 size = bg->getComponent<SpriteRenderer>()->drawnSize();
        const Vector3 scale = bg->transform().lossyScale();
        const Vector3 at = bg->transform().position() - cam->transform().position();
        // Half the drawn width less the centre's offset is the reach to the nearer side: 10 units
        // wide and 0.5 off centre reaches 4.5.
        EXPECT_GE(size.x * scale.x * 0.5f - std::abs(at.x), cam->halfWidth() - 1e-3f);
        EXPECT_GE(size.y * scale.y * 0.5f - std::abs(at.y), cam->orthographicSize - 1e-3f);
    }
}

}  // namespace
}  // namespace bs::test
