#include "content/Art.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "content/art/ArtKit.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/PixelStore.h"

#ifndef BLOOMSHOT_ART_FINGERPRINT
#define BLOOMSHOT_ART_FINGERPRINT "unversioned"
#endif

namespace bs {

namespace {

using art::ArtEntry;

// The families in catalogue order (the order of Art::all()).
const std::vector<ArtEntry>* const kFamilies[] = {
    &art::balls(), &art::effects(), &art::creatures(), &art::scenery(), &art::characters(), &art::interface(),
};

uint64_t fnv1a(const void* data, size_t n, uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// One slot per picture, made on first use. The vector is sized once, so a picture's
// address stays the same for the whole run.
struct Catalogue {
    std::vector<Picture> pictures;
    std::vector<const ArtEntry*> entries;
    std::vector<bool> made;
    std::unordered_map<std::string, size_t> index;
    std::filesystem::path cache;
};

Catalogue& catalogue() {
    static Catalogue c = [] {
        Catalogue c;
        for (const auto* family : kFamilies)
            for (const ArtEntry& e : *family) {
                c.index.emplace(e.name, c.pictures.size());
                c.pictures.push_back({e.name, Image{}, e.size});
                c.entries.push_back(&e);
                c.made.push_back(false);
            }
        return c;
    }();
    return c;
}

// ---- The cache on disk: one file a picture, "BSPIC1" w h hash pixels. ----

constexpr char kMagic[8] = {'B', 'S', 'P', 'I', 'C', '1', 0, 0};

std::filesystem::path cacheFile(const Catalogue& c, const std::string& name) { return c.cache / (name + ".pic"); }

// The cached pixels of a w x h picture, only when the file is whole, of that size and
// unchanged. Read straight into the picture, so nothing of its size is allocated twice.
bool readCached(const std::filesystem::path& file, int width, int height, Image& out) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return false;
    char magic[8];
    uint32_t w = 0, h = 0;
    uint64_t hash = 0;
    bool ok = std::fread(magic, 1, 8, f) == 8 && std::memcmp(magic, kMagic, 8) == 0 && std::fread(&w, 4, 1, f) == 1 &&
              std::fread(&h, 4, 1, f) == 1 && std::fread(&hash, 8, 1, f) == 1 && w == static_cast<uint32_t>(width) &&
              h == static_cast<uint32_t>(height);
    if (ok) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        ok = std::fread(pixels.data(), 1, pixels.size(), f) == pixels.size() && std::fgetc(f) == EOF &&
             fnv1a(pixels.data(), pixels.size()) == hash;
        if (ok) {
            out.width = width;
            out.height = height;
            out.pixels = std::move(pixels);
        }
    }
    std::fclose(f);
    return ok;
}

// Written to a temporary name of this process and renamed, so a run stopped halfway or two
// runs writing at once leave no half file under the picture's name. True once the file is
// in place.
bool writeCached(const std::filesystem::path& file, const Image& img) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path part = file.string() + "." + std::to_string(::getpid()) + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f)
        return false;
    const uint32_t w = static_cast<uint32_t>(img.width), h = static_cast<uint32_t>(img.height);
    const uint64_t hash = fnv1a(img.pixels.data(), img.pixels.size());
    bool ok = std::fwrite(kMagic, 1, 8, f) == 8 && std::fwrite(&w, 4, 1, f) == 1 && std::fwrite(&h, 4, 1, f) == 1 &&
              std::fwrite(&hash, 8, 1, f) == 1 &&
              std::fwrite(img.pixels.data(), 1, img.pixels.size(), f) == img.pixels.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok)
        std::filesystem::rename(part, file, ec);
    if (!ok || ec)
        std::filesystem::remove(part, ec);
    return ok && !ec;
}

// The picture read from the cache, else drawn (and cached).
Image picture(const Catalogue& c, const ArtEntry& e) {
    Image img;
    const bool cached = !c.cache.empty();
    if (cached && readCached(cacheFile(c, e.name), art::canvasSide(e.size.x, e.density),
                             art::canvasSide(e.size.y, e.density), img))
        return img;
    img = art::canvas(e.size, e.density);
    // Scattered details use the game's Random under the picture's own seed, so a picture's
    // pixels do not depend on what was drawn before it; the game's own sequence is put back
    // afterwards so drawing never changes a replay.
    std::mt19937_64 saved = Random::engine();
    Random::seed(art::kArtSeed ^ fnv1a(e.name, std::strlen(e.name)));
    e.draw(img);
    Random::engine() = saved;
    if (cached)
        writeCached(cacheFile(c, e.name), img);
    return img;
}

void make(Catalogue& c, size_t i) {
    if (c.made[i])
        return;
    c.made[i] = true;
    c.pictures[i].image = picture(c, *c.entries[i]);
    // While the cache holds a copy, the pixels may go once a renderer has them in a texture:
    // they are read back (or drawn again, should the file have gone) when asked for.
    PixelStore::releasable(
        &c.pictures[i].image,
        [&c, i](Image& img) {
            img = picture(c, *c.entries[i]);
            return !img.empty();
        },
        [&c, i] {
            std::error_code ec;
            return !c.cache.empty() && std::filesystem::is_regular_file(cacheFile(c, c.entries[i]->name), ec);
        });
}

}  // namespace

const std::vector<Picture>& Art::all() {
    Catalogue& c = catalogue();
    for (size_t i = 0; i < c.pictures.size(); ++i) {
        make(c, i);
        PixelStore::pixels(&c.pictures[i].image);
    }
    return c.pictures;
}

const std::vector<std::string>& Art::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> n;
        for (const Picture& p : catalogue().pictures)
            n.push_back(p.name);
        return n;
    }();
    return list;
}

Vector2 Art::sizeOf(const std::string& name) {
    Catalogue& c = catalogue();
    auto it = c.index.find(name);
    return it != c.index.end() ? c.pictures[it->second].size : Vector2{};
}

const Picture* Art::find(const std::string& name) {
    Catalogue& c = catalogue();
    auto it = c.index.find(name);
    if (it != c.index.end()) {
        make(c, it->second);
        PixelStore::pixels(&c.pictures[it->second].image);
        return &c.pictures[it->second];
    }
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        Log::warning("Art: no picture called \"" + name + "\"");
    return nullptr;
}

Image Art::makeAnew(const std::string& name) {
    Catalogue& c = catalogue();
    auto it = c.index.find(name);
    return it != c.index.end() ? picture(c, *c.entries[it->second]) : Image{};
}

void Art::useCache(const std::string& folder) {
    Catalogue& c = catalogue();
    c.cache = folder.empty() ? std::filesystem::path{} : std::filesystem::path(folder) / ("art-" + version());
    if (c.cache.empty())
        return;
    // Pictures of other versions are never read again.
    std::error_code ec;
    for (const auto& d : std::filesystem::directory_iterator(folder, ec)) {
        const std::string n = d.path().filename().string();
        if (n.rfind("art-", 0) == 0 && d.path() != c.cache)
            std::filesystem::remove_all(d.path(), ec);
    }
}

std::string Art::version() { return std::string("1-") + BLOOMSHOT_ART_FINGERPRINT; }

}  // namespace bs
