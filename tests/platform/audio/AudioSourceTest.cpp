/*
 * Checks what an AudioSource sends to the audio device, using a recorder in place of real sound.
 * One-shots appear in played() at once, while a looping source becomes the single music track,
 * whose volume follows the source from frame to frame. The last test covers clips whose samples
 * are made on demand.
 */
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudio.h"

namespace bs::test {

namespace {

AudioClip clip(const std::string& name) {
    AudioClip c;
    c.name = name;
    c.samples.assign(441, 0);
    return c;
}

class AudioSourceTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        rec = &RecordingAudio::installNew();
    }
    void TearDown() override {
        // The world goes first, while the recorder is still installed, because removing a source
        // that plays music reaches for the device to stop it.
        TestWorld::TearDown();
        AudioDevice::install(nullptr);
    }
    RecordingAudio* rec = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, OneShotsReachTheDeviceUnlessSilenced) {
    const AudioClip pop = clip("pop");
    struct Case { const char* what; float volume; bool mute; const AudioClip* clip; float scale; bool heard; };
    // A sound is sent only if it could be heard: "quiet" still counts at 0.2 and a scale of 0.5,
    // while a zero in either factor, a mute, a missing clip or a NaN volume sends nothing.
    const Case cases[] = {
        {"plain", 1, false, &pop, 1, true},
        {"quiet", 0.2f, false, &pop, 0.5f, true},
        {"muted", 1, true, &pop, 1, false},
        {"volume 0", 0, false, &pop, 1, false},
        {"scaled to 0", 1, false, &pop, 0, false},
        {"no clip", 1, false, nullptr, 1, false},
        {"odd volume", std::numeric_limits<float>::quiet_NaN(), false, &pop, 1, false},
    };
    auto* src = spawn<AudioSource>("Sounds");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec->clear();
        src->volume = c.volume;
        src->mute = c.mute;
        src->playOneShot(c.clip, c.scale);
        EXPECT_EQ(rec->played(), c.heard ? std::vector<std::string>{"pop"} : std::vector<std::string>{});
    }

    // play() without loop is a one-shot of the source's own clip.
    rec->clear();
    src->volume = 1;
    src->mute = false;
    src->clip = &pop;
    src->play();
    EXPECT_EQ(rec->played(), std::vector<std::string>{"pop"});
    EXPECT_EQ(rec->music(), "");
}

TEST_F(AudioSourceTest, ALoopingSourceIsTheMusicUntilItStopsOrGoes) {
    const AudioClip theme = clip("theme");
    auto* src = spawn<AudioSource>("Music");
    src->clip = &theme;
    src->loop = true;
    src->volume = 0.5f;
    src->play();
    EXPECT_EQ(rec->music(), "theme");
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.5f);
    EXPECT_TRUE(rec->played().empty());

    src->mute = true;
    // Changes to mute and volume reach the running music with the next frame, not when the field
    // is set.
    step();
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0) << "muting silences the music it plays";
    src->mute = false;
    src->volume = 0.8f;
    step();
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.8f);

    // Another source's stop leaves this music alone; removing the owner stops it.
    auto* other = spawn<AudioSource>("Other");
    other->stop();
    EXPECT_EQ(rec->music(), "theme");
    // The owner is removed without a stop() call; the music must end with it once the frame has
    // run.
    scene().destroy(&src->gameObject());
    step();
    EXPECT_EQ(rec->music(), "");
}

}  // namespace bs::test

namespace bs::test {

// A clip made by code is made only when it can be heard: a silent device plays it by name
// without making it; asking for its length makes it, once.
TEST_F(AudioSourceTest, AClipMadeOnFirstUseIsNotMadeForASilentDevice) {
    int made = 0;
    AudioClip tune;
    tune.name = "tune";
    tune.make = [&made] {
        ++made;
        return std::vector<int16_t>(4410, 100);
    };
    GameObject* o = scene().create("Speaker");
    auto* src = o->addComponent<AudioSource>();
    src->playOneShot(&tune);
    src->clip = &tune;
    src->loop = true;
    src->play();
    EXPECT_EQ(rec->played(), std::vector<std::string>{"tune"});
    EXPECT_EQ(rec->music(), "tune");
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(tune.samples.empty());
    // Asking for the length makes the samples: 4410 at the default 44100 per second are 0.1
    // seconds. The ready() that follows must find them there, so made stays at 1.
    EXPECT_FLOAT_EQ(tune.seconds(), 0.1f);
    tune.ready();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(tune.samples.size(), 4410u);
}

}  // namespace bs::test
