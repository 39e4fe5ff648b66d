#pragma once
/// The score bar: a slider that fills as the score nears the third star threshold, with the
/// star markers "Star1" and "Star2" placed along it at the first two thresholds.
#include "platform/core/Component.h"

namespace bs {

class UISlider;

class ProgressBarScript : public Behaviour<ProgressBarScript> {
public:
    static inline Ref<ProgressBarScript> Instance;

    /// The slider on the same object, taken at start.
    Ref<UISlider> slider;
    /// The slider value of a full bar: the slider's value when the bar starts.
    float maxWidth = 0;

    void start() override;
    void remapRefs(RefRemapper& r) override;

    /// Shows `x` of a full bar (1 = full); more than full shows full.
    void UpdateDisplay(float x);
    void AddValue(float x);
    /// False while the bar is not full; a full bar empties and gives true.
    bool IsFull();
    void ResetBar();
    /// Puts "Star1" and "Star2" at their thresholds' share of the bar's own width.
    void PrepareStars();
};

}  // namespace bs
