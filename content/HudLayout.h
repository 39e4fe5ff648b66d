#pragma once
/// Lays the heads-up display out on the real screen: the top bar along the screen's top edge
/// and as wide as the screen, the boost buttons along its bottom edge, the corner items in
/// the corners. Screen canvases scale the 540 x 960 reference screen uniformly, so on a
/// screen of another shape the reference screen alone would leave the bars inside it.
/// Runs when the screen or the camera changes (and at start); sits on the canvas object.
/// Where an advert banner covers the screen's bottom edge, the whole level moves above it:
/// the camera grows about its centre until the view's old lower edge meets the banner, the
/// pots ride on the banner's upper edge, and the bottom buttons rise with them.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class HudLayout : public Behaviour<HudLayout> {
public:
    /// The visible part of the world and where the bars cut into it (world units).
    struct View {
        float x = 0, y = 0, w = 0, h = 0;  ///< lower-left corner and size
        float topBar = 0;                  ///< world y of the top bar's lower edge
        float bottomBar = 0;               ///< world y of the bottom bar's upper edge
    };

    void start() override;
    void update() override;
    /// Place every part for the screen size now.
    void layout();

    /// The view of the main camera with the bars of the scene's "Canvas"; false when the
    /// scene has no camera.
    static bool view(View& out);
    /// Only the view's `topBar`, which costs a fifth of the whole view.
    static bool topBar(float& y);
    /// The visible screen canvas in canvas units (540 x 960 on the reference screen).
    static float visibleWidth();
    static float visibleHeight();

private:
    struct Part {
        Ref<GameObject> object;
        float x = 0, y = 0;    ///< place on the reference screen
        int side = 0;          ///< -1 follows the left edge, +1 the right edge, 0 stays centred
        int edge = 0;          ///< +1 follows the top edge, -1 the bottom edge, 0 stays
        bool inWorld = false;  ///< keeps over the world point it shows on the reference screen
        float worldY = 0;
    };
    std::vector<Part> m_parts;
    Ref<GameObject> m_topBar;
    int m_width = 0, m_height = 0;
    float m_cameraSize = 0, m_cameraY = 0;
    /// The banner's cover applied (canvas units) and the camera's size without it.
    float m_lift = 0, m_baseSize = 0;
    void remember(GameObject* o, int side, int edge);
    /// Fit the camera and the pots to a banner covering `lift` canvas units at the bottom.
    void applyLift(float lift);
};

}  // namespace bs
