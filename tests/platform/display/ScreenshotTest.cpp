/*
 * Draws scenes without a window and judges the result by its pixels. Each drawing test builds a
 * small world on the TestWorld fixture, turns it into a PNG or an Image through SdlRenderer, and
 * samples colours at places worked out from the camera. The fixture owns a temporary folder and a
 * headless renderer. It also puts back the screen size, which is shared state outside the test.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "TestWorld.h"
#include "content/ArtScene.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/display/SdlRenderer.h"
#include "platform/render/PixelStore.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

namespace bs::test {

namespace {

// Painted on the first call and kept for the life of the process, so its address stays valid for
// the atlas, which is handed a pointer.
const Image& redBall() {
    static const Image img = [] {
        Image i(64, 64);
        i.fillCircle({32, 32}, 30, Color(0.9f, 0.1f, 0.1f, 1));
        return i;
    }();
    return img;
}

// The limits are loose, so blended or rounded pixels still pass: the ball's 0.9, 0.1, 0.1 counts
// as red, while the backdrop 0x204060 has a red of only about 0.13.
bool reddish(Color c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; }

// Matches part of a line. SetUp clears the log, so a hit comes from the running test and not from
// an earlier one.
bool logMentions(const std::string& word) {
    for (auto& l : Log::lines())
        if (l.find(word) != std::string::npos) return true;
    return false;
}

// Headless screenshots into a folder of the test's own.
class ScreenshotTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        savedW = Screen::width();
        savedH = Screen::height();
        // The process id keeps test processes running side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("bloomshot-shots-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        renderer = SdlRenderer::headless();
        Log::clear();
    }
    void TearDown() override {
        // With an error_code remove_all reports a failure instead of throwing, so the screen size
        // below is still restored.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        Screen::setSize(savedW, savedH);
        TestWorld::TearDown();
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
    std::unique_ptr<Renderer> renderer;
    int savedW = 0, savedH = 0;
};

}  // namespace

TEST_F(ScreenshotTest, HeadlessShotShowsTheBallWhereItIs) {
    Screen::setSize(180, 320);
    SpriteAtlas::add("test_red_ball", &redBall(), {1, 1});
    Camera::main()->backgroundColor = Color::hex(0x204060);
    auto* ball = spawn<SpriteRenderer>("Ball");
    ball->sprite = "test_red_ball";
    ball->transform().setPosition({1, 1});
    renderer->render(scene());  // draws nothing headless, and must not get in the way

    const std::string png = file("ball.png");
    ASSERT_TRUE(renderer->saveScreenshot(scene(), png));
    Image shot;
    ASSERT_TRUE(SdlRenderer::loadPng(png, shot));
    ASSERT_EQ(shot.width, 180);
    ASSERT_EQ(shot.height, 320);
    // The ball stands away from the centre, so a mirrored or wrongly scaled axis would move it off
    // this point.
    Vector2 at = Camera::main()->worldToScreenPoint({1, 1});
    EXPECT_TRUE(reddish(shot.pixel(static_cast<int>(at.x), static_cast<int>(at.y))));
    EXPECT_FALSE(reddish(shot.pixel(90, 160))) << "the centre of the screen is sky";
    Color corner = shot.pixel(2, 2);
    // Red is 32/255 and blue 96/255, so swapped channels would fail as well.
    EXPECT_NEAR(corner.r, 0x20 / 255.0f, 0.01f);
    EXPECT_NEAR(corner.b, 0x60 / 255.0f, 0.01f);
    EXPECT_EQ(corner.a, 1.0f);
}

// Once in a texture a picture's pixels may go; the next shot (a new texture) and a colour
// sample bring them back, and nothing looks different.
TEST_F(ScreenshotTest, APictureLetGoAfterDrawingIsDrawnTheSameAgain) {
    Screen::setSize(180, 320);
    // A copy, because its pixels will be dropped and redBall() must stay whole to refill it. It is
    // static since the atlas and the pixel store both get its address.
    static Image ball = redBall();
    PixelStore::releasable(&ball, [](Image& img) {
        img = redBall();
        return true;
    });
    SpriteAtlas::add("test_red_ball", &ball, {1, 1});
    auto* sprite = spawn<SpriteRenderer>("Ball");
    sprite->sprite = "test_red_ball";
    sprite->transform().setPosition({1, 1});

    Image first, second;
    ASSERT_TRUE(SdlRenderer::drawToImage(scene(), first));
    EXPECT_TRUE(PixelStore::released(&ball)) << "the pixels went once uploaded";
    EXPECT_TRUE(reddish(sprite->sampleColor(0.5f, 0.5f)));
    // Sampling the colour brought the pixels back, so they are dropped again to make the second
    // drawing start without them.
    PixelStore::release(&ball);
    ASSERT_TRUE(SdlRenderer::drawToImage(scene(), second));
    EXPECT_EQ(first.pixels, second.pixels);
    PixelStore::forget(&ball);
}

TEST_F(ScreenshotTest, TheArtSceneDrawsItsPicturesAndInterface) {
    Screen::setSize(540, 960);
    Engine::registerScene("art", ArtScene::build);
    ASSERT_TRUE(Engine::get().loadSceneNow("art"));
    step(5);
    const std::string png = file("art.png");
    ASSERT_TRUE(renderer->saveScreenshot(scene(), png));
    Image shot;
    ASSERT_TRUE(SdlRenderer::loadPng(png, shot));
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    GameObject* red = scene().find("ball_red");
    ASSERT_NE(red, nullptr);
    Vector2 at = Camera::main()->worldToScreenPoint(red->transform().position());
    EXPECT_TRUE(reddish(shot.pixel(static_cast<int>(at.x), static_cast<int>(at.y) + 8)));
    std::set<uint32_t> colours;
    // Every third pixel both ways gives 180 by 320 samples, 57,600 in all.
    for (int y = 0; y < shot.height; y += 3)
        for (int x = 0; x < shot.width; x += 3) {
            // Four bytes a pixel, with alpha left out of the colour key.
            const uint8_t* p = &shot.pixels[(static_cast<size_t>(y) * shot.width + x) * 4];
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 2000u) << "a full picture, not a flat fill";
    EXPECT_FALSE(logMentions("no picture")) << "every picture the scene names exists";
}

TEST_F(ScreenshotTest, BadFilesGiveAMessageNotACrash) {
    EXPECT_FALSE(renderer->saveScreenshot(scene(), file("no/such/folder/shot.png")));
    EXPECT_TRUE(logMentions("screenshot"));

    const std::string junk = file("junk.png");
    // The bytes open with the PNG signature, so a check of the signature alone would not catch
    // this file. The temporary stream closes at the end of the statement, before the file is read.
    std::ofstream(junk, std::ios::binary) << "\x89PNG\r\n\x1a\n but then nothing sensible";
    Image img;
    EXPECT_FALSE(SdlRenderer::loadPng(junk, img));
    EXPECT_FALSE(SdlRenderer::loadPng(file("missing.png"), img));
    EXPECT_TRUE(logMentions("cannot read"));
}

}  // namespace bs::test
