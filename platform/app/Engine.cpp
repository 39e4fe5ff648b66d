/*
 * Holds the one engine and drives its scene frame by frame. frame() caps the time it is given,
 * then takes one of three paths: a held frame, a paused frame, or a run of game frames. A game
 * frame saves its time in m_accum and pays it out in fixed physics steps before updates, tweens
 * and routines run. A scene asked for on the way waits for the end of the frame, where doLoad()
 * unloads the old scene and calls the registered builder.
 */
#include "platform/app/Engine.h"

#include <algorithm>

#include "platform/core/Heap.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/lifecycle/AppEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UI.h"

namespace bs {

namespace {
// A static inside the function is made on first call, so a scene can be registered from another
// file's static initialiser, whatever order those run in.
std::map<std::string, Engine::SceneBuilder>& registry() {
    static std::map<std::string, Engine::SceneBuilder> r;
    return r;
}
std::unique_ptr<Engine>& instanceSlot() {
    static std::unique_ptr<Engine> e;
    return e;
}
}  // namespace

Engine::Engine() : m_scene(std::make_unique<Scene>()), m_renderer(std::make_unique<NullRenderer>()) {
    m_scene->setPhysics(std::make_unique<PhysicsWorld>());
    Scene::setCurrent(m_scene.get());
}

Engine& Engine::get() {
    auto& e = instanceSlot();
    if (!e)
        e.reset(new Engine());
    return *e;
}

void Engine::reset() {
    auto& e = instanceSlot();
    Tweener::clear();
    if (e) {
        Scene::setCurrent(nullptr);
        e.reset();
    }
    Time::s_time = 0;
    Time::s_unscaledTime = 0;
    Time::s_frame = 0;
    Time::s_inFixedStep = false;
    Input::reset();
    PhysicsWorld::resetLayerCollisions();
    UI::reset();
    AppEvents::reset();
}

void Engine::registerScene(const std::string& name, SceneBuilder b) { registry()[name] = std::move(b); }
bool Engine::hasScene(const std::string& name) { return registry().count(name) > 0; }
std::vector<std::string> Engine::sceneNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : registry())
        out.push_back(k);
    return out;
}

// A later call in the same frame replaces the name, so the last one wins; an empty name cancels
// the request.
void Engine::loadScene(const std::string& name) { m_pendingScene = name; }

bool Engine::loadSceneNow(const std::string& name) {
    // Checked here because doLoad() returns nothing; an unknown name leaves the running scene
    // untouched.
    if (!hasScene(name)) {
        Log::error("no scene named '" + name + "'");
        return false;
    }
    doLoad(name);
    return true;
}

void Engine::doLoad(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        Log::error("no scene named '" + name + "'");
        return;
    }
    Scene::setCurrent(m_scene.get());
    m_framesPerDraw = 1;  // a hurry ends with its scene
    Tweener::clear();
    m_scene->unloadAll();
    m_paused = false;  // a pause belongs to the scene that made it
    m_scene->setName(name);
    if (beforeBuild)
        beforeBuild(name);
    m_scene->beginBuild();
    it->second(*m_scene);
    m_scene->endBuild();
    Heap::giveBack();  // what the scene before held goes back to the system
}

void Engine::frame(double dt) {
    Scene& s = *m_scene;
    Scene::setCurrent(&s);
    // A stall of 2 s counts as 0.25 s, and a negative time as 0.
    dt = std::clamp(dt, 0.0, 0.25);
    Time::s_unscaledTime += dt;
    if (hold && hold(dt)) {
        heldFrame();
        return;
    }
    if (m_paused) {
        pausedFrame();
        return;
    }
    // Several frames of game time per drawn frame when the game hurries; only the last is drawn.
    bool drawn = false;
    // m_paused is read again each round, so a pause made by one game frame stops the rest. With 4
    // frames per draw and a pause in the 2nd, the 3rd and 4th do not run.
    for (int k = 0; k < m_framesPerDraw && !m_paused; ++k) {
        const bool draw = k + 1 >= m_framesPerDraw;
        gameFrame(dt, draw);
        drawn = drawn || draw;
    }
    // Reached undrawn when a pause or a scene load (which sets m_framesPerDraw to 1) cut the run
    // short before its drawn frame.
    if (!drawn)
        m_renderer->render(*m_scene);
}

