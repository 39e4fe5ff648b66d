#pragma once
/// The box of an interface element: `size` in canvas units, centred on the object's local
/// position and scaled with it. Images, texts, buttons and sliders take their box from the
/// UIRect of their object (the default 100 x 40 when there is none).
#include "platform/core/Component.h"

namespace bs {

class Canvas;

/// Axis-aligned rectangle: `x`, `y` is the corner with the smallest coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    static Rect centered(Vector2 c, Vector2 size) { return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y}; }
};

class UIRect : public Behaviour<UIRect> {
public:
    static constexpr Vector2 kDefaultSize{100, 40};
    Vector2 size = kDefaultSize;

    /// The UIRect of `o`, added when it has none.
    static UIRect& of(GameObject& o);
    /// The size the elements of `o` use.
    static Vector2 sizeOf(const GameObject& o);

    /// The canvas the element belongs to, or nullptr.
    Canvas* canvas() const;
    /// Box in its canvas' space (canvas units for screen canvases, world units for world
    /// ones), with scale and without rotation.
    Rect canvasRect() const;
    /// Box in world units: world canvases only (empty otherwise).
    Rect worldRect() const;
    /// Box in game-screen pixels (origin top left, y down, the space of Input): screen canvases
    /// directly, world canvases through the main camera.
    Rect screenRect() const;
};

}  // namespace bs
