/*
 * Exercises the disk cache behind Art: a picture is drawn once, written to a .pic file, and read
 * back only if the file's header, length and hash all agree. The tests write such files by hand,
 * sound or spoiled, and tell reading from drawing by filling them with pixel values that the
 * drawing would not give. Others release the pixels of a picture held in memory and check that
 * Art::find restores them. The cache folder is a setting shared by the whole process, so each test
 * sets the one it needs before asking for a picture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "content/Art.h"
#include "platform/core/Random.h"
#include "platform/render/PixelStore.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// Every test keeps its cache in a folder of its own and turns the cache off again.
struct ArtCache : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("bloomshot-art-cache-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        Art::useCache(dir.string());
    }
    // The cache is turned off before its folder goes, so that later tests in this process do not
    // write there.
    void TearDown() override {
        Art::useCache("");
        fs::remove_all(dir);
    }
    // Pictures lie in a subfolder named after the art version, so a new version never meets files
    // of an old one.
    fs::path file(const std::string& name) const { return dir / ("art-" + Art::version()) / (name + ".pic"); }
};

// 64-bit FNV-1a: each byte is XORed in before the multiplication. It has to match the hash the
// cache checks, or the sound copy written by hand below would be refused.
uint64_t fnv1a(const std::vector<uint8_t>& v) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t b : v)
        h = (h ^ b) * 0x100000001b3ull;
    return h;
}

// The header is 24 bytes: 8 of magic, 4 of width, 4 of height and 8 of hash, with the numbers in
// the machine's own byte order. The hash is passed in rather than worked out here, so that a
// caller can write one that does not match.
void writePicture(const fs::path& f, uint32_t w, uint32_t h, const std::vector<uint8_t>& pixels, uint64_t hash) {
    std::ofstream out(f, std::ios::binary | std::ios::trunc);
    const char magic[8] = {'B', 'S', 'P', 'I', 'C', '1', 0, 0};
    out.write(magic, 8);
    out.write(reinterpret_cast<const char*>(&w), 4);
    out.write(reinterpret_cast<const char*>(&h), 4);
    out.write(reinterpret_cast<const char*>(&hash), 8);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
}

// A picture made on its own is the picture made after all the others: each has its own seed.
TEST(ArtLazyTest, APictureDoesNotDependOnWhatWasDrawnBefore) {
    // Without a cache both calls have to draw; otherwise the second could simply read back the
    // first.
    Art::useCache("");
    for (const char* name : {"sky_night", "ground_3", "ball_cloud"}) {
        SCOPED_TRACE(name);
        const Image alone = Art::makeAnew(name);
        Art::all();
        Random::seed(1234);
        EXPECT_EQ(Art::makeAnew(name).pixels, alone.pixels);
        EXPECT_EQ(Art::find(name)->image.pixels, alone.pixels);
    }
    EXPECT_TRUE(Art::makeAnew("ball_plaid").empty());
}

TEST_F(ArtCache, ADrawnPictureIsKeptAndASoundCopyIsReadBack) {
    const Image drawn = Art::makeAnew("ball_red");
    ASSERT_TRUE(fs::exists(file("ball_red")));
    EXPECT_EQ(Art::makeAnew("ball_red").pixels, drawn.pixels);
    // A whole file of the right size is trusted: the pixels come from it, not from drawing.
    std::vector<uint8_t> other(drawn.pixels.size(), 7);
    writePicture(file("ball_red"), drawn.width, drawn.height, other, fnv1a(other));
    EXPECT_EQ(Art::makeAnew("ball_red").pixels, other);
}

TEST_F(ArtCache, ADamagedOrWrongCopyIsDrawnAgainAndRewritten) {
    const Image drawn = Art::makeAnew("star_on");
    // Filled with 9, so a spoiled copy that was accepted would show up as different pixels.
    const std::vector<uint8_t> wrong(drawn.pixels.size(), 9);
    const auto w = static_cast<uint32_t>(drawn.width), h = static_cast<uint32_t>(drawn.height);
    struct Case {
        const char* what;
        void (*spoil)(const fs::path&, uint32_t, uint32_t, const std::vector<uint8_t>&);
    };
    const Case cases[] = {
        {"pixels changed under their hash",
         [](const fs::path& f, uint32_t w, uint32_t h, const std::vector<uint8_t>& px) {
             writePicture(f, w, h, px, fnv1a(px) + 1);
         }},
        {"cut short",
         [](const fs::path& f, uint32_t w, uint32_t h, const std::vector<uint8_t>& px) {
             // Header and hash describe the whole picture, but only half of its pixels follow.
             writePicture(f, w, h, {px.begin(), px.begin() + static_cast<long>(px.size() / 2)}, fnv1a(px));
         }},
        {"another size", [](const fs::path& f, uint32_t w, uint32_t h,
                            const std::vector<uint8_t>& px) { writePicture(f, h, w + 1, px, fnv1a(px)); }},
        {"bytes behind the picture",
         [](const fs::path& f, uint32_t w, uint32_t h, const std::vector<uint8_t>& px) {
             std::vector<uint8_t> longer = px;
             longer.push_back(0);
             // The hash covers only the real pixels, so the length alone gives the extra byte
             // away.
             writePicture(f, w, h, longer, fnv1a(px));
         }},
        {"not a picture file",
         [](const fs::path& f, uint32_t, uint32_t, const std::vector<uint8_t>&) { std::ofstream(f) << "hello"; }},
        {"empty", [](const fs::path& f, uint32_t, uint32_t, const std::vector<uint8_t>&) { std::ofstream{f}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case replaces the file completely, including the good copy that the previous round
        // wrote back.
        c.spoil(file("star_on"), w, h, wrong);
        EXPECT_EQ(Art::makeAnew("star_on").pixels, drawn.pixels);
        // Rewritten whole: the next run reads the drawn picture back.
        EXPECT_EQ(fs::file_size(file("star_on")), 24 + drawn.pixels.size());
    }
}

// A picture the cache holds may let its pixels go; they come back the same, from the file or,
// when it has gone since, drawn again. Without a copy on disk nothing is let go.
TEST_F(ArtCache, APictureLetGoComesBackTheSame) {
    const Image drawn = Art::makeAnew("ball_green");
    // The reference is kept over both rounds: find refills this same image, so it must not move
    // while its pixels are gone.
    const Image& img = Art::find("ball_green")->image;
    ASSERT_EQ(img.pixels, drawn.pixels);
    for (bool fileGone : {false, true}) {
        SCOPED_TRACE(fileGone ? "file gone" : "file there");
        PixelStore::release(&img);
        ASSERT_TRUE(PixelStore::released(&img));
        EXPECT_TRUE(img.pixels.empty());
        // The file is removed only after the release, which needs a copy on disk to go ahead. That
        // leaves drawing as the only way back.
        if (fileGone)
            fs::remove(file("ball_green"));
        EXPECT_EQ(Art::find("ball_green")->image.pixels, drawn.pixels);
    }
    EXPECT_TRUE(fs::exists(file("ball_green"))) << "drawn again and cached again";

    fs::remove(file("ball_green"));
    PixelStore::release(&img);
    EXPECT_FALSE(PixelStore::released(&img)) << "no copy on disk";
    Art::useCache("");
    const Image& uncached = Art::find("ball_yellow")->image;
    PixelStore::release(&uncached);
    EXPECT_FALSE(PixelStore::released(&uncached)) << "no cache at all";
}

TEST_F(ArtCache, PicturesOfOtherVersionsAreRemoved) {
    fs::create_directories(dir / "art-0-old");
    std::ofstream(dir / "art-0-old" / "ball_red.pic") << "old";
    fs::create_directories(dir / "prefs-elsewhere");
    // Choosing the folder again is what triggers the clean-up; SetUp did so before the old folder
    // existed.
    Art::useCache(dir.string());
    EXPECT_FALSE(fs::exists(dir / "art-0-old"));
    EXPECT_TRUE(fs::exists(dir / "prefs-elsewhere")) << "only old art goes";
}

}  // namespace
}  // namespace bs
