#pragma once
/// The menu controller on every panel under "Canvas": it carries the handlers of all the
/// panels' buttons, and each handler looks at the name of the panel it sits on to decide what
/// to do. Opening a panel plays the opening swish; "MenuPlay" shows the chosen level's stored
/// stars; a rewarded-video button "Image/Video" is hidden. The pause panel "MenuPause" stops
/// game time while it is open.
#include <map>
#include <string>

#include "field/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bs {

class AnimationManager : public Behaviour<AnimationManager> {
public:
    /// Play the opening swish each time the panel becomes visible.
    bool PlayOnEnable = true;
    bool WaitForPickupFriends = false, WaitForAksFriends = false;
    std::map<std::string, std::string> parameters;

    /// Moves a continue adds.
    static constexpr int kGoOnMoves = 12;
    /// The price of a continue when the scene has no settings object.
    static constexpr int kDefaultGoOnPrice = 5;

    void onEnable() override;
    void onDisable() override;

    /// End of the panel's opening: "MenuComplete" starts its tallies, "MenuPlay" takes the
    /// chosen level's target, "MenuPreGameOver" hides its video button.
    void OnFinished();
    /// The play button, by panel: continue ("MenuPreGameOver"), to the map ("MenuGameOver",
    /// "PlayMain"), into the level ("MenuPlay").
    void Play();
    void PlayTutorial();
    /// After a won level: through the loading cover to the map.
    void Next();
    /// After a won level: the next level, through its goal panel.
    void NextLevel();
    /// After a lost level: the same level again, through its goal panel. A loss costs no life.
    void Retry();
    /// `level` is one of the game's levels (a file of it and of every level before it).
    static bool hasLevel(int level);
    /// Close this panel ("MenuPreGameOver" gives up, "MenuComplete"/"MenuGameOver" leave for
    /// the map); a paused game resumes through WaitAfterClose.
    void CloseMenu();
    void ShowGameOver();
    /// Continue after running out of moves: 12 more moves, play resumes.
    void GoOnFailed();
    /// The continue button: pays the continue price in gems and continues, or opens the gem
    /// shop when the player has fewer gems.
    void GoOnForGems();
    /// The price of a continue (the settings object's, else 5).
    static int goOnPrice();

    void BuyGems();
    void Buy(GameObject* pack);
    void BuyLifeShop();
    void BuyLife(GameObject* button);
    void ShowAds();

    /// Pause during play: state Pause, the pause panel "MenuPause" shown, game time stopped.
    /// From Playing, and from the second of WaitAfterClose after a panel closed.
    void PauseGame();

    void ShowSettings(GameObject* menuSettings);
    /// Switch the sound effects (the sound bank, the field controller's own sounds) off when
    /// the mark `Off` is hidden, else on; stored under "Sound" and flushed.
    void SoundOff(GameObject* Off);
    /// The same for the music (the scene object "Music"), under "Music".
    void MusicOff(GameObject* Off);
    void Info();
    /// In a level to the map, on the map to the title screen, elsewhere out of the game.
    void Quit();
    void Rate();
    /// Opens the privacy policy (a setting).
    void Policy();

    void FiveBallsBoost();
    void ColorBallBoost();
    void FireBallBoost();
    void OpenBoostShop(BoostType boosType);
    void BuyBoost(BoostType boostType, int price);
    void PlaySoundButton();

    /// The star tally of "MenuComplete": the earned stars shown 0.5 s apart, each with `hit`.
    Routine MenuComplete();
    /// The score tally of "MenuComplete": 0, 500, 1000, … up to the score, one a frame, then
    /// the exact score; then the best score board "Image/Board" shows.
    Routine MenuCompleteScoring();
    Routine Close();

    /// Sets the volume of every sound-effect source of the scene (0 or 1).
    static void applySoundVolume(float v);

private:
    void boost(BoostType t);
    bool isPanel(const char* name) const;
    /// Choose `level` as the profile does and load the game scene behind the loading cover.
    static void playLevel(int level);
    /// The level of the game scene (the field controller's, else the chosen one).
    static int levelPlayed();
};

}  // namespace bs
