#include "content/TargetsAbove.h"

#include <string>

#include "content/HudLayout.h"
#include "field/ObjectNames.h"
#include "platform/core/GameObject.h"
#include "platform/text/Tr.h"
#include "platform/ui/UIText.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs {

int TargetsAbove::count() {
    mainscript* ms = mainscript::Instance.get();
    GameObject* holder = ms ? ms->Balls.get() : nullptr;
    if (!holder)
        return 0;
    // The bar is looked up only once a target is found: most frames of most levels have none.
    float top = 0;
    bool known = false;
    int n = 0;
    auto look = [&](const ball* b, const Transform& t) {
        if (!b || !b->isTarget || b->Destroyed() || b->falling)
            return true;
        if (!known && !HudLayout::topBar(top))
            return false;
        known = true;
        if (t.position().y > top)
            ++n;
        return true;
    };
    // The listed targets that hang in the holder, else a walk over all its balls.
    if (const auto* targets = ball::targets()) {
        for (const ball* b : *targets)
            if (b->transform().parent() == &holder->transform() && b->gameObject().getComponent<ball>() == b)
                if (!look(b, b->transform()))
                    return 0;
        return n;
    }
    for (Transform* ch : holder->transform().children())
        if (!look(ch->gameObject().getComponent<ball>(), *ch))
            return 0;
    return n;
}

// TRANSLATORS: the badge under the top bar: this many goal balls are above the screen; about 10 letters.
std::string TargetsAbove::text(int n) { return trn("%d above", "%d above", n); }

void TargetsAbove::update() {
    Transform* badge = transform().findRequired(ObjectNames::Badge);
    if (!badge)
        return;
    const int n = count();
    badge->gameObject().setActive(n > 0);
    if (n > 0)
        if (Transform* t = badge->findRequired(ObjectNames::Count))
            if (auto* label = t->gameObject().getComponent<UIText>())
                label->text = text(n);
}

}  // namespace bs
