#include "flow/GamePlay.h"

#include <string>

#include "ads/AdsEvents.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "flow/InitScript.h"
#include "flow/Level.h"
#include "flow/SoundBase.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs {

namespace {

/// Seconds the win sequence waits for the last falling balls before it removes them.
constexpr double kLastBallsWait = 6.0;
/// Frames the win sequence waits for a ball in the catapult before it stops throwing.
constexpr int kCatapultWaitFrames = 180;

/// A panel under "Canvas", shown or not; the lookup sees hidden panels too.
GameObject* canvasChild(const char* name) {
    GameObject* canvas = Scene::current().find("Canvas");
    Transform* t = canvas ? canvas->transform().find(name) : nullptr;
    if (!t) Log::warning(std::string("GamePlay: no panel \"") + name + "\" under \"Canvas\"");
    return t ? &t->gameObject() : nullptr;
}

void showPanel(const char* name, bool on) {
    if (GameObject* p = canvasChild(name)) p->setActive(on);
}

}  // namespace

GameState GamePlay::GameStatus() {
    GamePlay* g = Instance.get();
    return g ? g->gameStatus : GameState::Playing;
}

void GamePlay::GameStatus(GameState v) {
    if (GamePlay* g = Instance.get()) {
        g->stateEntered = true;
        g->setState(v);
    }
}

void GamePlay::awake() { Instance = gameObject().getRef<GamePlay>(); }

void GamePlay::start() { Instance = gameObject().getRef<GamePlay>(); }

void GamePlay::setState(GameState v) {
    const GameState c = gameStatus;
    if (v == c) {
        // Each close of a panel gets its own resume, even when one is already waiting.
        if (v == GameState::WaitAfterClose) WaitAfterClose();
        return;
    }
    // The advert schedule hears of every change, before the state is set.
    if (AdsEvents* ads = AdsEvents::THIS.get()) ads->CheckAdsEvents(v);
    Log::debug(std::string("game state ") + toString(c) + " -> " + toString(v));
    switch (v) {
        case GameState::GameOver:
            gameStatus = v;
            LoseAction();
            break;
        case GameState::Win:
            gameStatus = v;
            if (!winStarted) WinAction();
            break;
        case GameState::WaitAfterClose:
            gameStatus = v;
            WaitAfterClose();
            break;
        case GameState::Tutorial:
            gameStatus = c == GameState::Playing ? GameState::Tutorial : GameState::Playing;
            break;
        case GameState::PreTutorial:
            gameStatus = v;
            // During play the explanation would cover the field; it is only for the set-up.
            if (c != GameState::Playing) ShowPreTutorial();
            break;
        default:
            gameStatus = v;
            break;
    }
}

void GamePlay::update() {
    // A press while the level-cleared sequence runs hurries it on to its menu.
    if (winStarted && !winShown && Input::pointerDown()) Engine::get().setFramesPerDraw(kHurry);
    if (!devKeys) return;
    if (Input::keyHeld(Key::W)) GameStatus(GameState::Win);
    if (Input::keyHeld(Key::L)) {
        LevelData::setLimitAmount(0);
        GameStatus(GameState::GameOver);
    }
    if (Input::keyHeld(Key::D))
        if (mainscript* ms = mainscript::Instance.get()) ms->destroyAllballs();
    if (Input::keyHeld(Key::M)) LevelData::setLimitAmount(1);
}

