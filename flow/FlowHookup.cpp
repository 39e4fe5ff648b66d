#include "flow/FlowHookup.h"

#include <algorithm>

#include "field/PlayState.h"
#include "field/SoundSink.h"
#include "flow/GamePlay.h"
#include "flow/InitScript.h"
#include "flow/LevelCounter.h"
#include "flow/ProgressBarScript.h"
#include "flow/SoundBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "shot/ShotHooks.h"

namespace bs {

namespace {
const AudioClip* clipFor(const SoundBase& bank, SoundSink::Cue cue) {
    using Cue = SoundSink::Cue;
    switch (cue) {
        case Cue::kreakWheel:
            return bank.kreakWheel;
        case Cue::cloud:
            return bank.cloud;
        case Cue::swish:
            return bank.swish.empty() ? nullptr : bank.swish[0];
        case Cue::fire:
            return bank.fire;
        case Cue::black_hole:
            return bank.black_hole;
        case Cue::spark:
            return bank.spark;
        case Cue::hit:
            return bank.hit;
        case Cue::Boom:
            return bank.Boom;
        case Cue::scoringStar:
            return bank.scoringStar;
    }
    return nullptr;
}
}  // namespace

void FlowHookup::install() {
    // The field and the shot read and set the state, and the shot asks whether the win has shown.
    PlayState::get = [] { return GamePlay::GameStatus(); };
    PlayState::set = [](GameState v) { GamePlay::GameStatus(v); };
    ShotHooks::winShown = [] {
        GamePlay* gp = GamePlay::Instance.get();
        return gp && gp->winShown;
    };

    // The field and the shot ask for their sounds through the sink; the bank answers.
    SoundSink::play = [](SoundSink::Cue cue) {
        if (const SoundBase* bank = SoundBase::Instance.get())
            SoundBase::play(clipFor(*bank, cue));
    };
    SoundSink::playCombo = [](int level, int groupSize) {
        const SoundBase* bank = SoundBase::Instance.get();
        if (!bank)
            return;
        const size_t i = static_cast<size_t>(std::min(std::max(level - 1, 0), 5));
        // Each combo step has its own, higher clip; a bigger group lifts it further.
        const float pitch = SoundBase::groupPitch(groupSize);
        if (i < bank->combo.size())
            SoundBase::play(bank->combo[i], pitch);
        if (level >= 6 && bank->combo.size() >= 6)
            SoundBase::play(bank->combo[5], pitch);
    };
    SoundSink::playFall = [](int count) { SoundBase::playFall(count); };
    SoundSink::volume = [] {
        const SoundBase* bank = SoundBase::Instance.get();
        const AudioSource* src = bank ? bank->source() : nullptr;
        return src ? src->volume : 1.0f;
    };
    SoundSink::setVolume = [](float v) {
        if (const SoundBase* bank = SoundBase::Instance.get())
            if (AudioSource* src = bank->source())
                src->volume = v;
    };

    // The field controller makes sure of a profile, and a shot uses up the boost loaded for it.
    ShotHooks::ensureProfile = [](GameObject& host) {
        if (!InitScript::Instance.get())
            host.addComponent<InitScript>();
    };
    ShotHooks::boostUsed = [] {
        if (InitScript* is = InitScript::Instance.get())
            is->BoostActivated = false;
    };

    // Every level scene is counted when its field controller wakes.
    ShotHooks::countLevel = [] { ++LevelCounter::levelsCounted; };

    // The field controller shows its score here every frame.
    ShotHooks::showProgress = [](float fraction) {
        if (ProgressBarScript* bar = ProgressBarScript::Instance.get())
            bar->UpdateDisplay(fraction);
    };
}

}  // namespace bs
