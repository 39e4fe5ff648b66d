#pragma once
/// The test scene "store": a game that saves its settings store every frame, for the kill test
/// (scripts/kill-test.sh). Each save n holds "Saves" = n, "Text" = "save-n", "Half" = n / 2 and
/// "Key<m>" = m for every multiple m of 10 in (n - 1000, n]; after each save that reached the
/// disk it logs "store test: committed Saves=n". It starts from the stored "Saves".
#include "platform/core/Scene.h"

namespace bs {

class StoreTestScene {
public:
    static void build(Scene& s);
};

}  // namespace bs
