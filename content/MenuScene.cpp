#include "content/AdvertContent.h"
#include "content/LoadingCover.h"
#include "content/MenuScene.h"

#include <cstdio>

#include "flow/InitScript.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/app/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {
GameObject* text(Scene& s, GameObject* parent, const std::string& name, const std::string& str, Vector2 pos, float size,
                 Color c, Vector2 box = {400, 60}) {
    GameObject* o = s.create(name, parent);
    o->transform().setLocalPosition({pos.x, pos.y, 0});
    o->addComponent<UIRect>()->size = box;
    auto* t = o->addComponent<UIText>();
    t->text = str;
    t->fontSize = size;
    t->color = c;
    t->bold = true;
    t->outline = Color(0.2f, 0.3f, 0.1f, 0.8f);
    t->outlineWidth = 2;
    return o;
}

void openLevel(int n) {
    PlayerPrefs::setInt("OpenLevel", n);
    PlayerPrefs::save();
    LoadingCover::loadScene("game");
}
}  // namespace

void MenuScene::build(Scene& s) {
    GameObject* cam = s.create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->orthographicSize = 7.1f;
    GameObject* bg = s.create("Background");
    auto* sr = bg->addComponent<SpriteRenderer>();
    sr->sprite = "map_bg";
    sr->setSortingLayerName("Background");

    GameObject* canvas = s.create("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* logo = s.create("Logo", canvas);
    logo->transform().setLocalPosition({0, 330, 0});
    logo->addComponent<UIRect>()->size = {160, 160};
    logo->addComponent<UIImage>()->sprite = "logo_flower";
    text(s, canvas, "Title", "Bloomshot", {0, 210}, 64, Color::hex(0xfff6d8), {500, 90});

    GameObject* levels = s.create("Levels", canvas);
    levels->transform().setLocalPosition({0, -40, 0});
    for (int n = 1; n <= 12; ++n) {
        int col = (n - 1) % 4, row = (n - 1) / 4;
        GameObject* b = s.create("Level" + std::to_string(n), levels);
        b->transform().setLocalPosition({-180.0f + 120.0f * col, 120.0f - 130.0f * row, 0});
        b->addComponent<UIRect>()->size = {100, 100};
        b->addComponent<UIImage>()->sprite = "map_node";
        b->addComponent<UIButton>()->onClick = [n] { openLevel(n); };
        text(s, b, "Number", std::to_string(n), {0, 8}, 36, Color::white(), {90, 50});
        char key[32];
        std::snprintf(key, sizeof key, "Level.%03d.StarsCount", n);
        int stars = PlayerPrefs::getInt(key, 0);
        for (int i = 0; i < 3; ++i) {
            GameObject* st = s.create("Star" + std::to_string(i + 1), b);
            st->transform().setLocalPosition({-28.0f + 28.0f * i, -40, 0});
            st->addComponent<UIRect>()->size = {28, 28};
            st->addComponent<UIImage>()->sprite = i < stars ? "star_on" : "star_off";
        }
    }
    GameObject* play = s.create("Play", canvas);
    play->transform().setLocalPosition({0, -380, 0});
    play->addComponent<UIRect>()->size = {260, 96};
    play->addComponent<UIImage>()->sprite = "button";
    play->addComponent<UIButton>()->onClick = [] {
        int n = PlayerPrefs::getInt("OpenLevel", 1);
        openLevel(n < 1 ? 1 : n);
    };
    text(s, play, "Label", "Play", {0, 4}, 40, Color::white(), {240, 70});

    LoadingCover::build(s);
    cam->addComponent<InitScript>();
    AdvertContent::menuScene(s, false);
}

}  // namespace bs