Routine GamePlay::WinAction() {
    winStarted = true;
    Scene& s = Scene::current();
    if (InitScript* is = InitScript::Instance.get()) is->AddLife(1);
    // The win is kept at once: the tally below takes a while, and the game may end during it.
    StoreWin();
    showPanel("LevelCleared", true);
    // Switching the object off also stops the music its source plays.
    if (GameObject* music = s.find("Music")) music->setActive(false);
    if (SoundBase* sb = SoundBase::Instance.get()) SoundBase::play(sb->winSound);
    co_await wait(1);

    if (LevelData::mode == ModeGame::Vertical) {
        co_await wait(1);
        // Uncovers the pots so the falling field has somewhere to land.
        if (GameObject* pots = s.find("CanvasPots"))
            if (Transform* black = pots->transform().find("Black")) black->gameObject().setActive(false);
        co_await wait(0.5);
    }

    // Drop the field. Falling balls leave "-Ball", so every list is taken before any fall starts.
    std::vector<ball*> loose;
    for (GameObject* o : s.findGameObjectsWithTag("Ball"))
        if (ball* b = o->getComponent<ball>()) loose.push_back(b);
    for (ball* b : loose) b->StartFall();
    droppedBalls.clear();
    if (GameObject* holder = s.find("-Ball")) {
        std::vector<ball*> field;
        holder->getComponentsInChildren<ball>(field);
        for (ball* b : field) droppedBalls.emplace_back(std::static_pointer_cast<ball>(b->shared_from_this()));
    }
    for (auto& r : droppedBalls)
        if (ball* b = r.get()) b->StartFall();

    // Every move left becomes one more ball for the pots, one per frame as the catapult refills.
    // A catapult that stays empty for a while (nothing refills it) ends the throwing.
    int emptyFrames = 0;
    while (LevelData::LimitAmount() > 0 && emptyFrames < kCatapultWaitFrames) {
        mainscript* ms = mainscript::Instance.get();
        GameObject* box = ms ? ms->boxCatapult.get() : nullptr;
        Grid* cell = box ? box->getComponent<Grid>() : nullptr;
        if (!cell) {
            Log::warning("GamePlay: no catapult to throw out the moves left");
            break;
        }
        ++emptyFrames;
        if (GameObject* b = cell->Busy()) {
            emptyFrames = 0;
            LevelData::setLimitAmount(LevelData::LimitAmount() - 1);
            cell->Busy(nullptr);
            if (GameObject* holder = ms->Balls.get()) b->transform().setParent(&holder->transform(), true);
            b->setTag("Ball");
            if (ball* bl = b->getComponent<ball>()) bl->PushBallAFterWin();
        }
        co_await endOfFrame();
    }

    for (auto& r : droppedBalls)
        if (ball* b = r.get()) b->StartFall();
    co_await wait(2);
    // The last balls get a while to fall into the pots; one that cannot leave (it rests on a
    // creature or the scenery) is removed, so the level always reaches its result.
    const double fallEnd = Time::timeD() + kLastBallsWait;
    while (!Scene::current().findGameObjectsWithTag("Ball").empty() && Time::timeD() < fallEnd) co_await wait(0.1);
    for (GameObject* o : Scene::current().findGameObjectsWithTag("Ball")) Scene::current().destroy(o);

    if (SoundBase* sb = SoundBase::Instance.get()) SoundBase::play(sb->aplauds);
    // Again with the score the moves left added.
    StoreWin();

    showPanel("LevelCleared", false);
    showPanel("MenuComplete", true);
    winShown = true;
    Engine::get().setFramesPerDraw(1);
}

void GamePlay::StoreWin() {
    mainscript* ms = mainscript::Instance.get();
    const int level = ms ? ms->currentLevel : PlayerPrefs::getInt("OpenLevel", 1);
    // A won level earns at least one star whatever its score, so a win always opens the next level.
    if (ms && ms->stars < 1) ms->stars = 1;
    const int stars = ms ? ms->stars : 1;
    // Only a better result is kept.
    if (PlayerPrefs::getInt(Level::starsKey(level), 0) < stars) PlayerPrefs::setInt(Level::starsKey(level), stars);
    if (PlayerPrefs::getInt(Level::scoreKey(level), 0) < mainscript::Score())
        PlayerPrefs::setInt(Level::scoreKey(level), mainscript::Score());
    if (PlayerPrefs::dirty()) PlayerPrefs::save();
}

Routine GamePlay::LoseAction() {
    if (SoundBase* sb = SoundBase::Instance.get()) SoundBase::play(sb->OutOfMoves);
    showPanel("OutOfMoves", true);
    co_await wait(1.5);
    showPanel("OutOfMoves", false);
    // A boost of five moves bought meanwhile keeps the level going. Out of moves the player is
    // first offered a continue; only giving up there shows "MenuGameOver".
    if (LevelData::LimitAmount() <= 0) showPanel("MenuPreGameOver", true);
    co_await wait(0.1);
}

Routine GamePlay::WaitAfterClose() {
    co_await wait(1);
    GameStatus(GameState::Playing);
}

void GamePlay::ShowPreTutorial() { showPanel("PreTutorial", true); }

}  // namespace bs
