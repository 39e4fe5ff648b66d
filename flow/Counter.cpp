#include "flow/Counter.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "field/LevelData.h"
#include "field/ObjectNames.h"
#include "flow/GamePlay.h"
#include "flow/InitScript.h"
#include "flow/SoundBase.h"
#include "platform/tween/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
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

std::string Counter::specialsNote() {
    mainscript* ms = mainscript::Instance.get();
    GameObject* holder = ms ? ms->Balls.get() : nullptr;
    if (!holder) return "";
    // In the order a player meets them in the campaign.
    static const std::pair<const char*, const char*> kNames[] = {
        {"empty", "sleepy balls"}, {"light", "light balls"},     {"cloud", "clouds"},
        {"black_hole", "black holes"}, {"rainbow", "rainbow balls"},
    };
    bool present[std::size(kNames)] = {};
    for (Transform* c : holder->transform().children())
        for (size_t k = 0; k < std::size(kNames); ++k)
            if (c->gameObject().tag() == kNames[k].first) present[k] = true;
    std::vector<std::string> names;
    for (size_t k = 0; k < std::size(kNames); ++k)
        if (present[k]) names.emplace_back(kNames[k].second);
    if (names.empty()) return "";
    std::string list = names.front();
    for (size_t k = 1; k < names.size(); ++k)
        list += (k + 1 == names.size() ? " and " : ", ") + names[k];
    // A long list goes on a line of its own.
    constexpr size_t kOneLine = 16;
    return std::string("Look out for") + (list.size() > kOneLine ? "\n" : " ") + list + "!";
}

std::string Counter::targetText(ModeGame mode, int counter, int total) {
    switch (mode) {
        case ModeGame::Vertical: return std::to_string(std::clamp(counter, 0, 6)) + "/6";
        case ModeGame::Rounded: return std::to_string(std::clamp(counter, 0, 1)) + "/1";
        default: return std::to_string(counter) + "/" + std::to_string(total);
    }
}

void Counter::updateMoves(UIText& t) {
    // Level files hold at most 999 moves, but boosts and continues add to them: clamped so
    // that no value can overflow the int.
    const int moves = static_cast<int>(std::clamp(LevelData::LimitAmount(), 0.0f, 1e6f));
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
        // The level being played: with no level chosen yet (a scene opened on its own) the
        // builder plays level 1, and the label says so rather than "0".
        const mainscript* ms = mainscript::Instance.get();
        t->text = std::to_string(ms && ms->currentLevel > 0 ? ms->currentLevel
                                                            : PlayerPrefs::getInt(StoreKeys::OpenLevel, 0));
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
        // A card that explains a new special ball already names it.
        Transform* card = transform().parent();
        Transform* intro = card ? card->find(ObjectNames::SpecialIntro) : nullptr;
        const bool explained = intro && intro->gameObject().activeSelf();
        const bool onMap = Scene::currentOrNull() && Scene::current().name() == "map";
        const std::string note = onMap || explained ? "" : specialsNote();
        t->text = note.empty() ? GetTarget() : GetTarget() + "\n" + note;
    }
}

}  // namespace bs
