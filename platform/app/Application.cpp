#include "platform/app/Application.h"

#include "platform/app/Engine.h"
#include "platform/core/Log.h"

namespace bs {

namespace {
std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> f;
    return f;
}
}  // namespace

void Application::OpenURL(const std::string& url) {
    // Only web links leave the game: a setting edited into something else is not run.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::warning("open link: not a web link, ignored: " + url);
        return;
    }
    Log::info("open link: " + url);
    if (opener() && !opener()(url))
        Log::warning("open link: the platform could not open " + url);
}

bool Application::quitCloses() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

void Application::Quit() {
    if (!quitCloses()) {
        // A browser page cannot close itself: leaving the game is going back to its title.
        Log::info("quit: back to the title screen");
        Engine::get().loadScene("menu");
        return;
    }
    Log::info("quit");
    Engine::get().quit();
}

void Application::setLinkOpener(std::function<bool(const std::string&)> f) { opener() = std::move(f); }

}  // namespace bs
