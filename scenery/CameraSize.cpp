/*
 * Chooses the camera's orthographic size from the screen's height-to-width ratio, by separate
 * tables for the "map" and "game" scenes. start() must run first, because it saves the scene's own
 * size before fit() overwrites it. After that update() refits only when the screen size changes,
 * and the result is kept in m_fitted.
 */
#include "scenery/CameraSize.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace bs {

// A 720 x 1280 screen gives 177.78, rounded to 178, so 1.78. The rounding to hundredths is what
// lets mapSize compare with == against its literals.
float CameraSize::aspect(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const double scaled = static_cast<double>(height) / width * 100.0;
    // Halves go to the even neighbour, so 1.125 reads as 1.12 and 1.375 as 1.38.
    double whole = std::floor(scaled);
    const double frac = scaled - whole;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return static_cast<float>(whole / 100.0);
}

float CameraSize::mapSize(float r) {
    if (r == 1.6f) return 6.4f;
    if (r == 1.5f) return 6.0f;
    if (r == 1.33f) return 5.34f;
    if (r == 1.67f) return 6.68f;
    if (r == 1.25f) return 5.0f;
    if (r == 1.71f) return 6.4f;
    if (r >= 1.78f && r < 1.83f) return 7.1f;
    if (r >= 1.83f && r < 1.88f) return 7.35f;
    if (r >= 1.88f && r < 1.94f) return 7.55f;
    if (r >= 1.94f && r < 2.0f) return 7.8f;
    if (r >= 2.0f && r < 2.05f) return 8.0f;
    if (r >= 2.05f && r < 2.1f) return 8.22f;
    if (r >= 2.1f) return 8.45f;
    // Ratios that match nothing above, including the 0 of an empty screen, end here.
    return 7.1f;
}

std::optional<float> CameraSize::gameSize(float r) {
    if (r >= 1.78f && r < 1.88f) return 7.1f;
    if (r >= 1.88f && r < 1.94f) return 7.3f;
    if (r >= 1.94f && r < 2.0f) return 7.5f;
    if (r >= 2.0f && r < 2.05f) return 7.7f;
    if (r >= 2.05f && r < 2.1f) return 7.9f;
    if (r >= 2.1f) return 8.1f;
    // Below 1.78 the caller keeps the scene's own size.
    return std::nullopt;
}

float CameraSize::widthFit(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // The orthographic size is half the view's height, so this is the smallest one that still
    // shows kViewHalfWidth to each side.
    return kViewHalfWidth * static_cast<float>(height) / static_cast<float>(width);
}

void CameraSize::start() {
    Camera* cam = getComponent<Camera>();
    if (!cam) cam = Camera::main();
    if (cam) m_sceneSize = cam->orthographicSize;
    if (gameObject().scene() && gameObject().scene()->name() == "game") Time::setTargetFrameRate(60);
    fit();
}

void CameraSize::update() {
    if (Screen::width() != m_width || Screen::height() != m_height) fit();
}

float CameraSize::fittedSize() {
    // Picks up a screen change that this frame's update has not yet seen.
    update();
    return m_fitted;
}

void CameraSize::fit() {
    m_width = Screen::width();
    m_height = Screen::height();
    Camera* cam = getComponent<Camera>();
    if (!cam) cam = Camera::main();
    Scene* s = gameObject().scene();
    m_fitted = m_sceneSize;
    if (!cam || !s) return;
    const float r = aspect(Screen::width(), Screen::height());
    if (s->name() == "map") {
        cam->orthographicSize = mapSize(r);
    } else if (s->name() == "game") {
        // Each fit starts from the scene's own size, so turning back undoes a turn.
        cam->orthographicSize = m_sceneSize;
        if (auto size = gameSize(r)) cam->orthographicSize = *size;
        // The table may only be exceeded, never undercut, so the full width stays visible.
        cam->orthographicSize = std::max(cam->orthographicSize, widthFit(Screen::width(), Screen::height()));
        // A view that would reach below the ground grows upwards instead: its lower edge stays
        // on the ground's, and the extra height shows more of a hanging field.
        const float below = kGroundBottom - (-cam->orthographicSize);
        Vector3 p = cam->transform().position();
        // With the ground's edge at -7, say, and a size of 8, the camera rises to 1 and the lower
        // edge is 1 - 8 = -7.
        cam->transform().setPosition({p.x, below > 0 ? below : 0.0f, p.z});
    }
    if (s->name() == "map" || s->name() == "game") m_fitted = cam->orthographicSize;
}

}  // namespace bs
