/*
 * Reduces the seven character figures of a scene to one. At start the stored choice and the level
 * number are read into the fields; a choice of 0 is first turned into a figure number by
 * choiceFor, any other goes straight to apply. Both ways end in keepOnly, which finds the unwanted
 * figures by name and destroys them.
 */
#include "scenery/compa_controll.h"

#include <string>

#include "flow/InitScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

int compa_controll::choiceFor(int compa, int level) {
    if (compa != 0)
        return compa;
    // The second remainder lifts negative levels into 0 to 99: level -5 gives 95 and so choice 5,
    // level 145 gives 45 and so choice 3.
    int m = ((level % 100) + 100) % 100;
    return m / 20 + 1;
}

std::string_view compa_controll::figureFor(int choice) {
    if (choice < 1 || choice > 7)
        return {};
    return figures[static_cast<size_t>(choice - 1)];
}

void compa_controll::start() { set_compa_controll(); }

void compa_controll::set_compa_controll() {
    // 0 lets the level choose; a stored value past the seven figures would show none or all.
    compa = InitScript::repairedInt(StoreKeys::compa, 0, 7);
    // Must be read before compa_default, which takes the level from this field.
    i = PlayerPrefs::getInt(StoreKeys::OpenLevel, 1);
    if (compa == 0)
        compa_default();
    else
        apply(compa);
}

void compa_controll::compa_default() { apply(choiceFor(0, i)); }

void compa_controll::apply(int k) {
    switch (k) {
        case 1:
            compa_1();
            break;
        case 2:
            compa_2();
            break;
        case 3:
            compa_3();
            break;
        case 4:
            compa_4();
            break;
        case 5:
            compa_5();
            break;
        case 6:
            compa_6();
            break;
        case 7:
            compa_7();
            break;
        default:
            break;
    }
}

void compa_controll::keepOnly(int k) {
    Scene* s = gameObject().scene();
    if (!s || k < 1 || k > 7)
        return;
    for (int f = 1; f <= 7; ++f)
        if (f != k)
            if (GameObject* o = s->find(figures[static_cast<size_t>(f - 1)]))
                s->destroy(o);
}

}  // namespace bs
