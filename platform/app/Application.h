#pragma once
/// What the game asks of the application around it: opening a link in the platform's
/// browser or store, and quitting. Without a window (headless, tests) an opened link is only
/// a log line.
#include <functional>
#include <string>

namespace bs {

class Application {
public:
    /// Opens `url` with the platform's link opener; logs "open link: URL" either way.
    static void OpenURL(const std::string& url);
    /// Ends the program after this frame; where the program cannot close itself (a browser
    /// page) it goes back to the title screen ("menu") instead.
    static void Quit();
    /// Whether Quit ends the program: false in a browser.
    static bool quitCloses();
    /// The link opener of the window back end; nullptr (headless) only logs.
    static void setLinkOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace bs
