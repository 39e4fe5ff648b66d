#include "content/GameStatics.h"

#include "ads/AdPacing.h"
#include "ads/AdmobKELDO.h"
#include "ads/AdmobKELDO_Interstitial.h"
#include "ads/AdsEvents.h"
#include "ads/KELDO_GMA_Connector.h"
#include "ads/LevelEditorBase.h"
#include "ads/ads_banner.h"
#include "ads/rategame.h"
#include "field/FieldScan.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/LockLevelRounded.h"
#include "field/creatorBall.h"
#include "flow/GamePlay.h"
#include "flow/InitScript.h"
#include "flow/LevelCounter.h"
#include "flow/ProgressBarScript.h"
#include "flow/SoundBase.h"
#include "scenery/LevelWeather.h"
#include "shot/DrawLine.h"
#include "shot/PressStart.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs {

void GameStatics::resetForLevel() {
    // The components of one scene; the new scene's own register themselves as they start.
    creatorBall::Instance = {};
    LockLevelRounded::Instance = {};
    mainscript::Instance = {};
    GamePlay::Instance = {};
    InitScript::Instance = {};
    SoundBase::Instance = {};
    ProgressBarScript::Instance = {};
    LevelEditorBase::THIS = {};

    // field/
    Grid::waitForAnim = false;
    creatorBall::buildError.clear();
    creatorBall::topLimit = 5.5f;  // the display of the scene sets its own at its start
    FieldScan::resetPasses();      // FieldScan::s_passes

    // shot/
    mainscript::score = 0;
    mainscript::stage = 1;
    mainscript::StopControl = false;
    mainscript::ElectricBoost = false;  // the liana is off at the start of every level
    mainscript::lastBall = {};
    mainscript::colorsDict.clear();
    PressStart::reset();  // PressStart::s_onField
}

void GameStatics::resetForRun() {
    resetForLevel();

    // field/: the level description, and the size of the field.
    // LevelData::map, LevelData::requestMissions, LevelData::mode, LevelData::limitAmount,
    // LevelData::startReadData, LevelData::colorsDict, LevelData::key, LevelData::colors,
    // LevelData::star1, LevelData::star2, LevelData::star3
    LevelData::reset();
    creatorBall::columns = 11;
    creatorBall::rows = 70;

    // shot/
    mainscript::doubleScore = 1;
    ball::fireworks = 0;
    DrawLine::unwatched = false;

    // flow/: the profile, the count of levels played, the options of the program.
    InitScript::openLevel = 0;
    InitScript::sound = false;
    InitScript::music = false;
    InitScript::waitedPurchaseGems = 0;
    InitScript::FirstTime = false;
    InitScript::Lifes = 99999;
    InitScript::CapOfLife = 99999;
    InitScript::Gems = 0;
    InitScript::RestLifeTimer = 0;
    InitScript::DateOfExit.clear();
    InitScript::DateOfRestLife = 0;
    InitScript::timeForReps.clear();
    InitScript::boostPurchased = false;
    LevelCounter::THIS = {};
    LevelCounter::levelsCounted = 0;
    GamePlay::devKeys = false;

    // scenery/
    LevelWeather::table = nullptr;

    // ads/: the objects that outlive a scene, the credit, the prompt count, the pacing.
    AdsEvents::THIS = {};
    AdmobKELDO::instance = {};
    AdmobKELDO_Interstitial::instance = {};
    ads_banner::j = 0;
    rategame::i = 0;
    AdPacing::reset();  // its moments and last interstitial, and AdPacing::exempt
    // KELDO_GMA_Connector::bannerView, KELDO_GMA_Connector::interstitialShowOnLoad,
    // KELDO_GMA_Connector::interstitial, KELDO_GMA_Connector::i_request
    KELDO_GMA_Connector::reset();
}

}  // namespace bs
