#include "content/Art.h"

#include <set>
#include <unordered_map>

#include "content/art/ArtKit.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bs {

namespace {

using art::ArtEntry;

// The families in catalogue order; the order fixes the draws from the art seed.
const std::vector<ArtEntry>* const kFamilies[] = {
    &art::balls(), &art::effects(), &art::creatures(), &art::scenery(), &art::characters(), &art::interface(),
};

std::vector<Picture> drawAll() {
    // Scattered details use the game's Random with a fixed seed; the game's own sequence
    // is put back afterwards so drawing the art never changes a replay.
    std::mt19937_64 saved = Random::engine();
    Random::seed(art::kArtSeed);
    std::vector<Picture> out;
    for (const auto* family : kFamilies) {
        for (const ArtEntry& e : *family) {
            Picture p{e.name, art::canvas(e.size, e.density), e.size};
            e.draw(p.image);
            out.push_back(std::move(p));
        }
    }
    Random::engine() = saved;
    return out;
}

}  // namespace

const std::vector<Picture>& Art::all() {
    static const std::vector<Picture> pictures = drawAll();
    return pictures;
}

const Picture* Art::find(const std::string& name) {
    static const std::unordered_map<std::string, size_t> index = [] {
        std::unordered_map<std::string, size_t> m;
        const auto& pics = all();
        for (size_t i = 0; i < pics.size(); ++i)
            m.emplace(pics[i].name, i);
        return m;
    }();
    auto it = index.find(name);
    if (it != index.end())
        return &all()[it->second];
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        Log::warning("Art: no picture called \"" + name + "\"");
    return nullptr;
}

}  // namespace bs
