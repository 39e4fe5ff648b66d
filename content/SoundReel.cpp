/*
 * Queues the sound effects as takes, each a clip name with a pitch, and plays them on a fixed
 * timetable before starting the music. build sets up the camera, the sound bank and the queue;
 * update then moves m_next through it.
 */
#include "content/SoundReel.h"

#include "content/Sounds.h"
#include "flow/SoundBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace bs {

void SoundReel::build(Scene& s) {
    GameObject* cam = s.create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 7.1f;
    GameObject* bank = s.create("SoundBase");
    bank->addComponent<AudioSource>();
    bank->addComponent<SoundBase>();
    auto* reel = s.create("SoundReel")->addComponent<SoundReel>();
    // The pops first: the combo steps in order, then one step for groups of 3, 6 and 10.
    for (int combo = 1; combo <= 6; ++combo)
        reel->m_takes.push_back({"combo" + std::to_string(combo), 1.0f});
    for (int group : {3, 6, 10})
        reel->m_takes.push_back({"combo1", SoundBase::groupPitch(group)});
    // The combo clips are queued above, so names starting with "combo" are skipped. That leaves 30
    // of the 36 effects, 39 takes in all.
    for (const AudioClip& clip : Sounds::all())
        if (clip.name.rfind("combo", 0) != 0)
            reel->m_takes.push_back({clip.name, 1.0f});
}

void SoundReel::update() {
    if (m_next > m_takes.size())
        return;
    // Take n is due at n + 1 seconds on the clock, so late frames do not add up: the last of 39
    // plays at 39 s and the music starts at 40 s.
    if (Time::timeD() < kGap * static_cast<double>(m_next + 1))
        return;
    if (m_next == m_takes.size()) {
        // The effects are done: the music plays on by itself.
        GameObject* music = Scene::current().create("Music");
        auto* src = music->addComponent<AudioSource>();
        src->loop = true;
        src->clip = &Sounds::music();
        src->play();
        // Moves past the size, which makes the first test return from now on and keeps the music
        // from being started twice.
        ++m_next;
        return;
    }
    const Take& t = m_takes[m_next++];
    SoundBase::play(Sounds::find(t.clip), t.pitch);
}

}  // namespace bs
