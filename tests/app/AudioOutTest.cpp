// The game's own mix written to a file (--audio-out) while the automatic player plays a level
// headless: what a player would hear, checked without a sound card.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

constexpr double kTargetLufs = -16.0;

struct Heard {
    int status = -1;
    int rate = 0;
    std::vector<int16_t> samples;
    nlohmann::json dump;
};

// Plays a fixture level with the sound and music switches as given and reads back the WAV.
// Fixture 5 has every event of play: shots, pops, falls, pots, bugs and the win.
Heard play(int level, int sound, int music) {
    const fs::path dir =
        fs::temp_directory_path() / ("bloomshot-audio-" + std::to_string(level) + "-" + std::to_string(sound) +
                                     std::to_string(music) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json")
        << nlohmann::json{{"version", 1},
                          {"values", {{"Lauched", {{"i", 1}}}, {"Sound", {{"i", sound}}}, {"Music", {{"i", music}}}}}}
               .dump();
    const std::string wav = (dir / "out.wav").string(), dump = (dir / "dump.json").string();
    const std::string cmd = std::string(BLOOMSHOT_BINARY) + " --headless --autoplay --levels " BLOOMSHOT_TEST_DIR "/fixtures/levels --level " + std::to_string(level) +
                            " --data " + (dir / "data").string() + " --audio-out " + wav + " --dump " + dump +
                            " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    Heard h;
    h.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    if (std::ifstream in(dump); in)
        h.dump = nlohmann::json::parse(in, nullptr, false);
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                     static_cast<uint8_t>(bytes[at + 2]) << 16 |
                                     static_cast<uint8_t>(bytes[at + 3]) << 24);
    };
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 36, 4) != "data")
        return h;
    h.rate = static_cast<int>(u32(24));
    const size_t n = std::min<size_t>(u32(40), bytes.size() - 44) / 2;
    h.samples.resize(n);
    for (size_t i = 0; i < n; ++i)
        h.samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[44 + 2 * i]) |
                                            static_cast<uint8_t>(bytes[45 + 2 * i]) << 8);
    fs::remove_all(dir);
    return h;
}

// Integrated loudness of a mono signal, K-weighted and gated as broadcasters measure it
// (400 ms blocks a quarter apart, an absolute gate at -70 LUFS, a relative one 10 LU below).
double integratedLufs(const std::vector<int16_t>& s, int rate) {
    struct Biquad {
        double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double run(double x) {
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            return y;
        }
    };
    const double pi = 3.141592653589793;
    auto shelf = [&] {
        const double A = std::pow(10.0, 4.0 / 40.0), w = 2 * pi * 1500.0 / rate,
                     al = std::sin(w) / (2 * std::sqrt(0.5));
        const double c = std::cos(w), a0 = (A + 1) - (A - 1) * c + 2 * std::sqrt(A) * al;
        return Biquad{A * ((A + 1) + (A - 1) * c + 2 * std::sqrt(A) * al) / a0, -2 * A * ((A - 1) + (A + 1) * c) / a0,
                      A * ((A + 1) + (A - 1) * c - 2 * std::sqrt(A) * al) / a0, 2 * ((A - 1) - (A + 1) * c) / a0,
                      ((A + 1) - (A - 1) * c - 2 * std::sqrt(A) * al) / a0};
    }();
    auto highPass = [&] {
        const double w = 2 * pi * 38.0 / rate, al = std::sin(w) / (2 * 0.5), c = std::cos(w), a0 = 1 + al;
        return Biquad{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - al) / a0};
    }();
    std::vector<double> power(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const double y = highPass.run(shelf.run(s[i] / 32768.0));
        power[i] = y * y;
    }
    const size_t block = static_cast<size_t>(rate) * 4 / 10, hop = block / 4;
    std::vector<double> blocks;
    for (size_t at = 0; at + block <= power.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i)
            sum += power[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto loudness = [](double z) { return -0.691 + 10 * std::log10(z); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double z : blocks)
            if (z > 0 && loudness(z) > gate)
                sum += z, ++n;
        return n ? sum / n : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    return ungated > 0 ? loudness(gatedMean(loudness(ungated) - 10.0)) : -200.0;
}

