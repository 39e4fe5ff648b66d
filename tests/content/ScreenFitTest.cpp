// Tall and short screens: the display's bars at the screen's edges, the whole field width and
// its top row in view below the top bar, the scenery filling the screen, target flights to
// where the counter shows.
#include <string>

#include "GameWorld.h"
#include "content/GameHud.h"
#include "content/HudLayout.h"
#include "platform/ads/DesktopAds.h"
#include "platform/ads/HeadlessAds.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "scenery/SmoothMove.h"

namespace bs::test {

class ScreenFit : public GameWorld {
protected:
    void TearDown() override {
        GameWorld::TearDown();
        Screen::setSize(540, 960);
    }
    /// The world box of a sprite as drawn.
    static Rect worldBox(GameObject& o) {
        auto* sr = o.getComponent<SpriteRenderer>();
        Vector3 s = o.transform().lossyScale();
        Vector2 size{sr->size.x * s.x, sr->size.y * s.y};
        return Rect::centered(o.transform().position().xy(), size);
    }
};

TEST_F(ScreenFit, every_shape_from_four_by_three_to_twenty_one_by_nine) {
    const std::pair<int, int> sizes[] = {{600, 800}, {540, 960}, {540, 1170}, {720, 1600}, {1080, 2400}, {1080, 2520}};
    float boostsOverBottom = -1;  // canvas units, as on the first shape
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::setSize(w, h);
        play(1);
        HudLayout::View v;
        ASSERT_TRUE(HudLayout::view(v));
        GameObject* canvas = Engine::get().scene().find("Canvas");

        // The bars at the edges: the top bar along the top, as wide as the screen; the boost
        // buttons keep their place over the bottom edge on every shape.
        Rect bar = UIRect::of(*GameHud::findPart(*canvas, "TopBar")).screenRect();
        EXPECT_NEAR(bar.y, 0, 1);
        EXPECT_NEAR(bar.width, static_cast<float>(w), 1);
        Rect boost = UIRect::of(*GameHud::findPart(*canvas, "BoostColorBall")).screenRect();
        const float overBottom = (static_cast<float>(h) - (boost.y + boost.height)) / Canvas::screenScale();
        if (boostsOverBottom < 0)
            boostsOverBottom = overBottom;
        EXPECT_NEAR(overBottom, boostsOverBottom, 1);
        EXPECT_GT(v.topBar, v.bottomBar);
        // The pause button sits in the bar's right end, where it covers nothing of the field.
        if (GameObject* pause = GameHud::findPart(*canvas, "PauseButton")) {
            Rect p = UIRect::of(*pause).screenRect();
            EXPECT_GE(p.y, bar.y);
            EXPECT_LE(p.y + p.height, bar.y + bar.height) << "the pause button keeps inside the bar";
            EXPECT_GT(p.x + p.width, 0.9f * static_cast<float>(w)) << "in its corner";
        }
        // No boost button hides a pot's value.
        for (int i = 1; i <= 5; ++i) {
            GameObject* pots = Engine::get().scene().find("CanvasPots");
            Transform* pot = pots ? pots->transform().find("Pot" + std::to_string(i)) : nullptr;
            Transform* value = pot ? pot->find("Picture/Value") : nullptr;
            ASSERT_NE(value, nullptr) << i;
            const Rect r = UIRect::of(value->gameObject()).screenRect();
            for (const char* name : {"BoostFiveBalls", "BoostColorBall", "BoostFireBall"}) {
                const Rect b = UIRect::of(*GameHud::findPart(*canvas, name)).screenRect();
                const bool overlap =
                    r.x < b.x + b.width && b.x < r.x + r.width && r.y < b.y + b.height && b.y < r.y + r.height;
                EXPECT_FALSE(overlap) << name << " over the value of pot " << i;
            }
        }

        // The whole width between the walls, and the top row below the top bar.
        EXPECT_LE(v.x, -3.87f + 1e-3f);
        EXPECT_GE(v.x + v.w, 3.87f - 1e-3f);
        // A shallow field starts right under the bar, at most a row below it, on every shape.
        for (int col = 0; col < 11; ++col)
            if (GameObject* b = ballAt(0, col)) {
                EXPECT_LE(b->transform().position().y + 0.29f, v.topBar) << col;
                EXPECT_GE(b->transform().position().y + 0.29f + 0.58f, v.topBar) << col;
            }
        // The walls show: their vines' stems, where a ball's edge meets them, lie in the view.
        for (const char* wall : {"LeftBorder", "RightBorder"}) {
            GameObject* o = Engine::get().scene().find(wall);
            ASSERT_NE(o, nullptr);
            const float face = o->transform().position().x + (o->transform().position().x < 0 ? 0.25f : -0.25f);
            EXPECT_GT(face, v.x + 0.05f) << wall;
            EXPECT_LT(face, v.x + v.w - 0.05f) << wall;
            int vines = 0;
            for (Transform* ch : o->transform().children()) vines += ch->gameObject().name() == "Vine";
            EXPECT_GT(vines, 0) << wall;
        }

        // No blank band: the sky shown covers the view, the ground reaches its lower edge.
        Scene& s = Engine::get().scene();
        bool sky = false, ground = false;
        for (const char* name : {"day", "sunset", "night"})
            if (GameObject* o = s.find(name); o && o->transform().localScale().x > 0) {
                Rect r = worldBox(*o);
                sky = r.x <= v.x && r.x + r.width >= v.x + v.w && r.y <= v.y && r.y + r.height >= v.y + v.h;
            }
        for (int g = 1; g <= 10; ++g)
            if (GameObject* o = s.find("ground" + std::to_string(g)); o && !o->markedForDestroy()) {
                Rect r = worldBox(*o);
                ground = r.y <= v.y + 1e-3f && r.x <= v.x && r.x + r.width >= v.x + v.w;
            }
        EXPECT_TRUE(sky);
        EXPECT_TRUE(ground);

        // The hint above the catapult points at the same place of the field on every screen.
        Rect hint = UIRect::of(*GameHud::findPart(*canvas, "Arrows")).screenRect();
        EXPECT_NEAR(Camera::main()->screenToWorldPoint(hint.center()).y, -262.0f / 480 * 7.1f, 0.05f);

        // Targets fly to the counter as shown: inside the top bar.
        Vector3 goal = SmoothMove::counterPosition({0, 0, 0});
        EXPECT_GT(goal.y, v.topBar);
        EXPECT_LT(goal.y, v.y + v.h);
        EXPECT_GT(goal.x, 0);
        EXPECT_LT(goal.x, v.x + v.w);
    }
}

