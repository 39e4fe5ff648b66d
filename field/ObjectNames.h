#pragma once
/// The names of the scene objects that the game looks up by name. The scenes' makers give the
/// objects these names, and input scripts and dumps refer to them, so the strings stay as they
/// are. A path ("Image/Board") is looked up below a panel; a prefix ("Star") is followed by a
/// number. The parts of the level map's nodes are named by `LevelMap`.
namespace bs {

class ObjectNames {
public:
    // Roots of the scenes.
    static constexpr const char* Canvas = "Canvas";
    /// The canvas of the pots under the field, with their lids "Black".
    static constexpr const char* CanvasPots = "CanvasPots";
    static constexpr const char* Black = "Black";
    /// The canvas the score popups rise on.
    static constexpr const char* CanvasScore = "CanvasScore";
    /// The holders of the field's balls ("-Meshes") and of the catapult's ball ("-Ball").
    static constexpr const char* MeshesHolder = "-Meshes";
    static constexpr const char* BallHolder = "-Ball";
    /// The field's maker, its top wall and the holder of the bugs.
    static constexpr const char* Creator = "Creator";
    static constexpr const char* TopBorder = "TopBorder";
    static constexpr const char* Spiders = "Spiders";
    /// The aiming line.
    static constexpr const char* DrawLine = "DrawLine";
    /// The looping music source.
    static constexpr const char* Music = "Music";
    /// The loading cover.
    static constexpr const char* Loading = "Loading";
    /// The weather's rain and snow.
    static constexpr const char* rainmod = "rainmod";
    static constexpr const char* snowmod = "snowmod";
    /// The objects of the advertising and counting singletons.
    static constexpr const char* AdsEvents = "AdsEvents";
    static constexpr const char* LevelCounter = "LevelCounter";
    static constexpr const char* AdmobKELDO = "AdmobKELDO";
    static constexpr const char* AdmobKELDO_Interstitial = "AdmobKELDO_Interstitial";
    static constexpr const char* LevelEditorBase = "LevelEditorBase";

    // Panels under "Canvas".
    static constexpr const char* MenuPlay = "MenuPlay";
    static constexpr const char* MenuComplete = "MenuComplete";
    static constexpr const char* MenuPause = "MenuPause";
    static constexpr const char* MenuPreGameOver = "MenuPreGameOver";
    static constexpr const char* MenuGameOver = "MenuGameOver";
    static constexpr const char* LevelCleared = "LevelCleared";
    static constexpr const char* OutOfMoves = "OutOfMoves";
    static constexpr const char* PreTutorial = "PreTutorial";
    static constexpr const char* Tutorial = "Tutorial";
    static constexpr const char* Settings = "Settings";
    static constexpr const char* BoostShop = "BoostShop";
    static constexpr const char* GemsShop = "GemsShop";
    static constexpr const char* LiveShop = "LiveShop";
    static constexpr const char* RateGame = "RateGame";
    static constexpr const char* Reward = "Reward";
    static constexpr const char* exit_panel = "exit_panel";
    static constexpr const char* newgame_panel = "newgame_panel";
    /// The error panel of a level that cannot be read, and its text.
    static constexpr const char* LevelError = "LevelError";
    static constexpr const char* Message = "Message";
    /// The title scene's play button.
    static constexpr const char* PlayMain = "PlayMain";
    /// The bar at the top of a scene and its lives box.
    static constexpr const char* TopBar = "TopBar";
    static constexpr const char* TopBarLivesBox = "TopBar/LivesBox";

    /// Buttons pressed by their path below "Canvas".
    static constexpr const char* PreTutorialPlay = "PreTutorial/Play";
    static constexpr const char* MenuPreGameOverGiveUp = "MenuPreGameOver/Image/GiveUp";

    // Parts of the heads-up display, found anywhere below "Canvas".
    static constexpr const char* Moves = "Moves";
    static constexpr const char* MovesCaption = "MovesCaption";
    static constexpr const char* TargetIcon = "TargetIcon";
    static constexpr const char* Target = "Target";
    static constexpr const char* TargetCaption = "TargetCaption";
    static constexpr const char* PauseButton = "PauseButton";
    static constexpr const char* BoostFiveBalls = "BoostFiveBalls";
    static constexpr const char* BoostColorBall = "BoostColorBall";
    static constexpr const char* BoostFireBall = "BoostFireBall";
    static constexpr const char* Combo = "Combo";
    static constexpr const char* Arrows = "Arrows";
    static constexpr const char* Perfect = "Perfect";
    /// "StarsObject1".."StarsObject3".
    static constexpr const char* StarsObject = "StarsObject";

    // Parts of panels.
    static constexpr const char* Image = "Image";
    static constexpr const char* ImageBoard = "Image/Board";
    static constexpr const char* ImageNext = "Image/Next";
    static constexpr const char* ImageNextLevel = "Image/NextLevel";
    static constexpr const char* ImageScores = "Image/Scores";
    static constexpr const char* ImageVideo = "Image/Video";
    /// "Image/Star1".."Image/Star3".
    static constexpr const char* ImageStar = "Image/Star";
    /// "Star1".."Star3".
    static constexpr const char* Star = "Star";
    static constexpr const char* SlotScore = "Slot/Score";
    /// The level's goal picture and the special ball's introduction over it.
    static constexpr const char* ModeImage = "ModeImage";
    static constexpr const char* SpecialIntro = "SpecialIntro";
    static constexpr const char* Picture = "Picture";
    static constexpr const char* Text = "Text";
    static constexpr const char* Title = "Title";
    static constexpr const char* Detail = "Detail";
    static constexpr const char* Label = "Label";
    static constexpr const char* Icon = "Icon";
    static constexpr const char* Badge = "Badge";
    static constexpr const char* Count = "Count";
    static constexpr const char* Price = "Price";
};

}  // namespace bs
