#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "scenery/CameraSize.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

TEST(CameraSizeAspect, RoundsToTwoDecimalsHalvesToEven) {
    EXPECT_FLOAT_EQ(CameraSize::aspect(1080, 1920), 1.78f);
    EXPECT_FLOAT_EQ(CameraSize::aspect(1080, 2340), 2.17f);
    EXPECT_FLOAT_EQ(CameraSize::aspect(1000, 1500), 1.5f);
    EXPECT_FLOAT_EQ(CameraSize::aspect(8, 9), 1.12f);   // 1.125: down to the even 2
    EXPECT_FLOAT_EQ(CameraSize::aspect(8, 11), 1.38f);  // 1.375: up to the even 8
    EXPECT_FLOAT_EQ(CameraSize::aspect(0, 1920), 0);
}

class CameraSizeTest : public TestWorld {
protected:
    void TearDown() override {
        Screen::setSize(540, 960);
        Time::setTargetFrameRate(60);
        TestWorld::TearDown();
    }
};

TEST_F(CameraSizeTest, FitsTheCameraPerSceneAndScreen) {
    struct Case {
        int w, h;
        const char* scene;
        float expected;
    };
    constexpr float kScene = 5.5f;  // the size the scene gave its camera
    const Case cases[] = {
        {1080, 1920, "game", 7.1f},    {1080, 1920, "map", 7.1f}, {1080, 2340, "map", 8.45f},
        {1000, 1500, "map", 6.0f},     {1200, 1920, "map", 6.4f}, {1080, 2340, "menu", kScene},
        {1200, 1500, "game", kScene},  // no row; the scene's size shows the whole width
        // The table's 8.1 and the scene's 5.5 would cut the outer columns: just wide enough.
        {1080, 2340, "game", CameraSize::kViewHalfWidth * 2340 / 1080}, {1000, 1500, "game", CameraSize::kViewHalfWidth * 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " in " + c.scene);
        Engine::get().loadSceneNow("test");
        scene().setName(c.scene);
        Screen::setSize(c.w, c.h);
        Time::setTargetFrameRate(30);
        GameObject* cam = scene().find("Main Camera");
        cam->getComponent<Camera>()->orthographicSize = kScene;
        cam->addComponent<CameraSize>();
        step();
        EXPECT_FLOAT_EQ(cam->getComponent<Camera>()->orthographicSize, c.expected);
        // In the game a view that would reach below the ground (at -7.6) grows upwards.
        const float y = cam->transform().position().y;
        if (std::string(c.scene) == "game")
            EXPECT_FLOAT_EQ(y, std::max(0.0f, c.expected - 7.6f));
        else
            EXPECT_FLOAT_EQ(y, 0);
        EXPECT_EQ(Time::targetFrameRate(), std::string(c.scene) == "game" ? 60 : 30);
    }
}

// A level started in landscape and turned to portrait kept its landscape view, too narrow for
// the field, until it restarted: a resize now fits the view as a fresh start on that screen.
TEST_F(CameraSizeTest, AResizeFitsTheViewAgain) {
    struct Case {
        const char* scene;
        int w0, h0, w1, h1;
    } cases[] = {{"game", 844, 390, 390, 844},   {"game", 390, 844, 844, 390},
                 {"game", 1080, 1920, 720, 1600}, {"game", 600, 800, 1080, 2340},
                 {"map", 844, 390, 390, 844},    {"map", 1080, 1920, 1080, 2340}};
    auto fitted = [this](const char* name, int w, int h, int w1, int h1) {
        Engine::get().loadSceneNow("test");
        scene().setName(name);
        Screen::setSize(w, h);
        GameObject* cam = scene().find("Main Camera");
        cam->getComponent<Camera>()->orthographicSize = 5.5f;
        cam->addComponent<CameraSize>();
        step();
        Screen::setSize(w1, h1);
        step();
        return std::pair{cam->getComponent<Camera>()->orthographicSize, cam->transform().position().y};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w0) + "x" + std::to_string(c.h0) + " turned to " + std::to_string(c.w1) +
                     "x" + std::to_string(c.h1) + " in " + c.scene);
        const auto turned = fitted(c.scene, c.w0, c.h0, c.w1, c.h1);
        const auto fresh = fitted(c.scene, c.w1, c.h1, c.w1, c.h1);
        EXPECT_FLOAT_EQ(turned.first, fresh.first);
        EXPECT_FLOAT_EQ(turned.second, fresh.second);
    }
}

}  // namespace
}  // namespace bs::test
