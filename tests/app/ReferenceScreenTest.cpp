// Fixed scenes drawn by the real program, headless, against the reference pictures kept in
// tests/fixtures/screens: a change to the art, the layout or the drawing shows up here. A
// deliberate change of look is taken in by running the test once with
// BLOOMSHOT_UPDATE_SCREENS=1, which rewrites the references, and looking at them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/display/SdlRenderer.h"
#include "platform/render/Image.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

struct Screen {
    const char* name;
    const char* args;
};

// Each scene at a fixed seed and frame, so every run draws the same picture.
const Screen kScreens[] = {
    {"art", "--scene art --seed 1 --frames 2"},
    {"title", "--seed 1 --frames 90"},
    // Fixture levels, so that retuning or adding shipped levels does not move these pictures.
    {"level1", "--levels " BLOOMSHOT_TEST_DIR "/fixtures/levels --level 1 --seed 7 --frames 150"},
    {"map", "--levels " BLOOMSHOT_TEST_DIR "/fixtures/levels --scene map --seed 1 --frames 60"},
};

// A pixel counts as different when one of its channels moves by more than this.
constexpr int kChannelTolerance = 24;
// The share of different pixels a match allows (edges that round the other way).
constexpr double kDifferentShare = 0.003;

struct Difference {
    double share = 1;  // of pixels beyond the channel tolerance
    int worst = 255;   // largest channel step
};

Difference compare(const Image& a, const Image& b) {
    Difference d;
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return d;
    size_t different = 0;
    d.worst = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int step = 0;
        for (size_t c = 0; c < 4; ++c)
            step = std::max(step, std::abs(int{a.pixels[i + c]} - int{b.pixels[i + c]}));
        d.worst = std::max(d.worst, step);
        different += step > kChannelTolerance;
    }
    d.share = static_cast<double>(different) / static_cast<double>(a.pixels.size() / 4);
    return d;
}

TEST(ReferenceScreenTest, FixedScenesMatchTheirReferencePictures) {
    const fs::path dir = fs::temp_directory_path() / ("bloomshot-screens-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const bool update = std::getenv("BLOOMSHOT_UPDATE_SCREENS") != nullptr;
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        const fs::path shot = dir / (std::string(s.name) + ".png");
        const std::string cmd = std::string(BLOOMSHOT_BINARY) + " --headless --window 540x960 --data " +
                                (dir / s.name).string() + " --screenshot " + shot.string() + " " + s.args +
                                " >/dev/null 2>&1";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
        const fs::path reference =
            fs::path(BLOOMSHOT_TEST_DIR) / "fixtures" / "screens" / (std::string(s.name) + ".png");
        if (update)
            fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
        Image drawn, expected;
        ASSERT_TRUE(SdlRenderer::loadPng(shot.string(), drawn));
        ASSERT_TRUE(SdlRenderer::loadPng(reference.string(), expected)) << "no reference " << reference;
        const Difference d = compare(drawn, expected);
        const fs::path kept = fs::temp_directory_path() / ("bloomshot-screen-" + std::string(s.name) + ".png");
        if (d.share > kDifferentShare)
            fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
        EXPECT_LE(d.share, kDifferentShare)
            << "drawn " << drawn.width << "x" << drawn.height << ", reference " << expected.width << "x"
            << expected.height << ", largest step " << d.worst << "; the picture drawn is kept as " << kept;
    }
    fs::remove_all(dir);
}

// The comparison itself: a faint change passes, a moved or missing shape does not.
TEST(ReferenceScreenTest, TheComparisonToleratesRoundingOnly) {
    Image base(100, 100, Color::white());
    base.fillCircle({50, 50}, 20, Color::hex(0x3366CC));
    Image faint = base;
    for (size_t i = 0; i < faint.pixels.size(); i += 4)
        faint.pixels[i] = static_cast<uint8_t>(std::min(255, faint.pixels[i] + 6));
    Image moved(100, 100, Color::white());
    moved.fillCircle({56, 50}, 20, Color::hex(0x3366CC));
    Image smaller(100, 99, Color::white());
    EXPECT_LE(compare(base, faint).share, kDifferentShare);
    EXPECT_GT(compare(base, moved).share, kDifferentShare);
    EXPECT_GT(compare(base, smaller).share, kDifferentShare);
}

}  // namespace
}  // namespace bs
