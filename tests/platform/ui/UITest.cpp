#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/render/Font.h"
#include "platform/input/Input.h"
#include "platform/core/Screen.h"
#include "platform/display/SdlRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace bs::test {

namespace {

// Stands for the game under the interface: it aims on a press and shoots on a release,
// unless the interface has the pointer.
struct Shooter : Behaviour<Shooter> {
    int aims = 0, shots = 0;
    void update() override {
        // Both edges ask the same question, so a press that began on a button also withholds its
        // release from the game, wherever the pointer is by then.
        if (Input::pointerDown() && !UI::isPointerOverElement()) ++aims;
        if (Input::pointerUp() && !UI::isPointerOverElement()) ++shots;
    }
};

// Builds a 540 x 960 screen, on which one canvas unit is one pixel, with a single canvas and a
// Shooter under it. The helpers create elements and play pointer gestures.
class UITest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        UI::reset();
        // Taken before the size changes, because TearDown puts these values back for the tests
        // that follow.
        savedW = Screen::width();
        savedH = Screen::height();
        Screen::setSize(540, 960);
        canvas = scene().create("Canvas");
        canvas->addComponent<Canvas>();
        shooter = spawn<Shooter>("Game");
    }
    void TearDown() override {
        UI::reset();
        Screen::setSize(savedW, savedH);
        TestWorld::TearDown();
    }
    // Position is relative to the parent, and the rectangle is centred on it: size {200, 80}
    // reaches 100 to each side and 40 up and down.
    GameObject* element(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* o = scene().create(name, parent);
        o->transform().setLocalPosition(at);
        o->addComponent<UIRect>()->size = size;
        return o;
    }
    // The callback keeps the caller's pointer, so the counter has to outlive every click on the
    // button.
    UIButton* button(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, int* clicks) {
        GameObject* o = element(name, parent, at, size);
        o->addComponent<UIImage>();
        auto* b = o->addComponent<UIButton>();
        b->onClick = [clicks] { ++*clicks; };
        return b;
    }
    // Pointer edges wait for a frame with a physics step; three frames always hold one.
    void press(Vector2 p) {
        Input::pushPointer(true, p);
        step(3);
    }
    // The pointer moves before the button goes up, so a release away from the press counts as a
    // drag to p.
    void release(Vector2 p) {
        Input::movePointer(p);
        Input::pushPointer(false, p);
        step(3);
    }
    void tap(Vector2 p) {
        press(p);
        release(p);
    }
    GameObject* canvas = nullptr;
    Shooter* shooter = nullptr;
    int savedW = 0, savedH = 0;
};

}  // namespace

