/*
 * Exercises the store that drops an image's pixel memory and brings it back through a callback
 * when the pixels are next asked for. An image takes part once it is registered with a restore
 * function and a readiness check, and stops when it is forgotten or when a restore fails. The
 * tests follow that cycle by counting restores and comparing the bytes with an untouched copy.
 */
#include "platform/render/PixelStore.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace bs {
namespace {

// Fills the one-pixel columns at x = 0, 2, 4 and 6 and leaves the ones between, so a restored
// picture has a pattern to compare.
Image stripes() {
    Image img(8, 4);
    for (int x = 0; x < 8; x += 2)
        img.fillRoundedRect({static_cast<float>(x), 0}, {1, 4}, 0, Color(0.2f, 0.6f, 0.9f, 1));
    return img;
}

// An image in the store, restored by copying the picture it was made from; the test counts
// the restores and can make them fail.
struct Managed {
    Image original = stripes();
    Image image = stripes();
    int restores = 0;
    bool fail = false;
    bool ready = true;
    // The store is given the address of image and callbacks that hold this, so a Managed must stay
    // where it was built.
    Managed() {
        PixelStore::releasable(
            &image,
            [this](Image& img) {
                // Counted before the failure check, so failed attempts count too.
                ++restores;
                if (fail)
                    return false;
                img = original;
                return true;
            },
            [this] { return ready; });
    }
    // Forgetting may run the restore callback, so it happens here, while the members still exist.
    ~Managed() { PixelStore::forget(&image); }
};

TEST(PixelStoreTest, ReleasedPixelsGoAndComeBackTheSame) {
    Managed m;
    // The total covers the whole store, so the test compares differences instead of assuming it
    // starts at zero.
    const size_t before = PixelStore::releasedBytes();
    PixelStore::release(&m.image);
    EXPECT_TRUE(PixelStore::released(&m.image));
    EXPECT_EQ(m.image.pixels.capacity(), 0u) << "the memory itself goes";
    EXPECT_EQ(m.image.width, 8);
    EXPECT_EQ(m.image.height, 4);
    EXPECT_FALSE(m.image.empty()) << "its size still counts";
    // 8 by 4 pixels at 4 bytes each make 128 bytes.
    EXPECT_EQ(PixelStore::releasedBytes(), before + 8 * 4 * 4);
    EXPECT_EQ(m.image.pixel(1, 1), Color::clear()) << "read while away: clear, not out of bounds";

    EXPECT_EQ(PixelStore::pixels(&m.image).pixels, m.original.pixels);
    EXPECT_FALSE(PixelStore::released(&m.image));
    EXPECT_EQ(PixelStore::releasedBytes(), before);
    // The restore above was the first; this call finds the pixels present, the two releases count
    // as one, and the last call makes the second restore.
    PixelStore::pixels(&m.image);
    PixelStore::release(&m.image);
    PixelStore::release(&m.image);
    PixelStore::pixels(&m.image);
    EXPECT_EQ(m.restores, 2) << "pixels at hand are not restored again, a second release changes nothing";
}

TEST(PixelStoreTest, PixelsStayUnlessTheStoreMayLetThemGo) {
    Image img = stripes();
    // This image was never registered, so the store has no way to bring its pixels back and must
    // keep them.
    PixelStore::release(&img);
    EXPECT_FALSE(PixelStore::released(&img));
    EXPECT_EQ(img.pixels, stripes().pixels);
    EXPECT_EQ(&PixelStore::pixels(&img), &img);

    Managed m;
    m.ready = false;
    PixelStore::release(&m.image);
    EXPECT_FALSE(PixelStore::released(&m.image)) << "not while restoring would not be cheap";
    m.ready = true;
    PixelStore::release(&m.image);
    PixelStore::forget(&m.image);
    EXPECT_EQ(m.image.pixels, m.original.pixels) << "forgotten: its pixels are put back first";
    // After forget the image is a plain one again, and release has no effect on it.
    PixelStore::release(&m.image);
    EXPECT_FALSE(PixelStore::released(&m.image));
}

TEST(PixelStoreTest, ARestoreThatFailsLeavesAClearPictureOfItsSize) {
    Managed m;
    m.fail = true;
    Log::clear();
    PixelStore::release(&m.image);
    const Image& img = PixelStore::pixels(&m.image);
    EXPECT_EQ(img.width, 8);
    EXPECT_EQ(img.height, 4);
    // The buffer is allocated at full size even though the restore failed, so code that walks
    // width by height stays in bounds.
    ASSERT_EQ(img.pixels.size(), 8u * 4 * 4);
    EXPECT_EQ(img.pixel(1, 1), Color::clear());
    bool logged = false;
    for (const std::string& l : Log::lines())
        logged = logged || l.find("PixelStore") != std::string::npos;
    EXPECT_TRUE(logged);
    PixelStore::release(&m.image);
    EXPECT_FALSE(PixelStore::released(&m.image)) << "no longer let go, so it is not lost twice";
}

}  // namespace
}  // namespace bs
