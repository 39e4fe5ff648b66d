// Saves that failed after the start gave warnings only: a headless run ended with status 0,
// a player saw the won panel and lost the win without a word.
#include "app/SaveWatch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GameWorld.h"
#include "flow/InitScript.h"

namespace bs::test {

class SaveWatchTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "bs-savewatch-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        PlayerPrefs::close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        GameWorld::TearDown();
    }
    // A level in play whose store folder then goes away, as a disk that fails would.
    void playOnALostDisk() {
        PlayerPrefs::open(dir.string());
        openLevel(2);
        step(5);
        ASSERT_TRUE(PlayerPrefs::saveFailure().empty());
        std::filesystem::remove_all(dir);
    }
    static bool noticeShown() {
        const GameObject* n = Engine::get().scene().findPath("NoticeCanvas/Notice");
        return n && n->activeInHierarchy();
    }
    std::filesystem::path dir;
};

TEST_F(SaveWatchTest, TheFirstFailedSaveFailsAHeadlessRunOnce) {
    playOnALostDisk();
    SaveWatch watch(true);
    EXPECT_EQ(watch.check(Engine::get().scene()), "");
    InitScript::Instance->AddGems(3);  // a change the profile saves at once
    const std::string failure = watch.check(Engine::get().scene());
    EXPECT_EQ(failure.rfind("settings store: not saved, cannot create " + dir.string(), 0), 0u) << failure;
    EXPECT_FALSE(noticeShown()) << "a headless run has no one to tell";
    InitScript::Instance->AddGems(3);
    EXPECT_EQ(watch.check(Engine::get().scene()), "") << "once";
}

TEST_F(SaveWatchTest, TheFirstFailedSaveShowsTheNoticeInAWindowOnce) {
    playOnALostDisk();
    SaveWatch watch(false);
    InitScript::Instance->AddGems(3);
    EXPECT_EQ(watch.check(Engine::get().scene()), "");
    ASSERT_TRUE(noticeShown());
    ASSERT_TRUE(UIButton::clickPath("NoticeCanvas/Notice/OK"));
    EXPECT_FALSE(noticeShown());
    InitScript::Instance->AddGems(3);
    watch.check(Engine::get().scene());
    EXPECT_FALSE(noticeShown()) << "the player is told once";
}

TEST_F(SaveWatchTest, AStoreInMemoryOnlyIsNoSaveFailure) {
    const std::filesystem::path file = dir / "file";
    std::ofstream(file) << "x";
    PlayerPrefs::open(file.string());  // a file where the folder should be
    ASSERT_FALSE(PlayerPrefs::problem().empty()) << "said at the start instead";
    EXPECT_FALSE(PlayerPrefs::save());
    EXPECT_EQ(SaveWatch(true).check(Engine::get().scene()), "");
}

}  // namespace bs::test
