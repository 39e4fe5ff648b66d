#pragma once
/// Box collider; its size scales with the object's x and y scale.
#include "platform/physics/Collider2D.h"

namespace bs {

class BoxCollider2D : public Collider2D {
public:
    Kind kind() const override { return Kind::Box; }
    Vector2 size() const { return m_size; }
    void setSize(Vector2 s);
    std::shared_ptr<Component> clone() const override { return std::make_shared<BoxCollider2D>(*this); }

private:
    Vector2 m_size{1, 1};
};

}  // namespace bs
