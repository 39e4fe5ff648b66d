#include "content/Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/SoundBase.h"
#include "platform/audio/ClipRegistry.h"
#include "platform/core/Random.h"

namespace bs {
namespace {

const std::vector<std::string> kNames = {
    "click", "combo1", "combo2", "combo3", "combo4", "combo5", "combo6", "swish1", "swish2",
    "bug", "bugDissapier", "pops", "boiling", "hit", "kreakWheel", "spark", "winSound", "gameOver",
    "scoringStar", "scoring", "alert", "aplauds", "OutOfMoves", "Boom", "black_hole", "coins",
    "fall1", "fall2", "fall3", "fall4", "fall5", "fall6", "fall7", "fall8", "fire", "cloud"};

constexpr int kFull = 32767;

const AudioClip& clip(const std::string& name) {
    const AudioClip* c = Sounds::find(name);
    if (!c) ADD_FAILURE() << "no clip " << name;
    static const AudioClip empty;
    return c ? *c : empty;
}

int peak(const AudioClip& c, size_t from, size_t to) {
    int top = 0;
    for (size_t i = from; i < std::min(to, c.samples.size()); ++i) top = std::max(top, std::abs(int{c.samples[i]}));
    return top;
}

// Sign changes a second over [from, to): follows the pitch of a tone and the centre of a
// band of noise, which is all the direction checks below need.
double crossingRate(const AudioClip& c, size_t from, size_t to) {
    int last = 0, crossings = 0;
    for (size_t i = from; i < to; ++i) {
        int sign = (c.samples[i] > 0) - (c.samples[i] < 0);
        if (sign != 0 && last != 0 && sign != last) ++crossings;
        if (sign != 0) last = sign;
    }
    return crossings * double(c.sampleRate) / double(to - from);
}

// Runs first in this file, so it is normally the call that makes the sounds.
TEST(SoundsTest, MakingTheSoundsLeavesTheGameRandomSequenceAlone) {
    Random::seed(99);
    const float expected[] = {Random::value(), Random::value()};
    Random::seed(99);
    Sounds::all();
    Sounds::music().ready();
    EXPECT_EQ(Random::value(), expected[0]);
    EXPECT_EQ(Random::value(), expected[1]);
}

TEST(SoundsTest, EveryEffectIsFoundByItsExactNameOnly) {
    EXPECT_EQ(Sounds::all().size(), kNames.size()) << "an effect without a name in the list, or a double";
    for (const std::string& name : kNames) {
        SCOPED_TRACE(name);
        const AudioClip* c = Sounds::find(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, name);
        EXPECT_EQ(c->sampleRate, 44100);
        EXPECT_FALSE(c->samples.empty());
        EXPECT_EQ(Sounds::find(name), c) << "find must hand out the cached clip";
    }
    for (const char* missing : {"", "Click", "combo0", "combo7", "boom", "music", "click "})
        EXPECT_EQ(Sounds::find(missing), nullptr) << missing;
}

// The game's sound bank knows the clips only through the registry the content fills: a name
// that the bank and the content spell differently would leave a sound silent.
TEST(SoundsTest, TheSoundBankGetsEveryEffectThroughTheRegistry) {
    ClipRegistry::fill(nullptr);
    EXPECT_EQ(ClipRegistry::find("click"), nullptr) << "an empty registry finds nothing";
    Sounds::registerClips();
    for (const std::string& name : kNames) EXPECT_EQ(ClipRegistry::find(name), Sounds::find(name)) << name;
    EXPECT_EQ(ClipRegistry::find("music"), nullptr);

    SoundBase bank;
    bank.loadClips();
    std::vector<const AudioClip*> fields = {bank.click,       bank.bug,      bank.bugDissapier, bank.pops,
                                            bank.boiling,     bank.hit,      bank.kreakWheel,   bank.spark,
                                            bank.winSound,    bank.gameOver, bank.scoringStar,  bank.scoring,
                                            bank.alert,       bank.aplauds,  bank.OutOfMoves,   bank.Boom,
                                            bank.black_hole,  bank.coins,    bank.fire,         bank.cloud};
    fields.insert(fields.end(), bank.combo.begin(), bank.combo.end());
    fields.insert(fields.end(), bank.swish.begin(), bank.swish.end());
    fields.insert(fields.end(), bank.fall.begin(), bank.fall.end());
    EXPECT_EQ(fields.size(), kNames.size());
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_NE(fields[i], nullptr) << "sound bank field " << i;
}

TEST(SoundsTest, EffectsAreCleanAtTheEdgesAndNeverClip) {
    for (const AudioClip& c : Sounds::all()) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.samples.size(), 441u);
        const size_t n = c.samples.size();
        EXPECT_LT(peak(c, 0, n), kFull) << "clips";
        EXPECT_GT(peak(c, 0, n), kFull / 4) << "too quiet to hear in the game";
        EXPECT_LE(std::abs(int{c.samples.front()}), 16) << "starts with a step";
        EXPECT_LE(std::abs(int{c.samples.back()}), 16) << "stops with a step";
        EXPECT_LT(peak(c, 0, 10), kFull / 20) << "no fade-in";
        // The sound must have died away by itself, not be cut off by the final fade.
        EXPECT_LT(peak(c, n - 221, n), kFull / 50) << "still loud in its last 5 ms";
        double sum = 0;
        for (int16_t s : c.samples) sum += s;
        EXPECT_LT(std::fabs(sum / double(n)), kFull / 100.0) << "offset from zero";
    }
}

