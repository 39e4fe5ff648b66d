#include "shot/ColorBallScript.h"

#include "field/BallKinds.h"
#include "field/SoundSink.h"
#include "platform/tween/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs {

void ColorBallScript::SetColor(BallColor color) {
    mainColor = color;
    std::string want = std::string("ball_") + toString(color);
    for (auto& s : sprites) {
        if (s != want) continue;
        if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->sprite = s;
        SetSettings(color);
        gameObject().setTag(toString(color));
    }
}

void ColorBallScript::SetColor(int spriteIndex) {
    mainColor = static_cast<BallColor>(spriteIndex);
    if (spriteIndex >= 0 && static_cast<size_t>(spriteIndex) < sprites.size())
        if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->sprite = sprites[static_cast<size_t>(spriteIndex)];
}

void ColorBallScript::ChangeRandomColor() {
    mainscript* m = mainscript::Instance.get();
    if (m) m->GetColorsInGame();
    // The colours still on the field: those of the table that some ball that is not popping
    // carries (a popping ball still counts in the table until it is removed, but its colour
    // may be about to leave the field).
    std::vector<BallColor> left;
    for (auto& [k, c] : mainscript::colorsDict) {
        bool kept = false;
        if (GameObject* holder = m ? m->Balls.get() : nullptr)
            for (Transform* ch : holder->transform().children()) {
                GameObject& o = ch->gameObject();
                if (!o.compareTag(toString(c))) continue;
                auto* b = o.getComponent<ball>();
                if (!b || !b->Destroyed()) {
                    kept = true;
                    break;
                }
            }
        if (kept) left.push_back(c);
    }
    // With no colour left the cloud stays a cloud (and asks again next time).
    if (left.empty()) return;
    if (BallKinds::ofTag(gameObject().tag()) == BallKind::cloud)
        SoundSink::play(SoundSink::Cue::cloud);
    SetColor(left[static_cast<size_t>(Random::range(0, static_cast<int>(left.size()) - 1))]);
    if (auto* an = gameObject().getComponent<Animator>()) an->stop();
}

void ColorBallScript::update() {
    // Only a ball without a parent can fall off the field: the hundreds attached to it are
    // passed over by the per-frame updates until they lose their parent.
    if (transform().parent()) {
        setUpdating(false);
        return;
    }
    if (transform().position().y <= -16) Scene::current().destroy(&gameObject());
}

void ColorBallScript::onParentChanged() {
    if (!transform().parent()) setUpdating(true);
}

Color ColorBallScript::colorOf(BallColor c) {
    switch (c) {
        case BallColor::blue: return Color::hex(0x3d8bff);
        case BallColor::green: return Color::hex(0x46c84a);
        case BallColor::red: return Color::hex(0xff4a4a);
        case BallColor::violet: return Color::hex(0xb35cff);
        case BallColor::yellow: return Color::hex(0xffd23a);
        default: return Color::white();
    }
}

}  // namespace bs
