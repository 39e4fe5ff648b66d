#include "flow/ComboCounter.h"

#include <algorithm>
#include <string>

#include "field/ObjectNames.h"
#include "flow/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/Tr.h"
#include "platform/ui/UIText.h"
#include "shot/mainscript.h"

namespace bs {

// TRANSLATORS: the combo count over the field ("Combo x3"): about 10 letters.
std::string ComboCounter::textFor(int n) { return n < kFrom ? std::string() : fill(tr("Combo x%d"), n); }

void ComboCounter::update() {
    mainscript* ms = mainscript::Instance.get();
    // A finished level has no combo to go on with.
    const GameState st = GamePlay::GameStatus();
    const bool over = st == GameState::Win || st == GameState::GameOver;
    const int n = ms && !over ? ms->ComboCount() : 0;
    Transform* t = transform().findRequired(ObjectNames::Text);
    if (!t)
        return;
    GameObject& label = t->gameObject();
    if (n < kFrom) {
        m_shown = n;
        if (label.activeSelf())
            label.setActive(false);
        return;
    }
    if (n != m_shown) {
        m_punch = n > m_shown ? 0.3f : 0.0f;
        m_shown = n;
        if (auto* text = label.getComponent<UIText>()) {
            text->text = textFor(n);
            // Sun at 2, orange from 4, hot pink from 6, when the pots count double.
            text->color = n >= 6 ? Color::hex(0xFF6FA8) : n >= 4 ? Color::hex(0xFFB23A) : Color::hex(0xFFF07A);
        }
        if (!label.activeSelf())
            label.setActive(true);
    }
    m_punch = std::max(0.0f, m_punch - Time::deltaTime() * 1.8f);
    const float k = 1 + m_punch;
    t->setLocalScale({k, k, 1});
}

}  // namespace bs
