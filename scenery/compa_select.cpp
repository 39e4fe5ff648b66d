/*
 * Runs the character-selection panel. A tap goes through select, which stores the choice and
 * recolours the buttons; showing the panel again recolours them from the store. The buttons are
 * not kept in fields: each marking looks them up by name below the panel.
 */
#include "scenery/compa_select.h"

#include <string>

#include "field/ObjectNames.h"
#include "flow/InitScript.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/ui/UIImage.h"

namespace bs {

namespace {
// Walks the tree with its own stack instead of recursion. The first object of that name ends the
// search, so a match without a UIImage gives null, as does a missing button.
UIImage* buttonImage(const GameObject& panel, int k) {
    const std::string name = "bt_" + std::to_string(k);
    // The buttons may sit in rows below the panel: search the whole tree.
    std::vector<const GameObject*> open{&panel};
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        if (o->name() == name)
            return o->getComponent<UIImage>();
        for (Transform* ch : o->transform().children())
            open.push_back(&ch->gameObject());
    }
    return nullptr;
}
}  // namespace

// Until start has run, the marking is left to start itself.
void compa_select::onEnable() {
    if (m_started)
        bt_color();
}

void compa_select::bt_color() {
    mark(InitScript::repairedInt(StoreKeys::compa, 0, 7), kChosen);
}

void compa_select::select(int k) {
    PlayerPrefs::setInt(StoreKeys::compa, k);
    // The lighter green of buttons 5 to 7 lasts until the next bt_color, which uses kChosen for
    // every choice.
    mark(k, k >= 5 ? kTappedLight : kChosen);
}

void compa_select::mark(int k, Color chosen) {
    if (!attached())
        return;
    for (int b = 0; b <= 7; ++b)
        if (UIImage* img = buttonImage(gameObject(), b))
            img->color = b == k ? chosen : Color::white();
}

void compa_select::ok_bt() {
    transform().setLocalScale({0, 0, 0});
    gameObject().setActive(false);
}

void compa_select::change_bt() {
    // Over everything else on its canvas, whichever was made later.
    transform().setAsLastSibling();
    gameObject().setActive(true);
    transform().setLocalScale({0.55f, 0.55f, 0.55f});
}

void compa_select::loadlevel() {
    // The loading cover shows before every scene load.
    if (GameObject* cover = Scene::current().findRequired(ObjectNames::Loading))
        cover->transform().setLocalScale({1, 1, 1});
    Engine::get().loadScene("menu");
}

}  // namespace bs
