// The game's mix: what a second of sound costs the SDL audio thread, or a run writing its
// sound to a file, with the music and a full set of one-shots overlapping (the worst case:
// every voice busy, some at other pitches).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/Mixer.h"

namespace bs {

namespace {

AudioClip tone(const char* name, int frames, float hz) {
    AudioClip c;
    c.name = name;
    c.lasting = true;
    for (int i = 0; i < frames; ++i)
        c.samples.push_back(static_cast<int16_t>(12000.0f * std::sin(6.2831853f * hz * float(i) / 44100.0f)));
    return c;
}

void BM_MixOneSecondAllVoicesBusy(benchmark::State& state) {
    static const AudioClip music = tone("music", 44100 * 4, 220.0f), shot = tone("shot", 44100 * 2, 660.0f);
    Mixer m;
    m.playMusic(music, 1.0f);
    std::vector<int16_t> out(1024);
    for (auto _ : state) {
        for (int v = 0; v < Mixer::kVoices; ++v) m.play(shot, 0.8f, v % 2 ? 1.0f : 1.26f);
        for (int block = 0; block < 44100 / 1024; ++block) m.render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneSecondAllVoicesBusy)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bs
