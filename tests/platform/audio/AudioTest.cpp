/*
 * Covers the audio devices below the game's sources: the installed current device, the silent one,
 * the recorder that wraps another, and the SDL one with its sample conversion. exercise() sends
 * the same mix of good and bad calls to the silent device, to a real SDL device and to the
 * fallback, and passing means surviving it. The SDL tests choose a driver through the environment
 * before audio starts, and the fixture puts the environment and the silent device back afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/audio/NullAudio.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SdlAudio.h"

namespace bs {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Makes a mono sine wave. For example, 0.05 seconds at 44100 gives 2205 samples, and an amplitude
// of 0.5 peaks at 16383, the level the resampling test looks for.
AudioClip tone(const std::string& name, float seconds, float hz, float amplitude = 0.5f, int rate = 44100) {
    AudioClip c;
    c.name = name;
    c.sampleRate = rate;
    for (int i = 0; i < static_cast<int>(seconds * static_cast<float>(rate)); ++i)
        c.samples.push_back(static_cast<int16_t>(amplitude * 32767.0f * std::sin(6.2831853f * hz * float(i) / float(rate))));
    return c;
}

// A device that only notes that it is gone, to see install() let go of the old one.
class Watched : public NullAudio {
public:
    // Keeps a reference to the caller's flag, which must outlive the device. silent() is false so
    // that a test can tell this device from the plain silent one.
    explicit Watched(bool& gone_) : gone(gone_) {}
    ~Watched() override { gone = true; }
    bool silent() const override { return false; }

private:
    bool& gone;
};

size_t warningsStartingWith(const std::string& prefix) {
    size_t count = 0;
    for (const std::string& line : Log::lines()) count += line.rfind(prefix, 0) == 0;
    return count;
}

// Leaves the silent device installed and SDL_AUDIODRIVER as it was, whatever a test did.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because setenv may invalidate the pointer getenv returned. An empty
        // optional means the variable was not set, so TearDown removes it instead of setting it to
        // nothing.
        if (const char* v = std::getenv("SDL_AUDIODRIVER")) driver = v;
        Log::clear();
    }
    void TearDown() override {
        AudioDevice::install(nullptr);
        if (driver)
            setenv("SDL_AUDIODRIVER", driver->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    // SDL reads the driver name only when its audio starts, so a test that picks one needs
    // audio to be down at that moment.
    bool pickDriver(const char* name) {
        // False means SDL audio is already running and would ignore the new name, so the caller
        // must skip its test. The variable has been changed even then, and TearDown restores it.
        setenv("SDL_AUDIODRIVER", name, 1);
        return SDL_WasInit(SDL_INIT_AUDIO) == 0;
    }
    // Everything the game might throw at a device, bad values included.
    static void exercise(AudioDevice& device) {
        const AudioClip shot = tone("shot", 0.05f, 880.0f), music = tone("loop", 0.5f, 220.0f, 0.2f);
        const AudioClip empty{"empty", 44100, {}};
        const AudioClip badRate{"badRate", -3, {1, 2, 3, 4}};
        for (float volume : {1.0f, 0.5f, 0.0f, -1.0f, 7.0f, kNaN, kInf}) device.playOneShot(shot, volume);
        for (int i = 0; i < 40; ++i) device.playOneShot(shot, 0.3f);  // more than there are channels
        device.playOneShot(empty, 1.0f);
        device.playOneShot(badRate, 1.0f);
        device.playMusic(music, 0.4f);
        device.playMusic(music, 0.8f);  // same music again: only the volume changes
        device.setMusicVolume(kNaN);
        device.setMusicVolume(2.0f);
        device.stopMusic();
        device.stopMusic();
        device.playMusic(empty, 1.0f);
        device.playMusic(music, 0.5f);
        // Replaces music that is still playing, without a stop in between. The clip is a temporary
        // that dies with this statement, so a device must not go on reading it afterwards.
        device.playMusic(tone("other", 0.3f, 330.0f), 0.5f);
    }

    std::optional<std::string> driver;
};

TEST_F(AudioTest, InstallSwapsTheCurrentDeviceAndDropsTheOldOne) {
    AudioDevice::install(nullptr);
    EXPECT_TRUE(AudioDevice::current().silent());

    bool gone = false;
    auto watched = std::make_unique<Watched>(gone);
    // Used only to compare addresses while the device is installed; the next install() destroys
    // the object it points to.
    AudioDevice* raw = watched.get();
    AudioDevice::install(std::move(watched));
    EXPECT_EQ(&AudioDevice::current(), raw);
    EXPECT_FALSE(AudioDevice::current().silent());

    AudioDevice::install(nullptr);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(AudioDevice::current().silent());
}

TEST_F(AudioTest, RecorderListsOneShotsInOrderTracksMusicAndPassesEverythingOn) {
    // Two recorders, one around the other: whatever outer notes must also turn up in below, which
    // proves that calls are passed on and not just listed.
    auto inner = std::make_unique<RecordingAudio>();
    RecordingAudio* below = inner.get();
    RecordingAudio outer(std::move(inner));
    const AudioClip click = tone("click", 0.05f, 1000.0f), hit = tone("hit", 0.05f, 300.0f);
    const AudioClip music = tone("music", 0.5f, 220.0f);

    outer.playOneShot(click, 1.0f);
    outer.playOneShot(hit, 0.5f);
    outer.playOneShot(click, 0.0f);  // asked for, even if unheard
    const std::vector<std::string> expected = {"click", "hit", "click"};
    EXPECT_EQ(outer.played(), expected);
    EXPECT_EQ(below->played(), expected);

    EXPECT_EQ(outer.music(), "");
    outer.playMusic(music, 3.0f);
    EXPECT_EQ(outer.music(), "music");
    EXPECT_EQ(below->music(), "music");
    EXPECT_EQ(outer.musicVolume(), 1.0f);
    // Volumes are kept within 0 to 1 before they are noted and passed on: -1 becomes 0, infinity
    // becomes 1, and NaN, which has no place in the range, counts as 0.
    for (auto [asked, kept] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {kNaN, 0.0f}, {kInf, 1.0f}}) {
        outer.setMusicVolume(asked);
        EXPECT_EQ(outer.musicVolume(), kept) << asked;
        EXPECT_EQ(below->musicVolume(), kept) << asked;
    }
    outer.stopMusic();
    EXPECT_EQ(outer.music(), "");
    EXPECT_EQ(below->music(), "");

    outer.clear();
    EXPECT_TRUE(outer.played().empty());
    EXPECT_TRUE(outer.silent());
    bool gone = false;
    // The recorder is a temporary, destroyed before the next line runs, and it must take the
    // wrapped device with it; that is why gone is true there.
    EXPECT_FALSE(RecordingAudio(std::make_unique<Watched>(gone)).silent()) << "silent() must come from the wrapped device";
    EXPECT_TRUE(gone);
}

TEST_F(AudioTest, InstalledRecorderHearsWhatTheGameSendsToTheCurrentDevice) {
    RecordingAudio& recorder = RecordingAudio::installNew();
    EXPECT_EQ(&AudioDevice::current(), &recorder);
    AudioDevice::current().playOneShot(tone("pops", 0.05f, 500.0f), 1.0f);
    EXPECT_EQ(recorder.played(), std::vector<std::string>{"pops"});
}

TEST_F(AudioTest, SilentDeviceTakesAnything) {
    NullAudio silent;
    EXPECT_TRUE(silent.silent());
    exercise(silent);
}

TEST_F(AudioTest, ConvertsMonoClipsToTheOutputFormat) {
    const AudioClip source = tone("a", 0.1f, 440.0f);
    const size_t n = source.samples.size();

    auto s16 = SdlAudio::convert(source, 44100, AUDIO_S16SYS, 2);
    // 4410 mono samples become 4410 stereo frames, so 17640 bytes as 16-bit samples and 35280 as
    // floats. The bytes are copied into typed vectors before they are read as samples.
    ASSERT_EQ(s16.size(), n * 2 * sizeof(int16_t));
    std::vector<int16_t> frames(n * 2);
    std::memcpy(frames.data(), s16.data(), s16.size());
    for (size_t i = 0; i < n; i += 97) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[2 * i], frames[2 * i + 1]) << "left and right differ";
        EXPECT_NEAR(frames[2 * i], source.samples[i], 1);
    }

    auto f32 = SdlAudio::convert(source, 44100, AUDIO_F32SYS, 2);
    ASSERT_EQ(f32.size(), n * 2 * sizeof(float));
    std::vector<float> floats(n * 2);
    std::memcpy(floats.data(), f32.data(), f32.size());
    for (size_t i = 0; i < n; i += 97) EXPECT_NEAR(floats[2 * i + 1], source.samples[i] / 32768.0f, 1e-3f) << i;

    // Resampled: the length follows the rate, the level stays.
    for (int rate : {48000, 22050}) {
        SCOPED_TRACE(rate);
        auto bytes = SdlAudio::convert(source, rate, AUDIO_S16SYS, 1);
        // 4410 samples at 44100 should give about 4800 frames at 48000 and 2205 at 22050. The 2
        // percent allowance, 96 and 44 frames, leaves room for what a resampler adds or drops at
        // the ends.
        const double expectedFrames = double(n) * rate / source.sampleRate;
        EXPECT_NEAR(double(bytes.size()) / 2.0, expectedFrames, expectedFrames * 0.02);
        std::vector<int16_t> out(bytes.size() / 2);
        std::memcpy(out.data(), bytes.data(), out.size() * 2);
        int top = 0;
        for (int16_t s : out) top = std::max(top, std::abs(int{s}));
        EXPECT_NEAR(top, 16383, 16383 * 0.05);
    }
    // A six-channel frame of 16-bit samples is 12 bytes, and a partial one at the end would shift
    // the channels of whatever follows it.
    EXPECT_EQ(SdlAudio::convert(source, 44100, AUDIO_S16SYS, 6).size() % (6 * sizeof(int16_t)), 0u)
        << "only whole frames";
}

TEST_F(AudioTest, ConvertRefusesWhatItCannotTurnIntoSound) {
    const AudioClip good = tone("a", 0.05f, 440.0f);
    AudioClip badRate = good, hugeRate = good, crawling = good;
    badRate.sampleRate = 0;
    hugeRate.sampleRate = 2000000000;
    // Two million samples at one per second last two million seconds; at 384000 frames of 8 floats
    // each, that is about 24.6 trillion bytes. The size has to be refused before any memory is
    // asked for.
    crawling.samples.assign(2000000, 100);
    crawling.sampleRate = 1;  // at 384 kHz out this would be terabytes
    struct Case {
        const char* what;
        AudioClip clip;
        int rate;
        uint16_t format;
        int channels;
    };
    const Case cases[] = {{"empty clip", AudioClip{"e", 44100, {}}, 44100, AUDIO_S16SYS, 2},
                          {"zero clip rate", badRate, 44100, AUDIO_S16SYS, 2},
                          {"absurd clip rate", hugeRate, 44100, AUDIO_S16SYS, 2},
                          {"output too long to hold", crawling, 384000, AUDIO_F32SYS, 8},
                          {"zero output rate", good, 0, AUDIO_S16SYS, 2},
                          {"negative output rate", good, -44100, AUDIO_S16SYS, 2},
                          {"no channels", good, 44100, AUDIO_S16SYS, 0},
                          {"unknown format", good, 44100, 0x1234, 2}};
    for (const Case& c : cases) EXPECT_TRUE(SdlAudio::convert(c.clip, c.rate, c.format, c.channels).empty()) << c.what;
}

TEST_F(AudioTest, DummyDriverGivesAnSdlDeviceThatPlaysAndReleasesAudio) {
    if (!pickDriver("dummy")) GTEST_SKIP() << "SDL audio was already started elsewhere in this run";
    std::unique_ptr<AudioDevice> device = SdlAudio::open();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->silent());
    EXPECT_EQ(warningsStartingWith("audio: no audio device"), 0u);

    exercise(*device);
    exercise(*device);  // the broken clips again: no second warning for the same clip
    // The empty clip is sent as a one-shot and as music in both rounds, yet leaves one line:
    // warnings are limited per clip, so a broken sound cannot flood the log.
    EXPECT_EQ(warningsStartingWith("audio: clip 'empty' not played"), 1u);
    EXPECT_EQ(warningsStartingWith("audio: clip 'badRate' not played, its sample rate -3"), 1u);

    device.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closing the device must give SDL audio back";
}

TEST_F(AudioTest, NoUsableDriverFallsBackToSilenceWithOneWarning) {
    if (!pickDriver("bloomshot-no-such-driver")) GTEST_SKIP() << "SDL audio was already started elsewhere in this run";
    std::unique_ptr<AudioDevice> device = SdlAudio::open();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->silent());
    // The prefix stops after the opening bracket, so a line longer than it by more than one
    // character has some reason before the closing bracket.
    const std::string prefix = "audio: no audio device, running silent (";
    ASSERT_EQ(warningsStartingWith(prefix), 1u);
    for (const std::string& line : Log::lines())
        if (line.rfind(prefix, 0) == 0) {
            EXPECT_GT(line.size(), prefix.size() + 1) << "the reason is missing";
            EXPECT_EQ(line.back(), ')');
        }
    // If audio stayed started after the failed open, pickDriver() would return false and later SDL
    // tests in this run would be skipped.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed open must not leave SDL audio started";
    exercise(*device);

    // Installed as the current device it behaves the same.
    AudioDevice::install(std::move(device));
    EXPECT_TRUE(AudioDevice::current().silent());
}

}  // namespace
}  // namespace bs
