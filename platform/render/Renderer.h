#pragma once
/// Drawing back end: draws the scene once a frame. The headless back end draws nothing
/// unless a screenshot is asked for.
#include <memory>
#include <string>

namespace bs {

class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(Scene& scene) = 0;
    /// Draw the last frame into a PNG file; false (and a log line) when it cannot.
    virtual bool saveScreenshot(Scene& scene, const std::string& path) = 0;
};

class NullRenderer : public Renderer {
public:
    void render(Scene&) override {}
    bool saveScreenshot(Scene&, const std::string&) override { return false; }
};

}  // namespace bs
