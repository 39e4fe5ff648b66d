/*
 * Drives the title screen's rate prompt and its two exit panels through the handlers their buttons
 * would call. Each opening loads a small "title" scene whose panels start hidden, and the tests
 * look at which panel is active, which flag was stored and whether the engine was asked to quit.
 * The stored values outlive a scene load and an engine reset, which is how one test can cover many
 * openings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "ads/exit_panel.h"
#include "ads/rategame.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace bs::test {

namespace {

/// The title screen's rate prompt and exit panels, without the rest of the title screen.
class TitlePanelsTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        PlayerPrefs::close();
        Log::setEcho(false);
        Engine::registerScene("title", [](Scene& s) {
            GameObject* canvas = s.create("Canvas");
            for (const char* name : {"RateGame", "exit_panel", "newgame_panel"})
                s.create(name, canvas)->setActive(false);
            auto* prompt = s.create("rategame")->addComponent<rategame>();
            prompt->panel = canvas->transform().find("RateGame")->gameObject().ref();
            s.create("exit")->addComponent<exit_panel>();
        });
    }
    void TearDown() override {
        Log::setEcho(true);
        TestWorld::TearDown();
    }
    /// Opens the title screen; whether the rate prompt shows.
    bool openTitle() {
        Engine::get().loadSceneNow("title");
        step();
        // The panel exists in the scene either way; findPath() gives null while it is inactive, so
        // finding it means it is showing.
        return scene().findPath("Canvas/RateGame") != nullptr;
    }
};

TEST_F(TitlePanelsTest, RatePromptOnEveryFifthOpeningUntilThePlayerRates) {
    std::vector<int> shownAt;
    for (int n = 1; n <= 10; ++n)
        if (openTitle())
            shownAt.push_back(n);
    EXPECT_EQ(shownAt, (std::vector<int>{5, 10}));

    // The tenth opening has just brought the prompt up, so there is a panel to close. Openings 15
    // and 20 in the loop below would be due again without the stored "rate".
    scene().find("rategame")->getComponent<rategame>()->rateclick();
    EXPECT_EQ(PlayerPrefs::getInt("rate"), 1);
    EXPECT_EQ(scene().findPath("Canvas/RateGame"), nullptr) << "the prompt closes";
    for (int n = 11; n <= 20; ++n)
        EXPECT_FALSE(openTitle()) << "opening " << n;
}

TEST_F(TitlePanelsTest, LeavingOffersTheStorePageOnce) {
    Engine::get().loadSceneNow("title");
    step();
    auto* exit = scene().find("exit")->getComponent<exit_panel>();
    exit->goexit();
    EXPECT_NE(scene().findPath("Canvas/exit_panel"), nullptr);
    exit->Contineugame();
    EXPECT_EQ(scene().findPath("Canvas/exit_panel"), nullptr);

    exit->goexit();
    // The first time, newgame() swaps the exit panel for the store offer and does not quit;
    // gonew() then stores the answer and quits.
    exit->newgame();
    EXPECT_EQ(scene().findPath("Canvas/exit_panel"), nullptr);
    EXPECT_NE(scene().findPath("Canvas/newgame_panel"), nullptr);
    EXPECT_FALSE(Engine::get().quitRequested());
    exit->gonew();
    EXPECT_EQ(PlayerPrefs::getInt("gonew"), 1);
    EXPECT_TRUE(Engine::get().quitRequested());

    // Plays the part of a new run: the engine and scene are fresh, while the stored "gonew" and
    // the registered "title" scene remain.
    Engine::reset();
    Engine::get().loadSceneNow("title");
    step();
    scene().find("exit")->getComponent<exit_panel>()->newgame();
    EXPECT_TRUE(Engine::get().quitRequested()) << "offered before: the game quits at once";
    EXPECT_EQ(scene().findPath("Canvas/newgame_panel"), nullptr);
}

}  // namespace

}  // namespace bs::test
