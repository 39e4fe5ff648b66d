#pragma once
/// Keeps the one character figure that plays a level when its scene starts: the stored choice
/// "compa" 1 to 7, or for 0 a figure chosen by the level number ("OpenLevel"). The scene holds
/// all seven figures; the other six are removed.
#include <array>
#include <string_view>

#include "platform/core/Component.h"

namespace bs {

class compa_controll : public Behaviour<compa_controll> {
public:
    /// The stored character choice.
    int compa = 0;
    /// The level number.
    int i = 0;

    /// The figures by choice 1 to 7.
    static constexpr std::array<std::string_view, 7> figures = {"slingshot", "squirrel",   "panda",     "soc_nho",
                                                                "santa",     "slingshot1", "slingshot2"};
    /// The choice that plays: `compa` 1 to 7 as it stands, 0 chosen by level (1 to 5 in turn
    /// every 20 levels, repeating every 100); other values give themselves.
    static int choiceFor(int compa, int level);
    /// The figure kept for a choice 1 to 7, or empty.
    static std::string_view figureFor(int choice);

    void start() override;
    /// Reads the choice and the level and applies them.
    void set_compa_controll();
    /// The choice by level (for "compa" 0).
    void compa_default();
    void compa_1() { keepOnly(1); }
    void compa_2() { keepOnly(2); }
    void compa_3() { keepOnly(3); }
    void compa_4() { keepOnly(4); }
    void compa_5() { keepOnly(5); }
    void compa_6() { keepOnly(6); }
    void compa_7() { keepOnly(7); }

private:
    /// Removes the six figures not kept for `k`; values outside 1 to 7 remove nothing.
    void keepOnly(int k);
    void apply(int k);
};

}  // namespace bs
