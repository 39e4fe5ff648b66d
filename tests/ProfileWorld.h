#pragma once
// The real scenes on the fixture levels, with a fresh profile, a calendar clock held still
// and a settings store in a folder of its own (so that a test can reopen it from disk; named
// after the test and the process, as other checkouts may run the same tests at the same time).
#include <unistd.h>

#include <filesystem>

#include "GameWorld.h"
#include "flow/InitScript.h"
#include "platform/lifecycle/AppEvents.h"
#include "platform/lifecycle/WallClock.h"
#include "platform/map/LevelMap.h"
#include "platform/ui/UI.h"

namespace bs::test {

class ProfileWorld : public GameWorld {
protected:
    // 2026-12-24T08:00:00Z
    static constexpr long long kNow = 1798099200;

    void SetUp() override {
        GameWorld::SetUp();
        WallClock::set(kNow);
        folder = std::filesystem::temp_directory_path() /
                 ("bloomshot-profile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        PlayerPrefs::open(folder.string());
    }
    void TearDown() override {
        GameWorld::TearDown();
        WallClock::clear();
        PlayerPrefs::close();
        std::filesystem::remove_all(folder);
    }
    /// A store as a previous run left it (flushed), then the map opened on it.
    void openMap() { Engine::get().loadSceneNow("map"); }
    static InitScript* profile() { return InitScript::Instance.get(); }
    static LevelMap* map() { return LevelMap::current(); }
    static bool shown(const std::string& panel) {
        for (auto& p : UI::shownPanels())
            if (p == panel)
                return true;
        return false;
    }
    /// The store as it is on disk now.
    nlohmann::json onDisk() {
        PlayerPrefs::open(folder.string());
        return PlayerPrefs::snapshot();
    }

    std::filesystem::path folder;
};

}  // namespace bs::test
