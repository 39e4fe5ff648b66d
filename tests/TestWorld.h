#pragma once
// Headless harness: a fresh engine with an empty scene per test, and the game's statics as a
// new run has them (before and after); tests advance time themselves.
#include <gtest/gtest.h>

#include "ads/AdsHookup.h"
#include "content/GameStatics.h"
#include "flow/FlowHookup.h"
#include "platform/render/Camera.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "scenery/SceneryHookup.h"
#include "shot/ShotHookup.h"

namespace bs::test {

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::reset();
        // The game's components reach the folders above them through hooks, as in the program.
        ShotHookup::install();
        FlowHookup::install();
        SceneryHookup::install();
        AdsHookup::install();
        GameStatics::resetForRun();
        Engine::registerScene("test", [](Scene& s) {
            GameObject* cam = s.create("Main Camera");
            cam->setTag("MainCamera");
            cam->addComponent<Camera>();
        });
        Engine::get().loadSceneNow("test");
    }
    void TearDown() override {
        Engine::reset();
        GameStatics::resetForRun();
    }
    Scene& scene() { return Engine::get().scene(); }
    void step(int frames = 1) { Engine::get().step(frames); }
    bool runUntil(const std::function<bool()>& pred, int maxFrames) { return Engine::get().runUntil(pred, maxFrames); }
    template <class T>
    T* spawn(const std::string& name = "obj", GameObject* parent = nullptr) {
        return scene().create(name, parent)->addComponent<T>();
    }
};

}  // namespace bs::test
