#pragma once
/// A label of the heads-up display. The name of its object decides what it shows, every frame:
/// "Moves", "Scores"/"Score", "Level", "Target", "Lifes", "Gems", "5BallsBoost",
/// "ColorBallBoost", "FireBallBoost", "TargetDescription"; any other name is left alone.
#include <string>
#include <vector>

#include "field/GameTypes.h"
#include "platform/core/Component.h"

namespace bs {

class UIText;

class Counter : public Behaviour<Counter> {
public:
    /// The label's own text, taken at start.
    Ref<UIText> label;

    void start() override;
    void update() override;
    void remapRefs(RefRemapper& r) override;

    /// "+" for a stock of 0 or less (the player can buy one), else the count.
    static std::string GetPlus(int boostCount);
    /// The goal of the chosen level (on the map) or of the level played; empty when none.
    static std::string GetTarget();
    /// The special balls on the field, named for the goal card ("Look out for clouds and
    /// black holes!"); empty when the field has none. Animals are the goal of their own mode
    /// and not named again.
    static std::string specialsNote();
    /// The same note for a field holding balls with these tags.
    static std::string specialsNote(const std::vector<std::string>& tags);
    /// The target progress: "n/6" (Vertical), "n/1" (Rounded) or "n/total" (Animals).
    static std::string targetText(ModeGame mode, int counter, int total);

private:
    void updateMoves(UIText& t);
    bool m_alerted = false;
    int m_targets = -1;  ///< targets freed at the last look (-1 before the first)
};

}  // namespace bs