namespace {
/// The headless adverts with a banner that covers the screen's bottom edge, as a phone's does.
struct CoveringBanner : HeadlessAds {
    float cover = 0;
    float bannerCover() const override { return cover; }
};
}  // namespace

TEST_F(ScreenFit, a_banner_over_the_bottom_edge_lifts_the_level_above_it) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{540, 1170}, std::pair{600, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto owned = std::make_unique<CoveringBanner>();
        CoveringBanner* ads = owned.get();
        AdBackEnd::install(std::move(owned));
        Screen::setSize(w, h);
        play(1);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const float size = cam->orthographicSize;
        auto screenY = [cam](GameObject* o) { return cam->worldToScreenPoint(o->transform().position()).y; };
        GameObject* topBall = ballAt(0, 5);
        ASSERT_NE(topBall, nullptr);
        const float topRow = screenY(topBall);
        const Vector3 shot = ms()->catapultBall()->transform().position();

        ads->cover = DesktopAds::kStripHeight;
        step();
        const float bannerTop = static_cast<float>(h) - ads->cover * Canvas::screenScale();
        HudLayout::View v;
        ASSERT_TRUE(HudLayout::view(v));
        EXPECT_LE(topBall->transform().position().y + 0.29f, v.topBar) << "the top row stays in view";
        EXPECT_LE(v.x, -3.87f) << "and the whole width";
        step();  // the ground follows the wider view
        for (int g = 1; g <= 10; ++g)
            if (GameObject* o = Engine::get().scene().find("ground" + std::to_string(g)); o && !o->markedForDestroy()) {
                Rect r = worldBox(*o);
                EXPECT_TRUE(r.x <= v.x && r.x + r.width >= v.x + v.w) << "the ground across the whole view";
            }
        GameObject* canvas = Engine::get().scene().find("Canvas");
        GameObject* pots = Engine::get().scene().find("CanvasPots");
        ASSERT_NE(pots, nullptr);
        for (int i = 1; i <= 5; ++i) {
            Transform* value = pots->transform().find("Pot" + std::to_string(i) + "/Picture/Value");
            ASSERT_NE(value, nullptr);
            const Rect r = UIRect::of(value->gameObject()).screenRect();
            EXPECT_LE(r.y + r.height, bannerTop + 1) << "the value of pot " << i << " above the banner";
        }
        for (const char* name : {"BoostFiveBalls", "BoostColorBall", "BoostFireBall"}) {
            const Rect b = UIRect::of(*GameHud::findPart(*canvas, name)).screenRect();
            EXPECT_LE(b.y + b.height, bannerTop - 20) << name << " clear of the pots and the banner";
        }
        EXPECT_LT(screenY(ms()->catapultBall()), bannerTop);
        EXPECT_EQ(ms()->catapultBall()->transform().position(), shot) << "the play itself does not move";

        ads->cover = 0;
        step();
        EXPECT_FLOAT_EQ(cam->orthographicSize, size) << "hidden, the level takes the whole screen again";
        EXPECT_NEAR(screenY(topBall), topRow, 1);
        AdBackEnd::install(nullptr);
    }
}

// A level started in landscape and turned to portrait kept a view too narrow for the field,
// cutting the outer columns and pots; with a banner the lift kept the old fit as well.
TEST_F(ScreenFit, a_turned_screen_shows_the_whole_field_as_a_fresh_start_would) {
    struct Case {
        int w0, h0, w1, h1;
        float banner;
    } cases[] = {{844, 390, 390, 844, 0},
                 {844, 390, 390, 844, DesktopAds::kStripHeight},
                 {540, 960, 720, 1600, DesktopAds::kStripHeight},
                 {390, 844, 844, 390, 0}};
    auto view = [this](int w, int h, int w1, int h1, float banner) {
        auto owned = std::make_unique<CoveringBanner>();
        owned->cover = banner;
        AdBackEnd::install(std::move(owned));
        Screen::setSize(w, h);
        play(1);
        Screen::setSize(w1, h1);
        step(2);
        HudLayout::View v{};
        EXPECT_TRUE(HudLayout::view(v));
        AdBackEnd::install(nullptr);
        return v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w0) + "x" + std::to_string(c.h0) + " turned to " + std::to_string(c.w1) +
                     "x" + std::to_string(c.h1) + (c.banner > 0 ? " under a banner" : ""));
        const HudLayout::View turned = view(c.w0, c.h0, c.w1, c.h1, c.banner);
        const HudLayout::View fresh = view(c.w1, c.h1, c.w1, c.h1, c.banner);
        EXPECT_LE(turned.x, -3.87f + 1e-3f) << "the whole width";
        EXPECT_NEAR(turned.w, fresh.w, 1e-3f);
        EXPECT_NEAR(turned.h, fresh.h, 1e-3f);
        EXPECT_NEAR(turned.y, fresh.y, 1e-3f);
    }
}

}  // namespace bs::test