// Peak of |sample| over [from, to) seconds.
int peakIn(const Heard& h, double from, double to) {
    const auto a = static_cast<size_t>(std::max(0.0, from * h.rate));
    const auto b = std::min(h.samples.size(), static_cast<size_t>(std::max(0.0, to * h.rate)));
    int top = 0;
    for (size_t i = a; i < b; ++i)
        top = std::max(top, std::abs(int{h.samples[i]}));
    return top;
}

// The level over 5 ms windows, highest and lowest among the windows that start within
// [from, to) seconds (1 ms apart).
struct Envelope {
    explicit Envelope(const Heard& h) : rate(h.rate), sums(h.samples.size() + 1, 0.0) {
        for (size_t i = 0; i < h.samples.size(); ++i)
            sums[i + 1] = sums[i] + double(h.samples[i]) * h.samples[i];
    }
    double at(double t) const {
        const size_t w = static_cast<size_t>(rate / 200);
        const size_t a = std::min(sums.size() - 1, static_cast<size_t>(std::max(0.0, t * rate)));
        const size_t b = std::min(sums.size() - 1, a + w);
        return b > a ? std::sqrt((sums[b] - sums[a]) / double(b - a)) : 0.0;
    }
    double highest(double from, double to) const {
        double top = 0;
        for (double t = from; t < to; t += 0.001)
            top = std::max(top, at(t));
        return top;
    }
    double lowest(double from, double to) const {
        double low = 1e9;
        for (double t = from; t < to; t += 0.001)
            low = std::min(low, at(t));
        return low;
    }
    int rate;
    std::vector<double> sums;
};

// What the sound bank played, by the event of the level it stands for.
std::string eventOf(const std::string& clip) {
    if (clip == "swish1")
        return "shot";
    if (clip.rfind("combo", 0) == 0)
        return "pop";
    if (clip.rfind("fall", 0) == 0)
        return "fall";
    if (clip == "pops")
        return "pot";
    if (clip == "bug")
        return "bug";
    if (clip == "winSound")
        return "win";
    return "";
}

TEST(AudioOut, AFullLevelIsLoudEnoughNeverClipsAndEveryEventIsHeardAtItsTime) {
    const Heard h = play(5, 1, 1);
    ASSERT_EQ(h.status, 0);
    ASSERT_EQ(h.rate, 44100);
    ASSERT_TRUE(h.dump.is_object());
    EXPECT_EQ(h.dump["state"], "Win");
    const double seconds = static_cast<double>(h.samples.size()) / h.rate;
    EXPECT_NEAR(seconds, h.dump["time"].get<double>(), 0.02) << "the file keeps the game's pace";

    const auto clipped =
        std::count_if(h.samples.begin(), h.samples.end(), [](int16_t s) { return std::abs(int{s}) >= 32767; });
    EXPECT_EQ(clipped, 0);
    EXPECT_NEAR(integratedLufs(h.samples, h.rate), kTargetLufs, 2.0);

    // Each sound of the level stands out where the game started it: within 50 ms the level rises
    // to a peak at least 2 dB above where it stood just before (music and the tails of earlier
    // sounds included).
    const Envelope level(h);
    const double end = seconds - 0.05;
    std::map<std::string, int> heard;
    for (const auto& p : h.dump["sounds"]) {
        const std::string event = eventOf(p["clip"]);
        const double t = p["time"];
        if (event.empty() || t > end)
            continue;
        SCOPED_TRACE(p.dump());
        const double peak = level.highest(t - 0.01, t + 0.045), before = level.lowest(t - 0.05, t + 0.005);
        EXPECT_GT(peak, 32768.0 / 30) << "not audible";
        EXPECT_GT(peak, before * 1.25) << "no peak of its own";
        ++heard[event];
    }
    for (const char* event : {"shot", "pop", "fall", "pot", "bug", "win"})
        EXPECT_GT(heard[event], 0) << event;
}

TEST(AudioOut, SoundAndMusicSwitchedOffWriteSilence) {
    const Heard h = play(5, 0, 0);
    ASSERT_EQ(h.status, 0);
    ASSERT_GT(h.samples.size(), 44100u);
    EXPECT_EQ(peakIn(h, 0, 1e9), 0);
    EXPECT_FALSE(h.dump["sounds"].empty()) << "the game still plays its sounds, at volume 0";
}

}  // namespace
