#pragma once
/// The number printed on a map level node: read from the node's name ("Level" + number) at
/// start, nudged so that numbers of different widths sit centred on the left-aligned text,
/// and dimmed while the node's "Lock" shows (a locked level still says which it is).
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

    /// The colours of a locked node's number.
    static constexpr Color kLockedColor{0.93f, 0.94f, 0.96f, 0.85f};
    static constexpr Color kLockedOutline{0.42f, 0.45f, 0.5f, 0.85f};

private:
    float m_baseFont = 0;
    int m_locked = -1;         ///< the lock state shown (-1: not yet)
    Color m_color, m_outline;  ///< the label's own colours, for an open node
};

}  // namespace bs
