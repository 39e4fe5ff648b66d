/*
 * Mixes one-shot voices and one looping music track into mono 16-bit samples. play() and
 * playMusic() get their samples through soundFor(), which keeps a shared Sound per clip name;
 * render() then advances the voices, moves the music gain towards its target and passes the sum
 * through limit(). The music calls mostly set a target and a ramp, and the audible change happens
 * in render(), frame by frame. The limiter's delay makes the output lag the mix by kLookAhead
 * frames.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace bs {

namespace {
constexpr int kMaxRate = 384000;
constexpr float kThreshold = 0.8f;        // the limiter holds the mix below this
constexpr float kMusicFadeIn = 0.06f;     // seconds; the loop does not start at a zero crossing
constexpr float kMusicFadeOut = 0.15f;    // stopping mid-wave would click
constexpr float kMusicLevelMove = 0.03f;  // a volume change glides instead of stepping
constexpr float kToFloat = 1.0f / 32768.0f;

float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

Mixer::Mixer() : m_delay(kLookAhead, 0.0f) {}
Mixer::~Mixer() = default;

std::shared_ptr<const Mixer::Sound> Mixer::soundFor(const AudioClip& clip) {
    clip.ready();  // a clip made on first use is made now, when it can be heard
    const bool rateOk = clip.sampleRate > 0 && clip.sampleRate <= kMaxRate;
    if (clip.samples.empty() || !rateOk) {
        // insert() reports whether the name is new, so a refused clip is logged once per name and
        // not at each play.
        if (m_refused.insert(clip.name).second)
            Log::warning("audio: clip '" + clip.name + "' not played, " +
                         (clip.samples.empty()
                              ? std::string("it has no samples")
                              : "its sample rate " + std::to_string(clip.sampleRate) + " is out of range"));
        return nullptr;
    }
    auto it = m_sounds.find(clip.name);
    if (it != m_sounds.end()) {
        const Sound& s = *it->second;
        // A lasting clip is played from its own samples; another is compared by what it holds.
        if (s.size == clip.samples.size() && s.rate == clip.sampleRate &&
            (clip.lasting ? s.data == clip.samples.data() : s.own == clip.samples))
            return it->second;
    }
    auto s = std::make_shared<Sound>();
    s->rate = clip.sampleRate;
    s->size = clip.samples.size();
    if (clip.lasting) {
        s->data = clip.samples.data();
    } else {
        s->own = clip.samples;
        s->data = s->own.data();
    }
    m_sounds[clip.name] = s;  // voices still playing the old sound keep their own hold on it
    return s;
}

void Mixer::play(const AudioClip& clip, float volume, float pitch, int64_t delayFrames) {
    const float v = clampVolume(volume);
    if (v <= 0.0f)
        return;
    auto sound = soundFor(clip);
    if (!sound)
        return;
    if (!std::isfinite(pitch) || pitch <= 0.0f)
        pitch = 1.0f;
    // Voices are appended and the sweep in render() keeps their order, so the front one was
    // started first.
    if (static_cast<int>(m_voices.size()) >= kVoices)
        m_voices.erase(m_voices.begin());  // the oldest
    Voice voice;
    voice.sound = std::move(sound);
    // Source samples passed per output frame: a clip at half of kRate played at pitch 2 gets a
    // step of 1.
    voice.step = static_cast<double>(voice.sound->rate) / kRate * std::clamp(pitch, 0.25f, 4.0f);
    voice.gain = v;
    voice.wait = std::max<int64_t>(0, delayFrames);
    m_voices.push_back(std::move(voice));
}

void Mixer::playMusic(const AudioClip& clip, float volume) {
    m_musicTarget = clampVolume(volume);
    m_musicRamp = 1.0f / (kMusicLevelMove * kRate);
    // Asking again for the music that plays changes its volume and leaves its position alone.
    // Music that is fading out does not match, so it starts over from the beginning.
    if (m_music && !m_musicStopping && clip.name == m_musicName)
        return;
    auto sound = soundFor(clip);
    if (!sound) {
        stopMusic();
        return;
    }
    m_music = std::move(sound);
    m_musicName = clip.name;
    m_musicPos = 0.0;
    m_musicGain = 0.0f;
    // The ramp is scaled to the target, so a rise to 0.2 takes the same 0.06 s as a rise to 1. The
    // floor keeps the ramp above zero when music starts muted.
    m_musicRamp = std::max(m_musicTarget, 1e-3f) / (kMusicFadeIn * kRate);
    m_musicStopping = false;
}

void Mixer::setMusicVolume(float volume) {
    // A new target here would pull the gain back up and undo the fade-out.
    if (m_musicStopping)
        return;
    m_musicTarget = clampVolume(volume);
    m_musicRamp = 1.0f / (kMusicLevelMove * kRate);
}

void Mixer::stopMusic() {
    if (!m_music || m_musicStopping)
        return;
    m_musicStopping = true;
    m_musicName.clear();
    m_musicTarget = 0.0f;
    m_musicRamp = std::max(m_musicGain, 1e-3f) / (kMusicFadeOut * kRate);
}

// Blends the two samples around `pos`, which must be below the size: 100 and 200 at a fraction of
// 0.25 give 125, before scaling. After the last sample a loop blends into its first, and a
// one-shot into silence.
float Mixer::sampleAt(const Sound& s, double pos, bool loop) {
    const size_t i = static_cast<size_t>(pos);
    const float f = static_cast<float>(pos - static_cast<double>(i));
    const float a = s.data[i] * kToFloat;
    if (f == 0.0f)
        return a;
    const size_t j = i + 1 < s.size ? i + 1 : (loop ? 0 : i);
    const float b = j == i ? 0.0f : s.data[j] * kToFloat;
    return a + (b - a) * f;
}

// Look-ahead peak limiter: the peak of the coming frames sets the gain, which is down by the
// time that peak leaves the delay; it recovers over about 80 ms. Anything left above the
// threshold is bent smoothly under the ceiling.
float Mixer::limit(float x) {
    // Closes all but e^-5, about 0.7%, of the gap to a steady target within kLookAhead frames.
    static const float attack = 1.0f - std::exp(-5.0f / kLookAhead);
    static const float release = std::exp(-1.0f / (0.08f * kRate));
    const float a = std::fabs(x);
    if (a >= m_peak) {
        m_peak = a;
        // Holds the peak for as long as its sample sits in the delay line, so the gain does not
        // recover before that sample comes out.
        m_hold = kLookAhead;
    } else if (m_hold > 0) {
        --m_hold;
    } else {
        m_peak = a + (m_peak - a) * release;
    }
    const float target = m_peak > kThreshold ? kThreshold / m_peak : 1.0f;
    // Falls by a glide but rises straight to the target, which is smooth already because m_peak
    // decays slowly. A peak of 1.6 gives a target of 0.5.
    m_gain = target < m_gain ? m_gain + (target - m_gain) * attack : target;
    // Read before it is overwritten: this slot holds the input from kLookAhead calls ago.
    const float delayed = m_delay[static_cast<size_t>(m_delayAt)];
    m_delay[static_cast<size_t>(m_delayAt)] = x;
    m_delayAt = (m_delayAt + 1) % kLookAhead;
    float y = delayed * m_gain;
    const float ay = std::fabs(y);
    if (ay > kThreshold) {
        const float room = kCeiling - kThreshold;
        // tanh has slope 1 at zero, so the curve leaves the threshold without a kink; an excess
        // equal to `room` uses about 76% of it.
        y = std::copysign(kThreshold + room * std::tanh((ay - kThreshold) / room), y);
    }
    return y;
}

void Mixer::render(int16_t* out, int frames) {
    for (int n = 0; n < frames; ++n) {
        float fx = 0.0f;
        for (Voice& v : m_voices) {
            // The wait is counted in output frames, so a delayed voice can start in the middle of
            // a buffer.
            if (v.wait > 0) {
                --v.wait;
                continue;
            }
            if (v.pos < static_cast<double>(v.sound->size))
                fx += v.gain * sampleAt(*v.sound, v.pos, false);
            v.pos += v.step;
        }
        float music = 0.0f;
        if (m_music) {
            if (m_musicGain != m_musicTarget)
                m_musicGain = m_musicGain < m_musicTarget ? std::min(m_musicTarget, m_musicGain + m_musicRamp)
                                                          : std::max(m_musicTarget, m_musicGain - m_musicRamp);
            music = m_musicGain * sampleAt(*m_music, m_musicPos, true);
            m_musicPos += static_cast<double>(m_music->rate) / kRate;
            const double size = static_cast<double>(m_music->size);
            // One step can pass the end of a very short loop more than once, so whole lengths are
            // removed: position 250.5 in 100 samples becomes 50.5.
            if (m_musicPos >= size)
                m_musicPos -= size * std::floor(m_musicPos / size);
            // The music is let go here and not in stopMusic(), so that its fade-out can be heard.
            if (m_musicStopping && m_musicGain <= 0.0f) {
                m_music.reset();
                m_musicStopping = false;
            }
        }
        const float y = limit(kEffectsGain * fx + kMusicGain * music);
        out[n] = static_cast<int16_t>(std::lround(y * 32767.0f));
        // Finished voices are swept every 64 frames and at the buffer's end; until then the
        // position test above keeps them from reading past their samples.
        if ((n & 63) == 63 || n + 1 == frames)
            std::erase_if(m_voices,
                          [](const Voice& v) { return v.wait <= 0 && v.pos >= static_cast<double>(v.sound->size); });
    }
}

}  // namespace bs