TEST_F(UITest, APressOnAButtonClicksItOnceAndNeverReachesTheGame) {
    int clicks = 0;
    UIButton* play = button("Play", canvas, {0, -200}, {200, 80}, &clicks);
    // The same button at two game-screen sizes: canvas units scale with the screen.
    struct Case { int w, h; Vector2 on, beside; };
    // On the small screen the button's centre is (270, 480 + 200) and it spans x 170 to 370, y 640
    // to 720. On the large one everything doubles: centre (540, 1360), x 340 to 740, y 1280 to
    // 1440. The point (700, 1400) is therefore inside only if the size scales too.
    const Case cases[] = {{540, 960, {270, 680}, {270, 560}}, {1080, 1920, {700, 1400}, {500, 1200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::setSize(c.w, c.h);
        clicks = 0;
        shooter->aims = shooter->shots = 0;

        EXPECT_EQ(UI::buttonAt(c.on), play);
        // Hovering alone, with no press, already counts as being over the interface.
        Input::movePointer(c.on);
        step();
        EXPECT_TRUE(UI::isPointerOverElement());
        Input::movePointer(c.beside);
        step();
        EXPECT_FALSE(UI::isPointerOverElement());

        tap(c.on);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(shooter->aims, 0);
        EXPECT_EQ(shooter->shots, 0);

        tap(c.beside);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(shooter->aims, 1);
        EXPECT_EQ(shooter->shots, 1);

        // Dragged off before the release: no click, and still no shot from a press that began on it.
        press(c.on);
        EXPECT_TRUE(play->isPressed());
        Input::movePointer(c.beside);
        step();
        // The two answers part here: the button no longer looks pressed, yet the interface keeps
        // the pointer until the release, because the press began on it.
        EXPECT_FALSE(play->isPressed());
        EXPECT_TRUE(UI::isPointerOverElement());
        release(c.beside);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(shooter->shots, 1);

        // A press from outside that ends on the button does not click it either.
        press(c.beside);
        release(c.on);
        EXPECT_EQ(clicks, 1);
    }
}

// Each case puts one thing over or under the same button, taps the button's centre, and removes
// the thing again. The click should arrive only when nothing that blocks presses lies in front.
TEST_F(UITest, WhatCoversAButtonDecidesWhetherItGetsThePress) {
    int clicks = 0;
    UIButton* b = button("Button", canvas, {100, 100}, {160, 60}, &clicks);
    const Vector2 on{370, 380};  // the button's centre on a 540 x 960 screen
    struct Case {
        const char* what;
        // Returns the topmost object it created, so that destroying this one object undoes the
        // whole case.
        std::function<GameObject*()> make;
        bool clicks;
    };
    // Fills the whole canvas, so it covers the button wherever that is. On the button's own canvas
    // it is created later and lies in front.
    auto cover = [&](GameObject* parent, bool raycast) {
        GameObject* o = element("Cover", parent, {0, 0}, {540, 960});
        o->addComponent<UIImage>()->raycastTarget = raycast;
        return o;
    };
    const Case cases[] = {
        {"an image over it", [&] { return cover(canvas, true); }, false},
        {"an image over it that lets presses through", [&] { return cover(canvas, false); }, true},
        {"a text over it", [&] {
             // The caption is larger than the button and still does not block: a text lets presses
             // through without any setting.
             GameObject* o = element("Caption", canvas, {100, 100}, {300, 100});
             o->addComponent<UIText>()->text = "Hello";
             return o;
         }, true},
        {"its own icon", [&] {
             // The icon is a child of the button and sits right under the pointer; a press on it
             // counts as a press on its parent.
             GameObject* o = element("Icon", &b->gameObject(), {0, 0}, {40, 40});
             o->addComponent<UIImage>();
             return o;
         }, true},
        {"a later canvas with a blocking image", [&] {
             // The canvas's sorting order decides here, not the place of the image within its
             // canvas. The next case does the reverse with -5.
             GameObject* top = scene().create("Popup");
             top->addComponent<Canvas>()->sortingOrder = 5;
             cover(top, true);
             return top;
         }, false},
        {"an earlier canvas with a blocking image", [&] {
             GameObject* low = scene().create("Behind");
             low->addComponent<Canvas>()->sortingOrder = -5;
             cover(low, true);
             return low;
         }, true},
        {"an inactive image", [&] {
             GameObject* o = cover(canvas, true);
             o->setActive(false);
             return o;
         }, true},
        {"a disabled image", [&] {
             GameObject* o = cover(canvas, true);
             o->getComponent<UIImage>()->setEnabled(false);
             return o;
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        GameObject* made = c.make();
        tap(on);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        // This count is not reset between cases, so a single leaked press would fail every case
        // after it as well.
        EXPECT_EQ(shooter->aims, 0) << "the game never gets a press over the interface";
        // The cover has to be gone before the next case, or a blocking one would swallow that tap
        // too.
        scene().destroy(made);
        step();
    }

    b->interactable = false;
    clicks = 0;
    tap(on);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(shooter->aims, 0) << "a button that does nothing still keeps the press";
}

TEST_F(UITest, ButtonsAreFoundByPathAndListedWhenShown) {
    int play = 0, buy = 0, locked = 0;
    GameObject* pre = element("PreTutorial", canvas, {0, 0}, {400, 300});
    button("Play", pre, {0, -50}, {200, 80}, &play);
    button("Locked", pre, {0, 50}, {200, 80}, &locked)->interactable = false;
    GameObject* shop = element("Shop", canvas, {0, 0}, {400, 300});
    button("Buy", shop, {0, 0}, {200, 80}, &buy);
    shop->setActive(false);
    element("Title", canvas, {0, 400}, {300, 60});

    // Panels come in the order they were created. Title counts although it holds no button, while
    // Shop is left out because it is inactive.
    EXPECT_EQ(UI::shownPanels(), (std::vector<std::string>{"PreTutorial", "Title"}));
    EXPECT_TRUE(UI::isShown("PreTutorial"));
    EXPECT_FALSE(UI::isShown("Shop")) << "an inactive panel is not shown";
    EXPECT_FALSE(UI::isShown("Play")) << "only a canvas's direct children are panels";
    // A button that cannot be clicked is still listed, since the list tells what is shown, not
    // what works.
    EXPECT_EQ(UIButton::shownButtons(), (std::vector<std::string>{"PreTutorial/Play", "PreTutorial/Locked"}));

    // The canvas name in front is optional. Each call clicks at once, with no frame in between, so
    // the two calls make two clicks.
    EXPECT_TRUE(UIButton::clickPath("PreTutorial/Play"));
    EXPECT_TRUE(UIButton::clickPath("Canvas/PreTutorial/Play"));
    EXPECT_EQ(play, 2);
    // Refused in turn: a button without its panel, a panel without a button, a button that is not
    // interactable, a hidden panel by both spellings, and an empty path.
    for (const char* path : {"Play", "PreTutorial", "PreTutorial/Locked", "Shop/Buy", "Canvas/Shop/Buy", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(UIButton::clickPath(path));
    }
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(buy, 0);

    shop->setActive(true);
    pre->setActive(false);
    EXPECT_TRUE(UIButton::clickPath("Shop/Buy"));
    EXPECT_EQ(buy, 1);
    EXPECT_EQ(UI::shownPanels(), (std::vector<std::string>{"Shop", "Title"}));
    EXPECT_TRUE(UI::isShown("Shop"));
    EXPECT_FALSE(UI::isShown("PreTutorial"));
}

// ---- drawing of the interface ----

namespace {
// Static, so that the address handed to SpriteAtlas::add stays valid after the test ends.
const Image& whitePicture() {
    static const Image img(8, 8, Color::white());
    return img;
}
}  // namespace

TEST_F(UITest, CanvasesDrawOverTheWorldAndAHeldButtonLooksPressed) {
    SpriteAtlas::add("test_ui_white", &whitePicture(), {1, 1});
    Camera::main()->backgroundColor = Color::black();
    // A world sprite on the top sorting layer, under everything of the interface.
    auto* s = spawn<SpriteRenderer>("Sprite");
    s->sprite = "test_ui_white";
    s->size = {20, 20};
    s->color = Color(1, 0, 0, 1);
    s->sortingLayer = SortingLayers::kUI;
    s->sortingOrder = 1000;
    // A world canvas: 100 canvas units to a world unit, placed like any object.
    GameObject* wc = scene().create("Popups");
    wc->addComponent<Canvas>()->mode = Canvas::Mode::World;
    GameObject* pop = element("Pop", wc, {0, 0}, {100, 100});
    // This world position replaces the local one given to element; at 100 units to one, the image
    // is one world unit wide.
    pop->transform().setPosition({2, 3});
    pop->addComponent<UIImage>()->color = Color(0, 0, 1, 1);
    // And a screen canvas button, on top of both.
    int clicks = 0;
    // Covers x 170 to 370 and y 430 to 530. The probe at x 172 is two pixels inside the left edge,
    // so even a slight shrink uncovers the red sprite there.
    UIButton* b = button("Button", canvas, {0, 0}, {200, 100}, &clicks);
    b->getComponent<UIImage>()->color = Color(0, 1, 0, 1);

    auto draw = [&] {
        Image img;
        EXPECT_TRUE(SdlRenderer::drawToImage(scene(), img));
        return img;
    };
    Vector2 popAt = Camera::main()->worldToScreenPoint({2, 3});
    Image idle = draw();
    EXPECT_EQ(idle.pixel(270, 480), Color(0, 1, 0, 1)) << "the button covers the sprite";
    EXPECT_EQ(idle.pixel(172, 480), Color(0, 1, 0, 1)) << "near its left edge";
    EXPECT_EQ(idle.pixel(static_cast<int>(popAt.x), static_cast<int>(popAt.y)), Color(0, 0, 1, 1));
    EXPECT_EQ(idle.pixel(20, 20), Color(1, 0, 0, 1));

    press({270, 480});
    ASSERT_TRUE(b->isPressed());
    Image held = draw();
    Color centre = held.pixel(270, 480);
    // The upper bound proves the tint, and the lower one that the button stays clearly green.
    EXPECT_LT(centre.g, 0.9f) << "darker while held";
    EXPECT_GT(centre.g, 0.6f);
    EXPECT_EQ(held.pixel(172, 480), Color(1, 0, 0, 1)) << "and a little smaller";
    release({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, TextIsDrawnInItsBoxWithItsAlignment) {
    if (!Font::get(true)) GTEST_SKIP() << "no TrueType font on this system";
    Camera::main()->backgroundColor = Color::white();
    GameObject* o = element("Label", canvas, {0, 0}, {400, 100});
    auto* t = o->addComponent<UIText>();
    t->text = "III";
    t->bold = true;
    t->fontSize = 60;
    t->color = Color::black();

    // Mean x of the dark pixels, and whether any fell outside the box.
    auto measure = [&](UIText::Align a, bool& outside) {
        // The box spans x 70 to 470 and y 430 to 530. Black on white makes any pixel under half
        // red part of a letter. With no such pixel the result is -1, which the check on `left`
        // catches.
        t->align = a;
        Image img;
        EXPECT_TRUE(SdlRenderer::drawToImage(scene(), img));
        double sum = 0;
        int n = 0;
        outside = false;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixel(x, y).r < 0.5f) {
                    sum += x, ++n;
                    if (x < 70 || x > 470 || y < 430 || y > 530) outside = true;
                }
        return n > 0 ? static_cast<float>(sum / n) : -1.0f;
    };
    bool outL = false, outC = false, outR = false;
    float left = measure(UIText::Left, outL), centre = measure(UIText::Center, outC), right = measure(UIText::Right, outR);
    ASSERT_GT(left, 0) << "the text shows";
    EXPECT_FALSE(outL || outC || outR);
    // "III" is symmetric, so the mean of its pixels is the middle of the text: the screen's centre
    // when centred, and close to the box's edges otherwise.
    EXPECT_NEAR(centre, 270, 6);
    EXPECT_LT(left, 160);
    EXPECT_GT(right, 380);
}

}  // namespace bs::test
