#pragma once
/// The character-selection panel "compa_select" with its buttons "bt_0" (chosen by level) to
/// "bt_7": a tap stores the choice under "compa" and marks that button green at once. The panel
/// is shown by its scale (0.55) and hidden at scale 0; while hidden it is also inactive, so
/// nothing in it takes presses or shows as an open panel.
#include "platform/core/Component.h"

namespace bs {

class compa_select : public Behaviour<compa_select> {
public:
    /// Not read.
    int i = 0;

    /// The mark of the stored choice, and the mark of buttons 5 to 7 right after a tap.
    static constexpr Color kChosen{38 / 255.0f, 234 / 255.0f, 120 / 255.0f, 1};
    static constexpr Color kTappedLight{105 / 255.0f, 255 / 255.0f, 168 / 255.0f, 1};

    void start() override { bt_color(); }
    /// Every showing marks the stored choice afresh.
    void onEnable() override;

    /// Marks the button of the stored choice (0 to 7) green and the others white; other
    /// stored values change nothing.
    void bt_color();
    void bt_0_select() { select(0); }
    void bt_1_select() { select(1); }
    void bt_2_select() { select(2); }
    void bt_3_select() { select(3); }
    void bt_4_select() { select(4); }
    void bt_5_select() { select(5); }
    void bt_6_select() { select(6); }
    void bt_7_select() { select(7); }
    /// Hides the panel (scale 0).
    void ok_bt();
    /// Shows the panel (scale 0.55).
    void change_bt();
    /// Loads the title scene "menu".
    void loadlevel();

private:
    /// Stores "compa" = k (the store is flushed with the next save) and marks button k.
    void select(int k);
    void mark(int k, Color chosen);
};

}  // namespace bs
