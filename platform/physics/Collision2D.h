#pragma once
/// What a contact callback receives about the other side.
#include <vector>

#include "platform/core/Math.h"

namespace bs {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;    ///< the other collider
    Collider2D* otherCollider = nullptr;  ///< this side's collider
    GameObject* gameObject = nullptr;  ///< the other object
    Rigidbody2D* rigidbody = nullptr;  ///< the other body, if any
    std::vector<Vector2> contacts;     ///< world contact points (may be empty for group contacts)
    Vector2 normal;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float fraction = 0;
    float distance = 0;
};

}  // namespace bs
