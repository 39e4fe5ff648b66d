#include "flow/Counter.h"

#include <algorithm>

#include "field/LevelData.h"
#include "flow/GamePlay.h"
#include "flow/InitScript.h"
#include "flow/SoundBase.h"
#include "platform/tween/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIText.h"
#include "shot/mainscript.h"

namespace bs {

namespace {
// The real rule of each mode, in a child's words: which balls count and how many win.
constexpr const char* kClearTop = "Pop or drop the top-row balls\nmarked with stars:\n6 of them win!";
constexpr const char* kRescue = "Free the flower\nin the middle!";
constexpr const char* kAnimals = "Free every animal\nby cutting it loose";

int boostStock(BoostType t) {
    InitScript* is = InitScript::Instance.get();
    return is ? is->boostCount(t) : 0;
}
}  // namespace

void Counter::start() { label = gameObject().getRef<UIText>(); }

void Counter::remapRefs(RefRemapper& r) { r(label); }

std::string Counter::GetPlus(int boostCount) { return boostCount <= 0 ? "+" : std::to_string(boostCount); }

std::string Counter::GetTarget() {
    Scene* s = Scene::currentOrNull();
    if (s && s->name() == "map") {
        InitScript* is = InitScript::Instance.get();
        Target t = is ? is->currentTarget : Target::Top;
        if (t == Target::Top) return kClearTop;
        if (t == Target::Cherry) return kRescue;
        if (static_cast<int>(t) == static_cast<int>(ModeGame::Animals)) return kAnimals;
        return "";
    }
    if (LevelData::mode == ModeGame::Vertical) return kClearTop;
    if (LevelData::mode == ModeGame::Rounded) return kRescue;
    if (LevelData::mode == ModeGame::Animals) return kAnimals;
    return "";
}

std::string Counter::targetText(ModeGame mode, int counter, int total) {
    switch (mode) {
        case ModeGame::Vertical: return std::to_string(std::clamp(counter, 0, 6)) + "/6";
        case ModeGame::Rounded: return std::to_string(std::clamp(counter, 0, 1)) + "/1";
        default: return std::to_string(counter) + "/" + std::to_string(total);
    }
}

void Counter::updateMoves(UIText& t) {
    const int moves = static_cast<int>(LevelData::LimitAmount());
    t.text = std::to_string(moves);
    if (moves > 5 || GamePlay::GameStatus() != GameState::Playing) return;
    // Once red the label stays red, also after a continue adds moves.
    t.color = Color::red();
    Animator* anim = getComponent<Animator>();
    if (anim && anim->isPlaying()) return;
    if (anim) anim->playDefault();
    // The alert comes with each start of the warning animation; without one it sounds once.
    const bool animStarted = anim && anim->isPlaying();
    if (animStarted || !m_alerted)
        if (SoundBase* sb = SoundBase::Instance.get()) SoundBase::play(sb->alert);
    m_alerted = true;
}

void Counter::update() {
    UIText* t = label.get();
    if (!t) return;
    const std::string& n = gameObject().name();
    if (n == "Moves") {
        updateMoves(*t);
    } else if (n == "Scores" || n == "Score") {
        t->text = std::to_string(mainscript::Score());
    } else if (n == "Level") {
        t->text = std::to_string(PlayerPrefs::getInt("OpenLevel", 0));
    } else if (n == "Target") {
        mainscript* ms = mainscript::Instance.get();
        const int freed = ms ? ms->TargetCounter1() : 0;
        t->text = targetText(LevelData::mode, freed, ms ? ms->TotalTargets : 0);
        // Each target freed makes the counter jump.
        if (freed > m_targets && m_targets >= 0)
            if (auto* an = getComponent<Animator>(); an && an->hasClip("freed")) an->play("freed");
        m_targets = freed;
    } else if (n == "Lifes") {
        InitScript* is = InitScript::Instance.get();
        t->text = std::to_string(is ? is->GetLife() : InitScript::Lifes);
    } else if (n == "Gems") {
        t->text = std::to_string(InitScript::Gems);
    } else if (n == "5BallsBoost") {
        t->text = GetPlus(boostStock(BoostType::FiveBallsBoost));
    } else if (n == "ColorBallBoost") {
        t->text = GetPlus(boostStock(BoostType::ColorBallBoost));
    } else if (n == "FireBallBoost") {
        t->text = GetPlus(boostStock(BoostType::FireBallBoost));
    } else if (n == "TargetDescription") {
        t->text = GetTarget();
    }
}

}  // namespace bs
