#pragma once
/// The test scene "sounds": every effect of the game played through the sound bank, one a
/// second from 1 s on: the pops of combo steps 1 to 6, the first step for groups of 3, 6 and 10,
/// then the other effects in their fixed order; then the music alone. With --audio-out it
/// gives each sound by itself for listening and spectrograms; the dump's "sounds" says which
/// plays when.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace bs {

class SoundReel : public Behaviour<SoundReel> {
public:
    static constexpr double kGap = 1.0;

    static void build(Scene& s);
    void update() override;

private:
    struct Take {
        std::string clip;
        float pitch = 1.0f;
    };
    std::vector<Take> m_takes;
    size_t m_next = 0;
};

}  // namespace bs
