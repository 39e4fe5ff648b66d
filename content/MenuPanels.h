#pragma once
/// The game's panels beyond the heads-up display, each a hidden child of "Canvas" with its
/// AnimationManager, and which button calls which handler.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace bs {

class MenuPanels {
public:
    /// The level's result and pause panels: "MenuComplete", "MenuPreGameOver",
    /// "MenuGameOver", "GemsShop", "MenuPause", and the pause button of the display.
    static void gamePanels(Scene& s, GameObject* canvas);
    /// What the menus add to the map: how to play (a button and "Tutorial"), "GemsShop",
    /// "LiveShop" (a press on the lives), the back key.
    static void mapPanels(Scene& s, GameObject* canvas);
    /// "Settings": sound and music switches, the language (opening "Languages"), rating and
    /// privacy links.
    static GameObject* settings(Scene& s, GameObject* canvas, std::function<void(const std::string&)> onLanguage);
    /// "Languages": a button "Language_CODE" for each of the game's languages, named in its
    /// own language, calling `onLanguage` with the code.
    static GameObject* languages(Scene& s, GameObject* canvas, std::function<void(const std::string&)> onLanguage);
    /// "Tutorial" of the title screen and the map: every page, browsable.
    static GameObject* tutorial(Scene& s, GameObject* canvas);
    /// "GemsShop" with "Pack1".."Pack4".
    static GameObject* gemsShop(Scene& s, GameObject* canvas);
    /// "LiveShop": a full set of lives for gems.
    static GameObject* liveShop(Scene& s, GameObject* canvas);
    /// "exit_panel" of the title screen: quit or stay.
    static GameObject* exitPanel(Scene& s, GameObject* canvas);
    /// The back key of a scene ("BackKey").
    static void backKey(Scene& s);

    /// The pages of "How to play": texts and pictures, one each per page.
    static std::vector<std::string> tutorialTexts();
    static const std::vector<std::string>& tutorialPictures();
};

}  // namespace bs
