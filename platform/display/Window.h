#pragma once
/// The desktop window: a portrait SDL2 window whose game area is letter-boxed to the game's
/// aspect. It turns mouse and touch into the primary pointer (in game-screen pixels) and
/// Escape into the back key.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace bs {

class Window {
public:
    /// Opens the window; nullptr (with a log line) when no display is available.
    static std::unique_ptr<Window> open(int width, int height, const std::string& title);
    virtual ~Window() = default;
    /// Handle pending events; false once the window has been closed.
    virtual bool pollEvents() = 0;
    /// The renderer that draws into this window.
    virtual std::unique_ptr<Renderer> createRenderer() = 0;
    /// Seconds since the previous call (wall clock; the frame loop turns it into game time).
    virtual double frameSeconds() = 0;
    /// Open a link in the system's browser; false when the system could not.
    virtual bool openURL(const std::string& url) = 0;
    /// A game-screen point (the pointer's space) in window points, where a click lands on it.
    virtual Vector2 gameToWindow(Vector2 gamePoint) const = 0;
    /// The open window, or nullptr (headless).
    static Window* current();
};

}  // namespace bs
