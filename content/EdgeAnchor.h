#pragma once
/// Keeps an interface element at a fixed distance from the top or bottom edge of the screen
/// canvas, whatever the screen's shape (the canvas shows more than 960 units on tall screens);
/// from the bottom edge, above an advert banner that covers it.
#include "platform/core/Component.h"

namespace bs {

class EdgeAnchor : public Behaviour<EdgeAnchor> {
public:
    enum class Edge { Top, Bottom };
    Edge edge = Edge::Top;
    /// Canvas units from the edge to the element's centre.
    float inset = 55;
    /// Also widen the element to the screen's whole width (bars on screens wider than 9:16).
    bool stretchWidth = false;

    void start() override { place(); }
    void update() override { place(); }
    /// Half the visible height of a screen canvas, in canvas units.
    static float halfVisibleHeight();

private:
    void place();
};

}  // namespace bs
