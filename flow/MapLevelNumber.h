#pragma once
/// The number printed on a map level node: read from the node's name ("Level" + number) at
/// start, nudged so that numbers of different widths sit centred on the left-aligned text,
/// and hidden while the node's "Lock" shows.
#include "platform/core/Component.h"

namespace bs {

class MapLevelNumber : public Behaviour<MapLevelNumber> {
public:
    /// The label's own font size at start counts as size 160; wide numbers get 140, 150 or 120.
    void start() override;
    void update() override;

    /// The x shift (world units) and the font size (in units of 160 = normal) for a number.
    struct Placement {
        float shift = 0;
        float size = 160;
    };
    static Placement placementFor(int n);

private:
    float m_baseFont = 0;
};

}  // namespace bs
