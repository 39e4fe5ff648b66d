#pragma once
/// Draws the scene with SDL2's 2D renderer: the main camera's background colour, the world
/// items (sprites, lines, particles) sorted by (sortingLayer, sortingOrder, creation), then
/// the canvases. In a window it draws into the letter-boxed game area and fills the bars;
/// headless it draws only for screenshots, with SDL's software renderer. SDL types stay opaque.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;

struct SDL_Rect;

namespace bs {

class Component;
class Scene;

class SdlRenderer : public Renderer {
public:
    /// The game area inside a window's drawable, in output pixels.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// What a window shares with its renderer. Whichever of the two goes last destroys the
    /// SDL renderer and then the window, so textures never outlive their renderer.
    struct Target {
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        Area area;
        /// Software drawing into the window's own surface, redrawing and pushing to the screen
        /// only what changed since the frame before (chosen where OpenGL would run on the CPU).
        bool retained = false;
        /// Retained mode: the window changed size, so its surface must be fetched again.
        bool surfaceStale = false;
        Target() = default;
        Target(const Target&) = delete;
        Target& operator=(const Target&) = delete;
        ~Target();
    };
    /// One world item in drawing order.
    struct DrawItem {
        enum class Kind { Sprite, Line, Particles };
        Kind kind = Kind::Sprite;
        const Component* component = nullptr;
        int sortingLayer = 0, sortingOrder = 0;
        uint64_t serial = 0;
    };

    /// Draws into a window's SDL renderer.
    explicit SdlRenderer(std::shared_ptr<Target> target);
    ~SdlRenderer() override;
    /// A renderer for runs without a window: render() does nothing, saveScreenshot() draws the
    /// scene at Screen's size with the software renderer.
    static std::unique_ptr<Renderer> headless();

    void render(Scene& scene) override;
    bool saveScreenshot(Scene& scene, const std::string& path) override;

    /// The scene's visible world items, in the order they are drawn.
    static std::vector<DrawItem> drawList(const Scene& scene);
    /// The same into `out`, which keeps its room from frame to frame.
    static void drawList(const Scene& scene, std::vector<DrawItem>& out);
    /// Draws the scene with the software renderer into an opaque image of Screen's size.
    static bool drawToImage(Scene& scene, Image& out);
    /// PNG files through SDL2_image; false (and a log line) on failure.
    static bool savePng(const Image& image, const std::string& path);
    static bool loadPng(const std::string& path, Image& out);

    /// The game's area in a drawable of that size: all of it for a portrait phone shape
    /// (9:21 to 3:4), else the largest such area centred in it.
    static Area letterbox(int outputWidth, int outputHeight);
    /// A window point (in window coordinates) to game-screen pixels; `outputPerWindowPoint`
    /// is the drawable's pixels per window point on each axis (above 1 on high-DPI screens).
    static Vector2 windowToGame(Vector2 windowPoint, Vector2 outputPerWindowPoint, const Area& area);

    /// Frames a second of the window drawn in software, from the seconds since the last frame
    /// that changed anything and between the last two such frames: 60 while something moves
    /// and just after a change, 20 for two seconds after the last change, then 5. Input ends
    /// the slower waits at once.
    static int idleRate(double sinceLastChange, double betweenLastTwoChanges);

    /// What the last frame of the window drawn in software redrew and pushed to the screen.
    struct Redrawn {
        int rects = 0;    // rectangles pushed (0: the frame equalled the one before)
        long pixels = 0;  // pixels redrawn, counted once per rectangle
        bool whole = false;
    };
    Redrawn lastRedrawn() const { return m_redrawn; }
    /// Whether the window drawn in software waits between frames to keep its pace (on by
    /// default; benchmarks turn it off to count only the work).
    void setPaced(bool on) { m_paced = on; }
    /// The next frame of the window drawn in software redraws and pushes all of it.
    void redrawAll();

    struct Painter;
    struct Retained;

private:
    void renderRetained(Scene& scene);
    /// Draws the scene into the letter-boxed game area; returns that area.
    SDL_Rect drawGameArea(Scene& scene);
    std::shared_ptr<Target> m_target;
    std::unique_ptr<Painter> m_painter;
    std::unique_ptr<Retained> m_retained;
    Redrawn m_redrawn;
    bool m_paced = true;
};

}  // namespace bs
