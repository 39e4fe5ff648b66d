#include "platform/audio/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"

namespace bs {

namespace {
constexpr int kChunkFrames = 1024;  // about 23 ms at 44100 Hz: low latency, few dropouts
// The dummy driver plays to nobody: larger chunks wake its thread four times less often.
constexpr int kDummyChunkFrames = 4096;
constexpr int kMaxRate = 384000;

std::unique_ptr<AudioDevice> runSilent(std::string reason) {
    if (reason.empty())
        reason = "unknown reason";
    Log::warning("audio: no audio device, running silent (" + reason + ")");
    return std::make_unique<NullAudio>();
}

// Holds SDL's audio thread off the mixer while the game changes it.
struct Locked {
    explicit Locked(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
    ~Locked() { SDL_UnlockAudioDevice(device); }
    SDL_AudioDeviceID device;
};
}  // namespace

std::unique_ptr<AudioDevice> SdlAudio::open() {
    // The subsystem is reference counted, so this pairs with the quit in the destructor and
    // leaves the rest of SDL alone.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return runSilent(SDL_GetError());
    // No format changes allowed: SDL converts the game's mono 44100 Hz mix for the hardware
    // (spread over the speakers, resampled for a 48 kHz device).
    SDL_AudioSpec want{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    const char* chosen = SDL_GetCurrentAudioDriver();
    want.samples = chosen && std::string(chosen) == "dummy" ? kDummyChunkFrames : kChunkFrames;
    want.callback = &SdlAudio::pull;
    auto audio = std::unique_ptr<SdlAudio>(new SdlAudio(0));
    want.userdata = audio.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        std::string reason = SDL_GetError();
        audio.reset();  // never opened: nothing to close
        return runSilent(reason);
    }
    audio->device = device;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::info("audio: " + std::string(driver ? driver : "?") + ", " + std::to_string(have.freq) + " Hz, " +
              std::to_string(have.channels) + " channels");
    SDL_PauseAudioDevice(device, 0);
    return audio;
}

SdlAudio::SdlAudio(uint32_t device_) : device(device_) {}

SdlAudio::~SdlAudio() {
    if (device != 0)
        SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::pull(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlAudio*>(self)->mixer.render(reinterpret_cast<int16_t*>(stream),
                                               bytes / static_cast<int>(sizeof(int16_t)));
}

std::vector<uint8_t> SdlAudio::convert(const AudioClip& clip, int frequency, uint16_t format, int channels) {
    if (clip.samples.empty() || clip.sampleRate <= 0 || clip.sampleRate > kMaxRate || frequency <= 0 ||
        frequency > kMaxRate || channels <= 0 || channels > 8)
        return {};
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<size_t>(channels);
    const long long frames =
        (static_cast<long long>(clip.samples.size()) * frequency + clip.sampleRate - 1) / clip.sampleRate;
    // Every byte count has to fit the int that SDL takes; a clip at a tiny rate played out
    // at a high one would otherwise ask for gigabytes.
    if (frameBytes == 0 || clip.samples.size() > static_cast<size_t>(INT_MAX / 4) ||
        frames > INT_MAX / 2 / static_cast<long long>(frameBytes))
        return {};
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, clip.sampleRate, static_cast<SDL_AudioFormat>(format),
                                                 static_cast<Uint8>(channels), frequency);
    if (!stream)
        return {};
    // The resampler holds back a window of frames that flushing does not give out, so push
    // a tenth of a second of silence behind the clip and cut the result to its true length.
    const std::vector<int16_t> padding(static_cast<size_t>(clip.sampleRate / 10 + 64), 0);
    std::vector<uint8_t> out;
    int inBytes = static_cast<int>(clip.samples.size() * sizeof(int16_t));
    int padBytes = static_cast<int>(padding.size() * sizeof(int16_t));
    if (SDL_AudioStreamPut(stream, clip.samples.data(), inBytes) == 0 &&
        SDL_AudioStreamPut(stream, padding.data(), padBytes) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        int available = SDL_AudioStreamAvailable(stream);
        if (available > 0) {
            out.resize(static_cast<size_t>(available));
            int got = SDL_AudioStreamGet(stream, out.data(), available);
            out.resize(got > 0 ? static_cast<size_t>(got) : 0);
        }
    }
    SDL_FreeAudioStream(stream);
    out.resize(std::min(out.size() / frameBytes, static_cast<size_t>(frames)) * frameBytes);
    return out;
}

void SdlAudio::playOneShot(const AudioClip& clip, float volume, float pitch) {
    clip.ready();  // made outside the lock: SDL's thread never waits on a clip being made
    Locked lock(device);
    mixer.play(clip, volume, pitch);
}

void SdlAudio::playMusic(const AudioClip& clip, float volume) {
    clip.ready();
    Locked lock(device);
    mixer.playMusic(clip, volume);
}

void SdlAudio::setMusicVolume(float volume) {
    Locked lock(device);
    mixer.setMusicVolume(volume);
}

void SdlAudio::stopMusic() {
    Locked lock(device);
    mixer.stopMusic();
}

bool SdlAudio::silent() const { return false; }

}  // namespace bs
