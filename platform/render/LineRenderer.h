#pragma once
/// A polyline of `width` world units drawn in one colour in the world pass, sorted like
/// sprites. Points are world positions, or local to the object when `useWorldSpace` is false.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/SortingLayers.h"

namespace bs {

class LineRenderer : public Behaviour<LineRenderer> {
public:
    std::vector<Vector3> points;
    float width = 0.05f;
    Color color = Color::white();
    int sortingLayer = SortingLayers::kDefault;
    int sortingOrder = 0;
    bool useWorldSpace = true;

    /// Sets point `i`, growing the list when needed; a negative index does nothing.
    void setPosition(int i, Vector3 p);
    /// Keeps the first `n` points (new ones at the origin); negative counts as 0.
    void setCount(int n);
    int count() const { return static_cast<int>(points.size()); }
    /// The points in world space.
    std::vector<Vector2> worldPoints() const;
};

}  // namespace bs
