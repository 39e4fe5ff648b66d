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
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/text/Tr.h"
#include "platform/tween/Animator.h"
#include "platform/ui/UIText.h"
#include "shot/mainscript.h"

namespace bs {

namespace {
// The real rule of each mode, in a child's words: which balls count and how many win.
// TRANSLATORS: the goal of a level, on the goal card and the level's card on the map, in a
// box of about 30 characters by 4 lines.
std::string clearTop() { return tr("Pop or drop the top-row balls\nmarked with stars:\n6 of them win!"); }
// TRANSLATORS: the goal of a round level, as above.
std::string rescue() { return tr("Free the flower\nin the middle!"); }
// TRANSLATORS: the goal of an animal level, as above.
std::string animals() { return tr("Free every animal\nby cutting it loose"); }

int boostStock(BoostType t) {
    InitScript* is = InitScript::Instance.get();
    return is ? is->boostCount(t) : 0;
}
}  // namespace

void Counter::start() { label = gameObject().getRef<UIText>(); }

void Counter::remapRefs(RefRemapper& r) { r(label); }

// An empty stock shows "+" in place of 0; a stock of 3 shows "3".
std::string Counter::GetPlus(int boostCount) { return boostCount <= 0 ? "+" : std::to_string(boostCount); }

std::string Counter::GetTarget() {
    Scene* s = Scene::currentOrNull();
    if (s && s->name() == "map") {
        InitScript* is = InitScript::Instance.get();
        Target t = is ? is->currentTarget : Target::Top;
        if (t == Target::Top)
            return clearTop();
        if (t == Target::Cherry)
            return rescue();
        if (static_cast<int>(t) == static_cast<int>(ModeGame::Animals))
            return animals();
        return "";
    }
    if (LevelData::mode == ModeGame::Vertical)
        return clearTop();
    if (LevelData::mode == ModeGame::Rounded)
        return rescue();
    if (LevelData::mode == ModeGame::Animals)
        return animals();
    return "";
}

std::string Counter::specialsNote() {
    mainscript* ms = mainscript::Instance.get();
    GameObject* holder = ms ? ms->Balls.get() : nullptr;
    if (!holder) return "";
    std::vector<std::string> tags;
    for (Transform* c : holder->transform().children())
        tags.push_back(c->gameObject().tag());
    return specialsNote(tags);
}

std::string Counter::specialsNote(const std::vector<std::string>& tags) {
    // In the order a player meets them in the campaign.
    // TRANSLATORS: the special balls a level holds, joined into "Look out for ...!".
    const std::pair<const char*, std::string> kNames[] = {
        {"empty", tr("sleepy balls")},     {"light", tr("light balls")},     {"cloud", tr("clouds")},
        {"black_hole", tr("black holes")}, {"rainbow", tr("rainbow balls")},
    };
    bool present[std::size(kNames)] = {};
    for (const std::string& tag : tags)
        for (size_t k = 0; k < std::size(kNames); ++k)
            if (tag == kNames[k].first)
                present[k] = true;
    std::vector<std::string> names;
    for (size_t k = 0; k < std::size(kNames); ++k)
        if (present[k]) names.emplace_back(kNames[k].second);
    if (names.empty()) return "";
    std::string list = names.front();
    for (size_t k = 1; k < names.size(); ++k)
        // TRANSLATORS: between the last two of the special balls in "Look out for ...!".
        list += (k + 1 == names.size() ? tr(" and ") : tr(", ")) + names[k];
    // A long list goes on a line of its own (counted in letters, not bytes).
    constexpr size_t kOneLine = 16;
    size_t letters = 0;
    for (unsigned char c : list)
        letters += (c & 0xC0) != 0x80;
    // TRANSLATORS: %s is the list of special balls; a long list starts a new line where the
    // space after the first words is.
    std::string note = tr("Look out for %s!");
    if (letters > kOneLine)
        if (const size_t at = note.find(" %s"); at != std::string::npos)
            note[at] = '\n';
    return fill(note, list);
}

std::string Counter::targetText(ModeGame mode, int counter, int total) {
    switch (mode) {
        // Popping more than needed does not overshoot: a counter of 8 shows "6/6".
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
        t->text = Language::number(mainscript::Score());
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
        t->text = Language::number(is ? is->GetLife() : InitScript::Lifes);
    } else if (n == "Gems") {
        t->text = Language::number(InitScript::Gems);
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
