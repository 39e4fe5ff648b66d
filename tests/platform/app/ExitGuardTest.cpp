/*
 * Shows how a living ExitGuard changes std::exit(0): the unsaved value reaches the disk and the
 * process ends with status 1. Once the guard is destroyed, the status stays 0 and the value is
 * lost, so the parent reads 0.
 */
#include "platform/app/ExitGuard.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// exit() in a forked child, with a guard alive or already gone; the parent reads the status
// and the store the child left.
TEST(ExitGuardTest, ExitInsideTheLoopSavesAndEndsAtOnceOutsideItIsNormal) {
    struct Case {
        bool guardAlive;
        int status;
        bool saved;
    } cases[] = {{true, 1, true}, {false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guardAlive ? "guard alive" : "guard gone");
        // The name is built before the fork, so parent and child share one folder although their
        // process ids differ.
        fs::path dir = fs::temp_directory_path() / ("bloomshot-exitguard-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::setEcho(false);
            PlayerPrefs::open(dir.string());
            PlayerPrefs::setInt("Gems", 42);
            std::optional<ExitGuard> guard;
            guard.emplace();
            if (!c.guardAlive)
                guard.reset();
            // std::exit does not destroy local variables, so in the first case the guard is still
            // alive while the process shuts down.
            std::exit(0);
        }
        int st = 0;
        ASSERT_EQ(::waitpid(child, &st, 0), child);
        ASSERT_TRUE(WIFEXITED(st));
        EXPECT_EQ(WEXITSTATUS(st), c.status);
        PlayerPrefs::open(dir.string());
        EXPECT_EQ(PlayerPrefs::getInt("Gems"), c.saved ? 42 : 0);
        PlayerPrefs::close();
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace bs
