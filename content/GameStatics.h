#pragma once
/// The one place that puts the game's statics back: every mutable static of field/, shot/,
/// flow/, scenery/ and ads/ is named in `resetForLevel()`, in `resetForRun()` or in the list
/// below of those that neither touches. It lives here, above the game folders, because it names
/// statics of all of them.
///
/// Per level (`resetForLevel()`, called first thing by the game scene's build, before any of its
/// objects exists): the handles of the components of one scene, the field controller's level
/// values (`score`, `stage`, `StopControl`, `ElectricBoost`, `lastBall`, `colorsDict`), the
/// cells' `waitForAnim`, the builder's `buildError` and `topLimit`, the scan stamps and where the
/// last press began.
///
/// Per run (`resetForRun()`, a fresh run as the program starts it; the test fixtures call it):
/// everything per level, and the values the game keeps from one level to the next:
/// - the level description `LevelData` (a keyed line a level lacks keeps the previous level's
///   value, the grid cells a level does not cover keep theirs);
/// - `mainscript::doubleScore` (it changes only at the next combo reset);
/// - `ball::fireworks` (counts the whole run: only the first two fireworks sound);
/// - `LevelCounter::levelsCounted`, `ads_banner::j` (the interstitial credit), `rategame::i`, the
///   advert pacing (`AdPacing`) and the wrapper's SDK objects (`KELDO_GMA_Connector`);
/// - the profile (`InitScript`'s static values) and `creatorBall::columns`, `rows`;
/// - the handles of the objects that outlive their scene (`LevelCounter::THIS`, `AdsEvents::THIS`,
///   `AdmobKELDO::instance`, `AdmobKELDO_Interstitial::instance`);
/// - what the program sets at start (`GamePlay::devKeys`, `LevelWeather::table`,
///   `DrawLine::unwatched`): the program and the content's registration set them again after a
///   reset of the run.
///
/// Neither: `MissionManager::Instance` (kept by the manager's own constructor and destructor),
/// the lists of live target balls and pots (`ball::alive` and its list, `PotListing::l`: kept by
/// their constructors and destructors),
/// and the scratch lists held by some searches between calls (cleared at each use).
namespace bs {

class GameStatics {
public:
    /// Puts every per-level value back to what a fresh run starts a level with.
    static void resetForLevel();
    /// Puts every static back to its value at program start (per-level values included).
    static void resetForRun();
};

}  // namespace bs
