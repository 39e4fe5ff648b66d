#pragma once
/// Circle collider; the radius scales with the larger of the object's x and y scale.
#include "platform/physics/Collider2D.h"

namespace bs {

class CircleCollider2D : public Collider2D {
public:
    Kind kind() const override { return Kind::Circle; }
    float radius() const { return m_radius; }
    void setRadius(float r);
    std::shared_ptr<Component> clone() const override { return std::make_shared<CircleCollider2D>(*this); }

private:
    float m_radius = 0.5f;
};

}  // namespace bs
