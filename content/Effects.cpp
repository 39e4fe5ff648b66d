/*
 * Behaviours that act once, in start, on their own object.
 */
#include "content/Effects.h"

#include "field/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace bs {

void BurstOnStart::start() {
    // Without a particle system nothing happens.
    if (auto* ps = gameObject().getComponent<ParticleSystem>()) ps->emit(count);
}

// Later mode changes are not followed.
void RoundOnly::start() { gameObject().setActive(LevelData::mode == ModeGame::Rounded); }

void VerticalOnly::start() { gameObject().setActive(LevelData::mode == ModeGame::Vertical); }

}  // namespace bs
