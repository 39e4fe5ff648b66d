/*
 * Frees the pixels of registered images and refills them on demand through each owner's restore
 * function. One map keyed by image address remembers these functions and whether the pixels are
 * away. release() empties, pixels() refills, and forget() refills before it drops the entry. The
 * map has no lock, so calls from several threads must not overlap.
 */
#include "platform/render/PixelStore.h"

#include <unordered_map>

#include "platform/core/Log.h"

namespace bs {

namespace {
struct Slot {
    Image* image = nullptr;
    PixelStore::Restore restore;
    PixelStore::Ready ready;
    bool away = false;
};
std::unordered_map<const Image*, Slot>& slots() {
    static std::unordered_map<const Image*, Slot> s;
    return s;
}
size_t bytesOf(const Image& img) { return static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4; }
}  // namespace

void PixelStore::releasable(Image* image, Restore restore, Ready ready) {
    if (!image || !restore)
        return;
    Slot& s = slots()[image];
    if (s.away)
        pixels(image);
    s = {image, std::move(restore), std::move(ready), false};
}

void PixelStore::forget(const Image* image) {
    auto it = slots().find(image);
    if (it == slots().end())
        return;
    pixels(image);
    // Erased by key, because a failed restore inside pixels() has already removed the entry and
    // made the iterator invalid.
    slots().erase(image);
}

void PixelStore::release(const Image* image) {
    auto it = slots().find(image);
    if (it == slots().end() || it->second.away || it->second.image->empty() ||
        (it->second.ready && !it->second.ready()))
        return;
    // swap with an empty vector: clear() would keep the capacity.
    std::vector<uint8_t>().swap(it->second.image->pixels);
    it->second.away = true;
}

const Image& PixelStore::pixels(const Image* image) {
    auto it = slots().find(image);
    if (it == slots().end() || !it->second.away)
        return *image;
    Slot& s = it->second;
    // Cleared before restoring, so a restore function that asks for this same image does not start
    // a second restore.
    s.away = false;
    Image& img = *s.image;
    const int w = img.width, h = img.height;
    // A restore that changes the size counts as failed; a 2x3 picture must come back with exactly
    // 24 bytes.
    const bool ok = s.restore(img) && img.width == w && img.height == h && img.pixels.size() == bytesOf(img);
    if (!ok) {
        Log::warning("PixelStore: a picture of " + std::to_string(w) + "x" + std::to_string(h) +
                     " could not be restored; it stays clear");
        img.width = w;
        img.height = h;
        img.pixels.assign(bytesOf(img), 0);
        slots().erase(it);
    }
    return img;
}

bool PixelStore::released(const Image* image) {
    auto it = slots().find(image);
    return it != slots().end() && it->second.away;
}

size_t PixelStore::releasedBytes() {
    size_t n = 0;
    for (const auto& [k, s] : slots())
        if (s.away)
            n += bytesOf(*s.image);
    return n;
}

}  // namespace bs
