// What a pop, a combo and a big drop show: the pop-up grows with the group and the combo, the
// combo counter reads "Combo x3", a drop of ten or more balls shakes the picture and bursts.
#include <algorithm>
#include <string>

#include "GameWorld.h"
#include "flow/ComboCounter.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIText.h"
#include "scenery/CameraShake.h"

namespace bs::test {

class Feedback : public GameWorld {
protected:
    void TearDown() override {
        GameWorld::TearDown();
        AudioDevice::install(nullptr);
    }
    static GameObject* comboLabel() {
        Transform* t = Engine::get().scene().find("Canvas")->transform().find("Combo/Text");
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(Feedback, ComboCounterShowsFromTwo) {
    play(1);
    struct Case {
        int combo;
        const char* text;  // nullptr: hidden
    } cases[] = {{0, nullptr}, {1, nullptr}, {2, "Combo x2"}, {3, "Combo x3"}, {7, "Combo x7"}, {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        ms()->ComboCount(c.combo);
        step(2);
        GameObject* label = comboLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->activeInHierarchy(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(label->getComponent<UIText>()->text, c.text);
        }
    }
}

TEST_F(Feedback, PopupsGrowWithTheGroupAndTheComboAndScoreAsBefore) {
    play(1);
    struct Case {
        int value, combo, tier;
    } cases[] = {
        {10, 0, 0}, {60, 1, 0}, {100, 1, 1}, {210, 1, 2}, {550, 1, 3},  // groups of 1, 3, 4, 6, 10
        {60, 2, 1}, {60, 5, 2}, {100, 5, 3}, {660, 9, 3},
    };
    float lastSize = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " at combo " + std::to_string(c.combo));
        ms()->ComboCount(c.combo);
        EXPECT_EQ(ms()->popupTier(c.value), c.tier);
        const int before = mainscript::Score();
        ms()->PopupScore(c.value, {0, 0, 0});
        EXPECT_EQ(mainscript::Score() - before, c.value) << "the look changes nothing of the score";
        // The pop-up just made is the last one under "CanvasScore".
        Transform& popups = Engine::get().scene().find("CanvasScore")->transform();
        ASSERT_GT(popups.childCount(), 0);
        std::vector<UIText*> labels;
        popups.child(popups.childCount() - 1)->gameObject().getComponentsInChildren<UIText>(labels, true);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front()->text, std::to_string(c.value));
        if (c.combo == 1 && c.value > 10) {
            EXPECT_GT(labels.front()->fontSize, lastSize) << "a bigger group, a bigger number";
        }
        if (c.combo == 1)
            lastSize = labels.front()->fontSize;
    }
}

TEST_F(Feedback, ADropOfTenOrMoreShakesAndBursts) {
    RecordingAudio& rec = RecordingAudio::installNew();
    play(2);
    auto bells = [&] { return std::count(rec.played().begin(), rec.played().end(), std::string("scoringStar")); };
    // A removal step with nothing cut loose shows nothing.
    ms()->destroyAloneBall();
    step(90);
    EXPECT_EQ(bells(), 0);
    // Cut the field under its top row loose: everything below falls at once.
    const int before = fieldBalls();
    int cut = 0;
    for (int col = 0; col < 11; ++col)
        if (GameObject* b = ballAt(1, col)) {
            ms()->destroy(b);
            ++cut;
        }
    ms()->destroyAloneBall();
    ASSERT_TRUE(runUntil([&] { return bells() > 0; }, 240));
    EXPECT_GE(before - cut - fieldBalls(), mainscript::kBigDrop) << "balls that fell";
    auto* shake = Camera::main()->gameObject().getComponent<CameraShake>();
    ASSERT_NE(shake, nullptr);
    step();
    EXPECT_GT(Camera::main()->drawOffset.magnitude(), 0.0f) << "the picture shakes";
    const Vector3 camAt = Camera::main()->transform().position();
    step(40);
    EXPECT_EQ(Camera::main()->drawOffset.magnitude(), 0.0f) << "for a moment only";
    EXPECT_EQ(Camera::main()->transform().position(), camAt) << "the world never moves with it";
}

}  // namespace bs::test
