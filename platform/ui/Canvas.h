#pragma once
/// Root of an interface tree. Screen canvases lay their children out in canvas units of a
/// 540 x 960 reference screen (origin at the centre, y up), scaled uniformly to the game
/// screen; world canvases place their children in the world like other objects, 100 canvas
/// units to a world unit. Canvases draw over every world sprite: world canvases first, then
/// screen canvases, each kind by sortingOrder, then creation. Inside a canvas, objects draw
/// depth first in hierarchy order, parents under their children.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class Scene;

class Canvas : public Behaviour<Canvas> {
public:
    enum class Mode { Screen, World };
    Mode mode = Mode::Screen;
    int sortingOrder = 0;

    static constexpr float kReferenceWidth = 540;
    static constexpr float kReferenceHeight = 960;
    static constexpr float kCanvasUnitsPerWorldUnit = 100;

    /// Where an object sits in its canvas: canvas units for screen canvases, world units for
    /// world canvases. `scale` is the composed local scale; `angle` in degrees, counter-clockwise.
    struct Pose {
        Vector2 position;
        Vector2 scale{1, 1};
        float angle = 0;
    };

    /// Game-screen pixels per canvas unit on screen canvases.
    static float screenScale();
    /// Canvas point (centre origin, y up) to game-screen pixels (top-left origin, y down), and back.
    static Vector2 canvasToScreen(Vector2 canvasPoint);
    static Vector2 screenToCanvas(Vector2 screenPoint);

    /// The pose of this canvas' own object: the origin for screen canvases, its world pose for world ones.
    Pose rootPose() const;
    /// `child`'s pose from its parent's.
    static Pose compose(const Pose& parent, const Transform& child);
    /// Pose of an object at or below this canvas (its root pose when `o` is not below it).
    Pose poseOf(const GameObject& o) const;
    /// Length in this canvas' space of one canvas unit (1 on screen, 0.01 in the world).
    float unitScale() const { return mode == Mode::Screen ? 1.0f : 1.0f / kCanvasUnitsPerWorldUnit; }

    /// The nearest enabled canvas at or above `o`, or nullptr.
    static Canvas* of(const GameObject& o);
    /// Active, enabled canvases of the scene that are not inside another canvas, in drawing order.
    static std::vector<Canvas*> inDrawOrder(const Scene& scene);
    /// Every canvas there is, in no particular order (with drawnIn: those inDrawOrder lists,
    /// for a question whose answer does not depend on the order).
    static const std::vector<Canvas*>& all();
    /// Drawn in `scene` on its own: live, active and enabled there, and not inside another canvas.
    bool drawnIn(const Scene& scene) const;
    /// Canvases register themselves so that finding them never walks the whole scene.
    void awake() override;
    void onDestroy() override;
    /// Path of names from the canvas (exclusive) to `o` ("PreTutorial/Play").
    std::string pathTo(const GameObject& o) const;
};

}  // namespace bs
