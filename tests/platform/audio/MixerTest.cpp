/*
 * Plays synthetic tones through the mixer and judges the rendered samples by their highest value
 * within chosen frame ranges. Successive render calls on one mixer carry on where the last
 * stopped, which the music checks rely on. Expected starts are shifted by Mixer::kLookAhead, both
 * in the buffers and in the wave file that the last test reads back.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/WavFileAudio.h"
#include "platform/core/Time.h"

namespace bs {
namespace {

// At 441 Hz a wave takes 44100 / 441 = 100 frames. Its first sample is 0, so a start has to be
// looked for over a range and not at a single frame.
AudioClip tone(const std::string& name, int frames, float hz, float amplitude) {
    AudioClip c;
    c.name = name;
    for (int i = 0; i < frames; ++i)
        c.samples.push_back(
            static_cast<int16_t>(std::lround(amplitude * 32767.0f * std::sin(6.2831853f * hz * float(i) / 44100.0f))));
    return c;
}

std::vector<int16_t> render(Mixer& m, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames));
    m.render(out.data(), frames);
    return out;
}

// Covers from up to but not including to; SIZE_MAX is cut to the end of the buffer, and an empty
// range gives 0.
int peak(const std::vector<int16_t>& v, size_t from = 0, size_t to = SIZE_MAX) {
    int top = 0;
    for (size_t i = from; i < std::min(to, v.size()); ++i)
        top = std::max(top, std::abs(int{v[i]}));
    return top;
}

TEST(Mixer, AQuietSoundStartsOnItsFrameAndPassesUnchangedInLengthAndPitch) {
    const AudioClip c = tone("a", 4410, 441.0f, 0.3f);
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        Mixer m;
        m.play(c, 1.0f, pitch, 1000);
        const auto out = render(m, 20000);
        // At pitch 2 the 4410 frames last 2205, at 0.5 they last 8820.
        const size_t start = 1000 + Mixer::kLookAhead, length = static_cast<size_t>(4410 / pitch);
        EXPECT_EQ(peak(out, 0, start), 0) << "nothing before its frame";
        // At pitch 0.5 a wave is 200 frames long, so 50 frames just reach its first crest.
        EXPECT_GT(peak(out, start, start + 50), 1000) << "it starts at once";
        EXPECT_NEAR(peak(out, start, start + length), 0.3 * 32767 * Mixer::kEffectsGain, 200)
            << "the limiter leaves it alone";
        EXPECT_EQ(peak(out, start + length + 2), 0) << "and it is over after its length";
        EXPECT_EQ(m.voices(), 0);
    }
}

TEST(Mixer, NoPileOfSoundsReachesFullScale) {
    Mixer m;
    const AudioClip loud = tone("loud", 30000, 220.0f, 1.0f), music = tone("music", 44100, 110.0f, 1.0f);
    m.playMusic(music, 1.0f);
    // Starts are 37 frames apart, the last at 39 * 37 = 1443, and even at the highest pitch, 1.39,
    // the clip lasts about 21580 frames, so the starts pile up long before a sound ends.
    for (int i = 0; i < 40; ++i)
        m.play(loud, 1.0f, 1.0f + 0.01f * float(i), i * 37);
    const auto out = render(m, 44100);
    EXPECT_LE(peak(out), static_cast<int>(Mixer::kCeiling * 32767.0f) + 1);
    EXPECT_GT(peak(out), 20000) << "limited, not silenced";
    EXPECT_LE(m.voices(), Mixer::kVoices) << "the oldest sounds give way";
}

TEST(Mixer, MusicLoopsFadesInFollowsItsVolumeAndFadesOut) {
    Mixer m;
    // One wave of 100 Hz is exactly 441 frames, so the clip repeats without a jump.
    const AudioClip music = tone("music", 441, 100.0f, 0.2f);  // ten loops a tenth of a second
    m.playMusic(music, 1.0f);
    auto out = render(m, 44100);
    EXPECT_LT(peak(out, 0, 200), peak(out, 5000, 6000) / 2) << "no jump in at full level";
    const int full = peak(out, 20000, 44100);
    EXPECT_NEAR(full, 0.2 * 32767 * Mixer::kMusicGain, 300) << "still playing after many loops";
    m.playMusic(music, 0.5f);  // the same music again: only the level changes
    out = render(m, 44100);
    EXPECT_NEAR(peak(out, 10000), full / 2, 300);
    m.stopMusic();
    out = render(m, 44100);
    EXPECT_GT(peak(out, 0, 500), 0) << "fades rather than cuts";
    EXPECT_EQ(peak(out, 10000), 0);
    EXPECT_FALSE(m.musicPlaying());
}

TEST(WavFileAudio, WritesTheMixAtTheGamesPaceIntoAWaveFile) {
    const auto path = std::filesystem::temp_directory_path() / "bloomshot-mixer-test.wav";
    const AudioClip c = tone("a", 441, 441.0f, 0.3f);
    const double savedTime = Time::s_time;
    {
        // The device is confined to this block, so its work is over before the file is read back.
        // The assertion comes before the clock is changed, so leaving early there needs no
        // restoring.
        std::string why;
        auto device = WavFileAudio::open(path.string(), why);
        ASSERT_NE(device, nullptr) << why;
        device->advanceTo(0.5);
        Time::s_time = 0.75;  // a sound started in the frame at 0.75 s begins there
        device->playOneShot(c, 1.0f);
        device->advanceTo(1.0);
        EXPECT_EQ(device->frames(), 44100);
        EXPECT_TRUE(device->error().empty());
    }
    Time::s_time = savedTime;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 44u + 2 * 44100);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    // Samples are little-endian: the low byte goes through uint8_t so that it is not
    // sign-extended, while the high byte carries the sign. Bytes FE FF give 254 | -256 = -2.
    auto sample = [&](size_t i) {
        return static_cast<int16_t>(static_cast<uint8_t>(bytes[44 + 2 * i]) | bytes[45 + 2 * i] << 8);
    };
    // 0.75 s * 44100 = frame 33075.
    const size_t start = 33075 + Mixer::kLookAhead;
    EXPECT_EQ(sample(start - 1), 0);
    int top = 0;
    for (size_t i = start; i < start + 441; ++i)
        top = std::max(top, std::abs(int{sample(i)}));
    EXPECT_GT(top, 5000);
    std::filesystem::remove(path);

    std::string why;
    EXPECT_EQ(WavFileAudio::open("/nonexistent-folder/out.wav", why), nullptr);
    EXPECT_NE(why.find("cannot write audio file /nonexistent-folder/out.wav"), std::string::npos) << why;
}

}  // namespace
}  // namespace bs