void Engine::gameFrame(double dt, bool draw) {
    Scene& s = *m_scene;
    Scene::setCurrent(&s);
    const double fixed = Time::s_fixedDeltaTime;
    m_accum += dt;
    int steps = 0;
    // The 1e-9 absorbs rounding. At 1/60 s a frame and 0.02 s a step, the first frame runs no step
    // and the next five run one each; the sixth has just 0.02 left, which may come out a hair
    // short.
    while (m_accum + 1e-9 >= fixed && steps < maxStepsPerFrame) {
        m_accum -= fixed;
        ++steps;
    }
    // A frame of 0.25 s runs 5 steps of 0.02 and has 0.15 left, which is dropped; m_time still
    // gets the full 0.25.
    if (steps == maxStepsPerFrame && m_accum > fixed)
        m_accum = 0;  // drop a huge lag
    m_lastSteps = steps;
    m_time += dt;
    Time::s_deltaTime = static_cast<float>(dt);
    ++Time::s_frame;
    Time::s_time = m_time;

    Input::beginFrame(steps > 0);
    s.runStarts();
    for (int i = 0; i < steps; ++i) {
        m_fixedTime += fixed;
        // Inside a step the game reads the physics clock; the frame's own time is put back after
        // the loop.
        Time::s_time = m_fixedTime;
        Time::s_inFixedStep = true;
        Input::beginStep(i);
        s.runFixedUpdates();
        PhysicsWorld::of(s)->step(static_cast<float>(fixed));
        s.scheduler().resume(WakeKind::PhysicsStep, m_fixedTime);
        Input::endStep();
        Time::s_inFixedStep = false;
    }
    Time::s_time = m_time;
    UI::update();  // button presses, before the game sees the pointer
    s.runUpdates();
    Tweener::update(static_cast<float>(dt));
    s.scheduler().resume(WakeKind::NextFrame, m_time);
    s.scheduler().resume(WakeKind::Seconds, m_time);
    s.scheduler().runTimers(m_time);
    if (draw)
        m_renderer->render(s);
    s.scheduler().resume(WakeKind::EndOfFrame, m_time);
    s.flushDestroyed();
    loadPendingScene();
}

void Engine::loadPendingScene() {
    if (m_pendingScene.empty())
        return;
    // Taken out before the load, so that a loadScene() call made by the builder stays pending for
    // the next frame's end.
    std::string n = std::move(m_pendingScene);
    m_pendingScene.clear();
    doLoad(n);
}

void Engine::heldFrame() {
    Scene& s = *m_scene;
    ++Time::s_frame;
    // Presses go to the interface on top (the advert); the game sees no step to act on.
    Input::beginFrame(true);
    Input::endStep();
    UI::update();
    m_renderer->render(s);
    s.flushDestroyed();
    loadPendingScene();
}

void Engine::pausedFrame() {
    Scene& s = *m_scene;
    ++Time::s_frame;
    Time::s_deltaTime = 0;
    // Pointer edges go to the interface now; the game below sees no physics step to act on.
    Input::beginFrame(true);
    Input::endStep();
    s.runStarts();
    UI::update();
    s.runUpdates(true);
    m_renderer->render(s);
    s.flushDestroyed();
    loadPendingScene();
}

Engine::Clock Engine::clock() const {
    return {m_time, m_fixedTime, m_accum, static_cast<long long>(Time::s_frame)};
}

void Engine::setClock(const Clock& c) {
    m_time = c.time;
    m_fixedTime = c.fixedTime;
    m_accum = c.accum;
    Time::s_frame = static_cast<decltype(Time::s_frame)>(c.frame);
    Time::s_time = c.time;
}

void Engine::step(int frames) {
    for (int i = 0; i < frames; ++i)
        frame(1.0 / 60.0);
}

// The predicate is tested before each frame and once after the last, so nothing runs if it already
// holds.
bool Engine::runUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred())
            return true;
        frame(1.0 / 60.0);
    }
    return pred();
}

}  // namespace bs