TEST(SoundsTest, LengthsSuitWhatTheSoundsAreFor) {
    for (const AudioClip& c : Sounds::all()) {
        SCOPED_TRACE(c.name);
        if (c.name == "aplauds") {
            EXPECT_GT(c.seconds(), 1.5f);
            EXPECT_LT(c.seconds(), 2.5f);
        } else if (c.name == "winSound" || c.name == "gameOver" || c.name == "OutOfMoves" || c.name == "Boom" ||
                   c.name == "black_hole" || c.name == "boiling") {
            EXPECT_LT(c.seconds(), 1.7f);
        } else {
            EXPECT_LE(c.seconds(), 0.6f);
        }
    }
    // Feedback for taps and hits has to be over before the next one comes.
    for (const char* quick : {"click", "hit", "pops", "scoring"}) EXPECT_LT(clip(quick).seconds(), 0.2f) << quick;
}

TEST(SoundsTest, NoTwoEffectsSoundAlike) {
    const auto& all = Sounds::all();
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const auto &a = all[i].samples, &b = all[j].samples;
            double ab = 0, aa = 0, bb = 0;
            for (size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
                ab += double(a[k]) * b[k];
                aa += double(a[k]) * a[k];
                bb += double(b[k]) * b[k];
            }
            EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb + 1.0), 0.8) << all[i].name << " and " << all[j].name;
        }
}

TEST(SoundsTest, ComboChimesRiseWithTheirNumber) {
    double previous = 0;
    for (int level = 1; level <= 6; ++level) {
        const AudioClip& c = clip("combo" + std::to_string(level));
        if (c.samples.empty()) continue;
        double rate = crossingRate(c, 0, c.samples.size());
        EXPECT_GT(rate, previous * 1.05) << "combo" << level << " is not above combo" << level - 1;
        previous = rate;
    }
}

// One tap per ball: the taps show as separate bursts of the level (10 ms windows).
TEST(SoundsTest, AFallPattersOnceForEveryBall) {
    for (int balls = 1; balls <= 8; ++balls) {
        const AudioClip& c = clip("fall" + std::to_string(balls));
        if (c.samples.empty()) continue;
        const int top = peak(c, 0, c.samples.size());
        int taps = 0;
        bool loud = false;
        for (size_t at = 0; at + 441 <= c.samples.size(); at += 441) {
            const bool now = peak(c, at, at + 441) > top / 3;
            taps += now && !loud;
            loud = now;
        }
        EXPECT_EQ(taps, balls) << "fall" << balls;
    }
}

TEST(SoundsTest, SweepsGoTheWayTheirNamesSay) {
    struct Case {
        const char* name;
        bool rises;
    };
    const Case cases[] = {{"swish1", true},       {"swish2", false}, {"bugDissapier", false},
                          {"black_hole", false},  {"Boom", true},   {"gameOver", false},
                          {"winSound", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip& a = clip(c.name);
        if (a.samples.empty()) continue;
        const size_t n = a.samples.size();
        double start = crossingRate(a, 0, n / 3), end = crossingRate(a, 2 * n / 3, n);
        if (c.rises)
            EXPECT_GT(end, start * 1.2);
        else
            EXPECT_LT(end, start / 1.2);
    }
}

TEST(SoundsTest, MusicIsAQuietSeamlessLoop) {
    const AudioClip& m = Sounds::music();
    EXPECT_EQ(&m, &Sounds::music());
    EXPECT_EQ(m.name, "music");
    EXPECT_EQ(m.sampleRate, 44100);
    EXPECT_GE(m.seconds(), 8.0f);
    EXPECT_LE(m.seconds(), 16.0f);
    ASSERT_GT(m.samples.size(), 2u);
    const size_t n = m.samples.size();
    EXPECT_LT(peak(m, 0, n), kFull / 2) << "music must sit under the effects";
    EXPECT_GT(peak(m, 0, n), kFull / 20);
    // Across the seam the wave must move no more than it does between any two samples inside:
    // notes ringing past the end have to carry on at the start.
    int widest = 0;
    for (size_t i = 1; i < n; ++i) widest = std::max(widest, std::abs(m.samples[i] - m.samples[i - 1]));
    int seam = std::abs(m.samples.front() - m.samples.back());
    EXPECT_LE(seam, widest);
    EXPECT_LT(seam, kFull / 100);
    // No gap at the loop point either: the first and last tenth of a second both sound.
    EXPECT_GT(peak(m, 0, 4410), kFull / 50);
    EXPECT_GT(peak(m, n - 4410, n), kFull / 50);
}

}  // namespace
}  // namespace bs
