#include "flow/GamePlay.h"

#include <algorithm>
#include <string>

#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/ObjectNames.h"
#include "flow/FlowHooks.h"
#include "flow/InitScript.h"
#include "flow/Level.h"
#include "flow/SoundBase.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "shot/ball.h"
#include "shot/mainscript.h"

namespace bs {

namespace {

// The win sequence's time line, in seconds from "Level cleared!". The panel comes at
// kPanelAt at the latest, whatever the moves left.
/// The pots are uncovered (hanging levels).
constexpr double kPotsAt = 0.6;
/// The field drops and the moves left start to fly.
constexpr double kDropAt = 1.0;
/// The longest gap between two balls thrown for the moves left, and the span all of them
/// fit in when many are left.
constexpr double kThrowGap = 0.25;
constexpr double kThrowSpan = 2.0;
/// The least time the last thrown ball gets to fall.
constexpr double kThrowTail = 1.0;
/// The last balls still falling are removed and the panel shows.
constexpr double kPanelAt = 5.5;

/// A panel under "Canvas", shown or not; the lookup sees hidden panels too.
GameObject* canvasChild(const char* name) {
    GameObject* canvas = Scene::current().findRequired(ObjectNames::Canvas);
    Transform* t = canvas ? canvas->transform().findRequired(name) : nullptr;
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
    FlowHooks::stateChanging(v);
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
    // A press while the level-cleared sequence runs skips to its menu: the rest of the
    // sequence runs in a few drawn frames, so the result is the one it would have had.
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
    const double begin = Time::timeD();
    if (InitScript* is = InitScript::Instance.get()) is->AddLife(1);
    // The win is kept at once: the tally below takes a while, and the game may end during it.
    StoreWin();
    showPanel(ObjectNames::LevelCleared, true);
    // Switching the object off also stops the music its source plays.
    if (GameObject* music = s.findRequired(ObjectNames::Music)) music->setActive(false);
    if (SoundBase* sb = SoundBase::Instance.get()) SoundBase::play(sb->winSound);

    if (LevelData::mode == ModeGame::Vertical) {
        co_await wait(kPotsAt);
        // Uncovers the pots so the falling field has somewhere to land.
        if (GameObject* pots = s.findRequired(ObjectNames::CanvasPots))
            if (Transform* black = pots->transform().findRequired(ObjectNames::Black))
                black->gameObject().setActive(false);
    }
    co_await wait(kDropAt - (Time::timeD() - begin));

    // Drop the field. Falling balls leave "-Ball", so every list is taken before any fall starts.
    std::vector<ball*> loose;
    for (GameObject* o : s.findGameObjectsWithTag("Ball"))
        if (ball* b = o->getComponent<ball>()) loose.push_back(b);
    for (ball* b : loose) b->StartFall();
    droppedBalls.clear();
    if (GameObject* holder = s.findRequired(ObjectNames::BallHolder)) {
        std::vector<ball*> field;
        holder->getComponentsInChildren<ball>(field);
        for (ball* b : field) droppedBalls.emplace_back(std::static_pointer_cast<ball>(b->shared_from_this()));
    }
    for (auto& r : droppedBalls)
        if (ball* b = r.get()) b->StartFall();

    // Every move left becomes one more ball for the pots: the catapult's own ball first, then
    // new ones at its place. Many moves left fire faster, so that the throwing always fits in
    // kThrowSpan.
    const int moves = LevelData::LimitAmount();
    const double gap = moves > 0 ? std::min(kThrowGap, kThrowSpan / moves) : 0.0;
    const double throwStart = Time::timeD();
    for (int thrown = 0; LevelData::LimitAmount() > 0; ++thrown) {
        // A gap shorter than a frame lets several balls leave in one frame.
        while (Time::timeD() < throwStart + gap * thrown - 1e-9) co_await endOfFrame();
        mainscript* ms = mainscript::Instance.get();
        GameObject* box = ms ? ms->boxCatapult.get() : nullptr;
        Grid* cell = box ? box->getComponent<Grid>() : nullptr;
        GameObject* b = cell ? cell->Busy() : nullptr;
        if (b) cell->Busy(nullptr);
        else if (box) b = ms->createFirstBall(box->transform().position());
        if (!b) {
            Log::warning("GamePlay: no catapult to throw out the moves left");
            break;
        }
        LevelData::setLimitAmount(LevelData::LimitAmount() - 1);
        if (GameObject* holder = ms->Balls.get()) b->transform().setParent(&holder->transform(), true);
        b->setTag("Ball");
        if (ball* bl = b->getComponent<ball>()) bl->PushBallAFterWin();
    }

    for (auto& r : droppedBalls)
        if (ball* b = r.get()) b->StartFall();
    // The last balls get until kPanelAt to fall into the pots; one that cannot leave (it rests
    // on a creature or the scenery) is removed, so the level always reaches its result in time.
    co_await wait(kThrowTail);
    while (!Scene::current().findGameObjectsWithTag("Ball").empty() && Time::timeD() - begin < kPanelAt)
        co_await wait(0.1);
    for (GameObject* o : Scene::current().findGameObjectsWithTag("Ball")) Scene::current().destroy(o);

    if (SoundBase* sb = SoundBase::Instance.get()) SoundBase::play(sb->aplauds);
    // Again with the score the moves left added.
    StoreWin();

    showPanel(ObjectNames::LevelCleared, false);
    showPanel(ObjectNames::MenuComplete, true);
    winShown = true;
    Engine::get().setFramesPerDraw(1);
}

void GamePlay::StoreWin() {
    mainscript* ms = mainscript::Instance.get();
    const int level = ms ? ms->currentLevel : PlayerPrefs::getInt(StoreKeys::OpenLevel, 1);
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
    showPanel(ObjectNames::OutOfMoves, true);
    co_await wait(1.5);
    showPanel(ObjectNames::OutOfMoves, false);
    // A boost of five moves bought meanwhile keeps the level going. Out of moves the player is
    // first offered a continue; only giving up there shows "MenuGameOver".
    if (LevelData::LimitAmount() <= 0) showPanel(ObjectNames::MenuPreGameOver, true);
    co_await wait(0.1);
}

Routine GamePlay::WaitAfterClose() {
    co_await wait(1);
    GameStatus(GameState::Playing);
}

void GamePlay::ShowPreTutorial() { showPanel(ObjectNames::PreTutorial, true); }

}  // namespace bs
