#include "platform/app/ExitGuard.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/store/PlayerPrefs.h"

namespace bs {

namespace {

std::atomic<bool> g_active{false};
std::thread::id g_mainThread;

void endAtOnce() {
    if (!g_active.load())
        return;
    // The settings store lives on the main thread; from another thread only the ending is safe.
    bool saved = std::this_thread::get_id() == g_mainThread && PlayerPrefs::save();
    std::fprintf(stderr, "bloomshot: ended from outside the game (was the display lost?)%s\n",
                 saved ? "; progress saved" : "");
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

ExitGuard::ExitGuard() {
    static const bool registered = std::atexit(endAtOnce) == 0;
    (void)registered;
    g_mainThread = std::this_thread::get_id();
    g_active = true;
}

ExitGuard::~ExitGuard() { g_active = false; }

}  // namespace bs
