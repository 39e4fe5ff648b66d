#pragma once
/// The aiming line: while the pointer is held, 15 running dots toward the aim and 3 more
/// after one bounce off a side wall.
#include <array>

#include "platform/core/Component.h"

namespace bs {

class LineRenderer;

class DrawLine : public Behaviour<DrawLine> {
public:
    LineRenderer* line = nullptr;
    bool draw = false;
    Color col = Color::clear();
    static inline std::array<Vector2, 3> waypoints{};
    float addAngle = 185;
    GameObject* pointer = nullptr;
    std::array<Ref<GameObject>, 15> pointers;
    std::array<Ref<GameObject>, 3> pointers2;
    Vector3 lastMousePos;
    bool startAnim = false;

    void awake() override;
    void update() override;
    void remapRefs(RefRemapper& r) override;

    void GeneratePoints();
    void GeneratePositionsPoints();
    void HidePoints();
    /// Aim from this line's start toward world point m (the geometry of one frame).
    void aimAt(Vector2 m);
    /// Number of dots shown on the first and second segment.
    std::pair<int, int> shownDots() const;
};

}  // namespace bs
