#include "platform/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>

#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"

namespace bs {

namespace {
constexpr int kMixChannels = 16;
constexpr int kMusicChannel = 0;  // reserved, so effects never steal it
constexpr int kEffectsGroup = 1;
constexpr int kChunkFrames = 1024;    // about 23 ms at 44100 Hz: low latency, few dropouts
constexpr int kMusicFadeInMs = 60;    // the loop does not start at a zero crossing
constexpr int kMusicFadeOutMs = 150;  // stopping mid-wave would click
constexpr int kMaxRate = 384000;

int mixVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

std::unique_ptr<AudioDevice> runSilent(std::string reason) {
    if (reason.empty())
        reason = "unknown reason";
    Log::warning("audio: no audio device, running silent (" + reason + ")");
    return std::make_unique<NullAudio>();
}
}  // namespace

std::unique_ptr<AudioDevice> SdlAudio::open() {
    // The subsystem is reference counted, so this pairs with the quit in the destructor and
    // leaves the rest of SDL alone.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return runSilent(SDL_GetError());
    // No format changes allowed: SDL converts for the hardware behind the mixer, which keeps
    // the music loop seamless even on a 48 kHz device. Every clip is mono and nothing is
    // panned, so the mix is mono too: half the memory and work, and the clips' own samples
    // can be played as they are (SDL spreads the mix over the speakers).
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, kChunkFrames, nullptr, 0) != 0) {
        std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return runSilent(reason);
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        std::string reason = "mixer reports no output format: " + std::string(Mix_GetError());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return runSilent(reason);
    }
    return std::unique_ptr<AudioDevice>(new SdlAudio(frequency, format, channels));
}

SdlAudio::SdlAudio(int frequency_, uint16_t format_, int channels_)
    : frequency(frequency_), format(format_), channels(channels_) {
    Mix_AllocateChannels(kMixChannels);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(kMusicChannel + 1, kMixChannels - 1, kEffectsGroup);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::info("audio: " + std::string(driver ? driver : "?") + ", " + std::to_string(frequency) + " Hz, " +
              std::to_string(channels) + " channels");
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, converted] : cache)
        if (converted.chunk)
            Mix_FreeChunk(converted.chunk);
    cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

Mix_Chunk* SdlAudio::chunkFor(const AudioClip& clip) {
    clip.ready();  // a clip made on first use is made now, when it can be heard
    // A lasting clip in the mixer's own format is played from its samples, without a copy.
    const bool asItIs = clip.lasting && format == AUDIO_S16SYS && channels == 1 && frequency == clip.sampleRate &&
                        !clip.samples.empty() && clip.samples.size() <= static_cast<size_t>(INT_MAX / 2);
    auto it = cache.find(clip.name);
    if (it != cache.end()) {
        const Converted& c = it->second;
        if (c.sourceSamples == clip.samples.size() && c.sourceRate == clip.sampleRate &&
            c.source == (asItIs ? clip.samples.data() : nullptr))
            return c.chunk;
        // Same name, other sound: drop the old chunk (this also stops it where it plays).
        if (c.chunk)
            Mix_FreeChunk(c.chunk);
        cache.erase(it);
    }
    Converted c;
    c.sourceSamples = clip.samples.size();
    c.sourceRate = clip.sampleRate;
    if (asItIs) {
        c.source = clip.samples.data();
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                    static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
    } else {
        c.bytes = convert(clip, frequency, format, channels);
        if (!c.bytes.empty())
            c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    }
    if (!c.chunk) {
        // Warn once per clip: a broken clip asked for every frame must not flood the log.
        if (!refused.insert(clip.name).second)
            return nullptr;
        std::string why = clip.samples.empty() ? "it has no samples"
                          : clip.sampleRate <= 0 || clip.sampleRate > kMaxRate
                              ? "its sample rate " + std::to_string(clip.sampleRate) + " is out of range"
                              : "it cannot be converted: " + std::string(SDL_GetError());
        Log::warning("audio: clip '" + clip.name + "' not played, " + why);
        return nullptr;
    }
    Mix_Chunk* chunk = c.chunk;
    cache.emplace(clip.name, std::move(c));
    return chunk;
}

void SdlAudio::playOneShot(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk)
        return;
    float v = clampVolume(volume);
    if (v <= 0.0f)
        return;
    // Pick the channel first so its volume is set before the mixer thread reads it.
    int channel = Mix_GroupAvailable(kEffectsGroup);
    if (channel < 0)
        channel = Mix_GroupOldest(kEffectsGroup);
    if (channel < 0)
        return;
    Mix_Volume(channel, mixVolume(v));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudio::playMusic(const AudioClip& clip, float volume) {
    musicVolume = clampVolume(volume);
    bool same =
        clip.name == musicName && Mix_Playing(kMusicChannel) && Mix_FadingChannel(kMusicChannel) != MIX_FADING_OUT;
    Mix_Volume(kMusicChannel, mixVolume(musicVolume));
    if (same)
        return;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) {
        stopMusic();
        return;
    }
    musicName = clip.name;
    Mix_FadeInChannel(kMusicChannel, chunk, -1, kMusicFadeInMs);
}

void SdlAudio::setMusicVolume(float volume) {
    musicVolume = clampVolume(volume);
    Mix_Volume(kMusicChannel, mixVolume(musicVolume));
}

void SdlAudio::stopMusic() {
    musicName.clear();
    if (Mix_Playing(kMusicChannel))
        Mix_FadeOutChannel(kMusicChannel, kMusicFadeOutMs);
}

bool SdlAudio::silent() const { return false; }

}  // namespace bs
