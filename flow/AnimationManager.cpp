#include "flow/AnimationManager.h"

#include <charconv>
#include <string>

#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/ObjectNames.h"
#include "flow/BoostShop.h"
#include "flow/FlowHooks.h"
#include "flow/GamePlay.h"
#include "flow/InitScript.h"
#include "flow/Level.h"
#include "flow/SoundBase.h"
#include "platform/app/Application.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/map/LevelMap.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/text/Tr.h"
#include "platform/ui/UIText.h"
#include "shot/mainscript.h"

namespace bs {

namespace {

/// A panel under "Canvas", shown or hidden.
GameObject* canvasChild(const char* name) {
    GameObject* canvas = Scene::current().findRequired(ObjectNames::Canvas);
    Transform* t = canvas ? canvas->transform().findRequired(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void showPanel(const char* name, bool on = true) {
    if (GameObject* p = canvasChild(name))
        p->setActive(on);
}

// The clip comes as a pointer to member, as in play(&SoundBase::click), so the test for a missing
// sound bank sits here once and callers need not hold the bank.
void play(const AudioClip* SoundBase::*clip) {
    if (SoundBase* sb = SoundBase::Instance.get())
        SoundBase::play(sb->*clip);
}

// Index 0 is used for opening a panel and 1 for closing it. An index past the list stays silent
// instead of reading beyond its end.
void playSwish(size_t i) {
    if (SoundBase* sb = SoundBase::Instance.get(); sb && i < sb->swish.size())
        SoundBase::play(sb->swish[i]);
}

void showLoading() {
    if (GameObject* l = Scene::current().findRequired(ObjectNames::Loading))
        l->transform().setLocalScale({1, 1, 1});
}

void loadScene(const char* name) { Engine::get().loadScene(name); }

/// The decimal number in a text, after the characters "x " are taken out ("x 120" is 120);
/// nullopt when no number is left.
std::optional<int> numberIn(std::string text) {
    // Both characters go wherever they stand, so "x 1 200" gives 1200 as well.
    std::erase(text, 'x');
    std::erase(text, ' ');
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Both tests are needed. from_chars reports an empty text or an overflow through ec, but it
    // stops without an error at the first foreign character: "12a" yields 12 with `end` short of
    // the text's end, and is refused here.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

// Reads the amount off the label itself, so the price charged or the pack asked for is the one on
// show. A missing object, child or label and an unreadable text give nullopt alike, so callers
// must test before use.
std::optional<int> childNumber(GameObject* o, const char* child) {
    Transform* t = o ? o->transform().find(child) : nullptr;
    UIText* label = t ? t->gameObject().getComponent<UIText>() : nullptr;
    if (!label)
        return std::nullopt;
    return numberIn(label->text);
}

InitScript* profile() { return InitScript::Instance.get(); }

/// Flip an on/off switch: the mark `off` shows while it is off. Returns the new volume.
float toggle(GameObject* off, const char* key) {
    // The mark's visibility before the press is the current state: hidden means on. That press
    // shows the mark, stores 0 and returns 0; the next one hides it, stores 1 and returns 1.
    // AudioSettingsUI sets the mark from the same stored keys, which keeps the two in step.
    const bool turningOff = !off || !off->activeSelf();
    if (off)
        off->setActive(turningOff);
    const int v = turningOff ? 0 : 1;
    PlayerPrefs::setInt(key, v);
    PlayerPrefs::save();
    return static_cast<float>(v);
}

}  // namespace

bool AnimationManager::isPanel(const char* name) const { return gameObject().name() == name; }

void AnimationManager::onEnable() {
    if (PlayOnEnable)
        playSwish(0);
    if (isPanel(ObjectNames::MenuPlay)) {
        if (Transform* img = transform().findRequired(ObjectNames::Image)) {
            const int stars = PlayerPrefs::getInt(Level::starsKey(PlayerPrefs::getInt(StoreKeys::OpenLevel, 0)), 0);
            for (int i = 1; i <= 3; ++i)
                if (Transform* star = img->findRequired(ObjectNames::Star + std::to_string(i)))
                    star->gameObject().setActive(i <= stars);
        }
    }
    if (isPanel(ObjectNames::MenuComplete)) {
        // The best score shows once the score tally has ended (MenuCompleteScoring), so that it
        // never reads as the score while that still counts up.
        if (Transform* board = transform().findRequired(ObjectNames::ImageBoard))
            board->gameObject().setActive(false);
        // After the last level there is no next one: its button hides, the map's takes the middle.
        if (Transform* next = transform().find(ObjectNames::ImageNextLevel)) {
            const bool more = hasLevel(levelPlayed() + 1);
            next->gameObject().setActive(more);
            if (Transform* map = transform().find(ObjectNames::ImageNext); map && !more)
                map->setLocalPosition({0, map->localPosition().y, 0});
        }
    }
    // The rewarded-video button shows only while a video has loaded.
    if (Transform* video = transform().find(ObjectNames::ImageVideo))
        video->gameObject().setActive(FlowHooks::rewardedVideoReady());
    // The pause panel stops the game's clock for as long as it is open.
    if (isPanel(ObjectNames::MenuPause))
        Engine::get().setPaused(true);
}

void AnimationManager::onDisable() {
    if (isPanel(ObjectNames::MenuPause))
        Engine::get().setPaused(false);
}

void AnimationManager::OnFinished() {
    if (isPanel(ObjectNames::MenuComplete)) {
        MenuComplete();
        MenuCompleteScoring();
    } else if (isPanel(ObjectNames::MenuPlay)) {
        InitScript* is = profile();
        const int level = PlayerPrefs::getInt(StoreKeys::OpenLevel, 0);
        if (is && level >= 0 && static_cast<size_t>(level) < is->targets.size())
            is->currentTarget = is->targets[static_cast<size_t>(level)];
    } else if (isPanel(ObjectNames::MenuPreGameOver)) {
        if (Transform* video = transform().find(ObjectNames::ImageVideo))
            video->gameObject().setActive(FlowHooks::rewardedVideoReady());
    }
}

Routine AnimationManager::MenuComplete() {
    mainscript* ms = mainscript::Instance.get();
    const int earned = ms ? ms->stars : 0;
    for (int i = 1; i <= earned && i <= 3; ++i) {
        if (Transform* star = transform().findRequired(ObjectNames::ImageStar + std::to_string(i)))
            star->gameObject().setActive(true);
        co_await wait(0.5);
        play(&SoundBase::hit);
    }
}

Routine AnimationManager::MenuCompleteScoring() {
    Transform* t = transform().findRequired(ObjectNames::ImageScores);
    UIText* label = t ? t->gameObject().getComponent<UIText>() : nullptr;
    if (!label)
        co_return;
    Ref<UIText> ref = t->gameObject().getRef<UIText>();
    const int score = mainscript::Score();
    for (int v = 0; v <= score; v += 500) {
        if (UIText* l = ref.get())
            l->text = Language::number(v);
        co_await wait(0.00001);
    }
    if (UIText* l = ref.get())
        l->text = Language::number(score);
    // The stored best, read as the board shows (the win sequence stored it before the panel).
    if (Transform* board = transform().findRequired(ObjectNames::ImageBoard))
        board->gameObject().setActive(true);
}

Routine AnimationManager::Close() { co_await wait(0.5); }

void AnimationManager::CloseMenu() {
    play(&SoundBase::click);
    if (isPanel(ObjectNames::MenuPreGameOver))
        ShowGameOver();
    if (isPanel(ObjectNames::MenuComplete) || isPanel(ObjectNames::MenuGameOver)) {
        showLoading();
        loadScene("map");
    }
    if (Scene::current().name() == "game" && GamePlay::GameStatus() == GameState::Pause)
        GamePlay::GameStatus(GameState::WaitAfterClose);
    playSwish(1);
    gameObject().setActive(false);
}

void AnimationManager::ShowGameOver() {
    play(&SoundBase::gameOver);
    showPanel(ObjectNames::MenuGameOver);
    gameObject().setActive(false);
}

void AnimationManager::GoOnFailed() {
    // With 0 moves left the limit becomes 12. The moves are added before the state changes, so
    // play does not resume on an empty limit.
    LevelData::setLimitAmount(LevelData::LimitAmount() + kGoOnMoves);
    GamePlay::GameStatus(GameState::WaitAfterClose);
    gameObject().setActive(false);
}

int AnimationManager::goOnPrice() {
    return FlowHooks::goOnPrice().value_or(kDefaultGoOnPrice);
}

void AnimationManager::GoOnForGems() {
    // Having exactly the price is enough: 5 gems pay a price of 5. The gems are spent before the
    // moves are granted, and without a profile neither happens.
    const int price = goOnPrice();
    // Short of gems the gem shop opens, with its own click: one press, one click.
    if (InitScript::Gems < price) {
        BuyGems();
        return;
    }
    play(&SoundBase::click);
    if (InitScript* is = profile()) {
        is->SpendGems(price);
        GoOnFailed();
    }
}

void AnimationManager::Play() {
    play(&SoundBase::click);
    if (isPanel(ObjectNames::MenuPreGameOver)) {
        GamePlay::GameStatus(GameState::WaitAfterClose);
        gameObject().setActive(false);
    } else if (isPanel(ObjectNames::MenuGameOver) || isPanel(ObjectNames::PlayMain)) {
        showLoading();
        loadScene("map");
    } else if (isPanel(ObjectNames::MenuPlay)) {
        showLoading();
        loadScene("game");
    }
}

// Goes straight to Playing, without the WaitAfterClose step used when a panel closes.
void AnimationManager::PlayTutorial() { GamePlay::GameStatus(GameState::Playing); }

void AnimationManager::Next() {
    showLoading();
    // CloseMenu plays the press's click.
    CloseMenu();
}

void AnimationManager::NextLevel() {
    play(&SoundBase::click);
    const int level = levelPlayed();
    if (!hasLevel(level + 1)) {
        // The last level has no next one: the map.
        showLoading();
        loadScene("map");
        return;
    }
    playLevel(level + 1);
}

void AnimationManager::Retry() {
    play(&SoundBase::click);
    playLevel(levelPlayed());
}

// The levels the map shows: every file from the first on, without gaps.
bool AnimationManager::hasLevel(int level) { return level >= 1 && level <= LevelMap::levelFilesPresent(); }

int AnimationManager::levelPlayed() {
    mainscript* ms = mainscript::Instance.get();
    return ms ? ms->currentLevel : PlayerPrefs::getInt(StoreKeys::OpenLevel, 1);
}

void AnimationManager::playLevel(int level) {
    PlayerPrefs::setInt(StoreKeys::OpenLevel, level);
    PlayerPrefs::save();
    InitScript::openLevel = level;
    if (InitScript* is = profile())
        is->currentTarget = InitScript::GetTargetFromFile(level);
    showLoading();
    loadScene("game");
}

void AnimationManager::BuyGems() {
    play(&SoundBase::click);
    showPanel(ObjectNames::GemsShop);
}

void AnimationManager::Buy(GameObject* pack) {
    // The coins now, the click with CloseMenu.
    play(&SoundBase::coins);
    if (pack) {
        const std::string& n = pack->name();
        if (n == "Pack1" || n == "Pack2" || n == "Pack3" || n == "Pack4") {
            // The store completes the purchase and grants the pack (InitScript::PurchaseSucceded).
            if (auto gems = childNumber(pack, ObjectNames::Count)) {
                InitScript::waitedPurchaseGems = *gems;
                if (InitScript* is = profile())
                    is->BuyGemPack(*gems);
            } else
                Log::warning("GemsShop: the pack " + n + " shows no number of gems");
        }
    }
    CloseMenu();
}

void AnimationManager::BuyLifeShop() {
    play(&SoundBase::click);
    if (InitScript::Lifes < InitScript::CapOfLife)
        showPanel(ObjectNames::LiveShop);
}

void AnimationManager::BuyLife(GameObject* button) {
    const auto price = childNumber(button, ObjectNames::Price);
    if (!price || InitScript::Gems < *price) {
        play(&SoundBase::click);
        if (!price)
            Log::warning("LiveShop: the button shows no price");
        else
            showPanel(ObjectNames::GemsShop);
        return;
    }
    if (InitScript* is = profile()) {
        is->SpendGems(*price);
        is->RestoreLifes();
    }
    CloseMenu();
}

void AnimationManager::ShowAds() {
    // The panel stays open under the video: the reward closes it, an early close keeps it.
    if (!FlowHooks::hasAdverts())
        return;
    play(&SoundBase::click);
    FlowHooks::showRewardedVideo(gameObject().name());
}

void AnimationManager::PauseGame() {
    // The second after a panel closed is play already for the player: the button works then too.
    const GameState st = GamePlay::GameStatus();
    if (st != GameState::Playing && st != GameState::WaitAfterClose)
        return;
    GameObject* pause = canvasChild(ObjectNames::MenuPause);
    if (!pause)
        return;
    play(&SoundBase::click);
    GamePlay::GameStatus(GameState::Pause);
    pause->setActive(true);
}

void AnimationManager::ShowSettings(GameObject* menuSettings) {
    play(&SoundBase::click);
    if (menuSettings)
        menuSettings->setActive(!menuSettings->activeSelf());
}

void AnimationManager::applySoundVolume(float v) {
    // The field controller's own source follows the bank (see mainscript::update).
    if (SoundBase* sb = SoundBase::Instance.get())
        if (AudioSource* src = sb->source())
            src->volume = v;
}

void AnimationManager::SoundOff(GameObject* Off) {
    const float v = toggle(Off, StoreKeys::Sound);
    applySoundVolume(v);
    InitScript::sound = v > 0;
    // The click of a switch turned on is heard; turned off it is already silent.
    play(&SoundBase::click);
}

void AnimationManager::MusicOff(GameObject* Off) {
    const float v = toggle(Off, StoreKeys::Music);
    if (GameObject* m = Scene::current().find(ObjectNames::Music))
        if (auto* src = m->getComponent<AudioSource>())
            src->volume = v;
    InitScript::music = v > 0;
    play(&SoundBase::click);
}

void AnimationManager::Info() {
    const std::string& scene = Scene::current().name();
    play(&SoundBase::click);
    showPanel(scene == "map" || scene == "menu" ? ObjectNames::Tutorial : ObjectNames::PreTutorial);
}

void AnimationManager::Quit() {
    const std::string& scene = Scene::current().name();
    if (scene == "game") {
        showLoading();
        loadScene("map");
    } else if (scene == "map") {
        showLoading();
        loadScene("menu");
    } else {
        Application::Quit();
    }
}

void AnimationManager::Rate() {
    play(&SoundBase::click);
    if (std::optional<std::string> url = FlowHooks::rateURL())
        Application::OpenURL(*url);
    PlayerPrefs::setInt(StoreKeys::rate, 1);
}

void AnimationManager::Policy() {
    play(&SoundBase::click);
    if (std::optional<std::string> url = FlowHooks::privacyURL())
        Application::OpenURL(*url);
}

void AnimationManager::FiveBallsBoost() { boost(BoostType::FiveBallsBoost); }
void AnimationManager::ColorBallBoost() { boost(BoostType::ColorBallBoost); }
void AnimationManager::FireBallBoost() { boost(BoostType::FireBallBoost); }

void AnimationManager::boost(BoostType t) {
    // Opening the boost shop sets Pause, so further boost presses are ignored until play resumes.
    if (GamePlay::GameStatus() != GameState::Playing)
        return;
    InitScript* is = profile();
    if (!is)
        return;
    // This test comes before the one for stock, so with an unsuitable catapult an empty stock does
    // not open the shop either. FiveBallsBoost does not use the catapult's ball and skips it.
    if (t != BoostType::FiveBallsBoost) {
        // A boost goes into the catapult's ball: none there, or one already loaded, and the
        // press would waste the stock.
        mainscript* ms = mainscript::Instance.get();
        GameObject* box = ms ? ms->boxCatapult.get() : nullptr;
        Grid* cell = box ? box->getComponent<Grid>() : nullptr;
        GameObject* b = cell ? cell->Busy() : nullptr;
        if (!b || b->tag() == "Ball")
            return;
    }
    // An empty stock opens the shop, which plays the press's click.
    if (is->boostCount(t) < 1) {
        OpenBoostShop(t);
        return;
    }
    play(&SoundBase::click);
    is->SpendBoost(t);
}

void AnimationManager::OpenBoostShop(BoostType boosType) {
    play(&SoundBase::click);
    if (GameObject* panel = canvasChild(ObjectNames::BoostShop))
        if (auto* shop = panel->getComponent<BoostShop>())
            shop->SetBoost(boosType);
}

void AnimationManager::BuyBoost(BoostType boostType, int price) {
    // Both ways out play the press's click: the gem shop's opening or CloseMenu.
    if (InitScript::Gems < price) {
        BuyGems();
        return;
    }
    if (InitScript* is = profile()) {
        // The boost is bought and put to use in the same press, through the same SpendBoost that
        // boost() calls when there is stock. CloseMenu must follow to take the game out of the
        // shop's Pause.
        is->BuyBoost(boostType, 1, price);
        is->SpendBoost(boostType);
    }
    CloseMenu();
}

void AnimationManager::PlaySoundButton() {
    if (SoundBase* sb = SoundBase::Instance.get())
        if (AudioSource* src = sb->source())
            src->playOneShot(sb->click, 1);
}

}  // namespace bs
