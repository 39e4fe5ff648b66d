#pragma once
/// The frame loop. One frame: new components' start; zero or more physics steps of 0.02 s
/// (fixed updates, the Box2D step, contact callbacks, routines waiting for a step); every
/// update; tweens; routines waiting for seconds or the next frame; timed calls; drawing;
/// routines waiting for the end of the frame; removals; a pending scene load.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/core/Scene.h"

namespace bs {

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    static Engine& get();
    /// Drop the running scene and all state (tests).
    static void reset();

    Scene& scene() { return *m_scene; }
    void setRenderer(std::unique_ptr<Renderer> r) { m_renderer = std::move(r); }
    Renderer& renderer() { return *m_renderer; }

    static void registerScene(const std::string& name, SceneBuilder b);
    static bool hasScene(const std::string& name);
    static std::vector<std::string> sceneNames();

    /// Load a scene by name at the end of this frame.
    void loadScene(const std::string& name);
    /// Load now (start-up and tests).
    bool loadSceneNow(const std::string& name);
    /// Run one frame that advances game time by `dt` seconds.
    void frame(double dt);
    /// Run frames of 1/60 s until `pred` holds or `maxFrames` ran; true if it held.
    bool runUntil(const std::function<bool()>& pred, int maxFrames);
    void step(int frames = 1);

    /// While paused, game time stands still: no physics steps, no routines, timed calls or
    /// tweens, and only the updates of components that ask for them (updatesWhilePaused).
    /// The interface still takes presses and the frame is still drawn.
    void setPaused(bool on) { m_paused = on; }
    bool paused() const { return m_paused; }
    /// Asked at the start of every frame with its seconds. While it answers true the game
    /// stands still (a full-screen advert covers it): no game time passes and no start,
    /// physics step, update, tween, routine or timed call runs; the interface still takes
    /// presses, removals and scene loads still happen, and the frame is drawn.
    std::function<bool(double seconds)> hold;

    /// Frames of game time run per drawn frame (1 normally): a hurried sequence runs them all,
    /// with their physics steps and routines, exactly as that many frames, and draws the last.
    /// A scene load sets it back to 1.
    void setFramesPerDraw(int n) { m_framesPerDraw = n < 1 ? 1 : n; }
    int framesPerDraw() const { return m_framesPerDraw; }

    /// The clocks that go on from scene to scene: game time, the physics step's time and its
    /// carried remainder, and the frame count. A replay that starts at a scene
    /// load puts them back as they were, so that its steps fall exactly where they fell.
    struct Clock {
        double time = 0, fixedTime = 0, accum = 0;
        long long frame = 0;
    };
    Clock clock() const;
    void setClock(const Clock& c);
    /// Called by every scene load after the old scene is gone and before the new one is
    /// built, with the new scene's name (a record of the level starts here).
    std::function<void(const std::string&)> beforeBuild;
    /// Puts another renderer in place and hands back the one in use (a replay that hurries
    /// draws nothing).
    std::unique_ptr<Renderer> swapRenderer(std::unique_ptr<Renderer> r) {
        std::swap(r, m_renderer);
        return r;
    }

    void quit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }

    /// Physics steps run by the last frame.
    int lastSteps() const { return m_lastSteps; }
    /// At most this many catch-up steps per frame; a longer lag is dropped.
    int maxStepsPerFrame = 5;

private:
    Engine();
    void doLoad(const std::string& name);
    void pausedFrame();
    void gameFrame(double dt, bool draw);
    void heldFrame();
    /// A scene load asked for during the frame, done at its end.
    void loadPendingScene();
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<Renderer> m_renderer;
    std::string m_pendingScene;
    double m_time = 0, m_fixedTime = 0, m_accum = 0;
    int m_lastSteps = 0;
    bool m_quit = false;
    bool m_paused = false;
    int m_framesPerDraw = 1;
};

}  // namespace bs
