#include "flow/ProgressBarScript.h"

#include <algorithm>
#include <cmath>

#include "field/LevelData.h"
#include "field/ObjectNames.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"

namespace bs {

void ProgressBarScript::start() {
    Instance = gameObject().getRef<ProgressBarScript>();
    slider = gameObject().getRef<UISlider>();
    if (UISlider* s = slider.get()) maxWidth = s->value;
    UpdateDisplay(0);
    PrepareStars();
}

void ProgressBarScript::remapRefs(RefRemapper& r) { r(slider); }

void ProgressBarScript::UpdateDisplay(float x) {
    UISlider* s = slider.get();
    if (!s) return;
    // A broken fraction (no thresholds yet) shows an empty bar rather than garbage.
    float v = std::isfinite(x) ? maxWidth * x : 0.0f;
    if (v >= maxWidth) v = maxWidth;
    s->value = v;
}

void ProgressBarScript::AddValue(float x) {
    UISlider* s = slider.get();
    if (!s || maxWidth == 0) return;
    UpdateDisplay(s->value * 100 / maxWidth / 100 + x);
}

bool ProgressBarScript::IsFull() {
    UISlider* s = slider.get();
    if (!s || s->value < maxWidth) return false;
    UpdateDisplay(0);
    return true;
}

void ProgressBarScript::ResetBar() { UpdateDisplay(0); }

void ProgressBarScript::PrepareStars() {
    UIRect* rect = getComponent<UIRect>();
    // Without a third threshold there is no scale to place the markers on.
    if (!rect || LevelData::star3 <= 0) return;
    const float w = rect->size.x;
    const int thresholds[2] = {LevelData::star1, LevelData::star2};
    const std::string prefix = ObjectNames::Star;
    const std::string names[3] = {prefix + "1", prefix + "2", prefix + "3"};
    auto halfWidth = [](Transform* t) {
        UIRect* r = t ? t->gameObject().getComponent<UIRect>() : nullptr;
        return r ? r->size.x / 2 : 0.0f;
    };
    // From the right: each marker keeps clear of the one after it, so that close thresholds
    // still show as separate stars.
    Transform* after = transform().find(names[2]);
    for (int i = 1; i >= 0; --i) {
        Transform* star = transform().find(names[i]);
        if (!star) continue;
        // A whole percent: the remainder is dropped.
        const int p = static_cast<int>(static_cast<long long>(thresholds[i]) * 100 / LevelData::star3);
        float x = w * static_cast<float>(p) / 100.0f - w / 2.0f;
        if (after) x = std::min(x, after->localPosition().x - halfWidth(after) - halfWidth(star));
        Vector3 lp = star->localPosition();
        star->setLocalPosition({x, lp.y, 0});
        after = star;
    }
}

}  // namespace bs
