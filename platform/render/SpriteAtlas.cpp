/*
 * Keeps the table of named pictures, either given with their image or made on first use. add() and
 * addLazy() check their input and store through put(), and find() runs a waiting maker before it
 * returns the entry. Every add and clear raises the generation, which holders of entry pointers
 * compare to know when to look up again.
 */
#include "platform/render/SpriteAtlas.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Log.h"

namespace bs {

namespace {
struct Store {
    std::unordered_map<std::string, SpriteAtlas::Entry> entries;
    std::unordered_set<std::string> reported;
    // Starts at 1 so that a cache starting at 0, as in SpriteRenderer, counts as stale on its
    // first lookup.
    uint64_t generation = 1;
};
Store& store() {
    static Store s;
    return s;
}
bool usableSize(Vector2 s) { return std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0 && s.y > 0; }
// Replaces an entry in place, so that pointers handed out earlier see the new picture.
void put(const std::string& name, const Image* image, Vector2 size, std::function<const Image*()> make) {
    Store& s = store();
    // unordered_map keeps its elements' addresses when it grows, so adding other pictures does not
    // break pointers to this entry.
    SpriteAtlas::Entry& e = s.entries[name];
    e.name = name;
    e.image = image;
    e.size = size;
    e.make = std::move(make);
    s.reported.erase(name);
    ++s.generation;
}
}  // namespace

void SpriteAtlas::add(const std::string& name, const Image* image, Vector2 size) {
    if (name.empty() || !image || image->empty() || !usableSize(size)) {
        Log::warning("SpriteAtlas: picture \"" + name + "\" has no pixels or no size; not added");
        return;
    }
    put(name, image, size, nullptr);
}

void SpriteAtlas::addLazy(const std::string& name, Vector2 size, std::function<const Image*()> make) {
    if (name.empty() || !make || !usableSize(size)) {
        Log::warning("SpriteAtlas: picture \"" + name + "\" has no maker or no size; not added");
        return;
    }
    put(name, nullptr, size, std::move(make));
}

Vector2 SpriteAtlas::sizeOf(const std::string& name) {
    Store& s = store();
    auto it = s.entries.find(name);
    return it != s.entries.end() ? it->second.size : Vector2{};
}

const SpriteAtlas::Entry* SpriteAtlas::find(const std::string& name) {
    Store& s = store();
    auto it = s.entries.find(name);
    if (it != s.entries.end()) {
        Entry& e = it->second;
        if (e.make) {
            // Made in place: the entry's address and the atlas generation stay as they were.
            auto make = std::move(e.make);
            // A moved-from function has an unspecified state, so it is emptied explicitly. Doing
            // this before the call means the maker runs once, even if it looks up its own name or
            // returns nothing.
            e.make = nullptr;
            const Image* image = make();
            if (image && !image->empty())
                e.image = image;
            else
                Log::warning("SpriteAtlas: picture \"" + name + "\" was made without pixels");
        }
        return &e;
    }
    if (!name.empty() && s.reported.insert(name).second)
        Log::warning("SpriteAtlas: no picture called \"" + name + "\"");
    return nullptr;
}

bool SpriteAtlas::has(const std::string& name) { return store().entries.count(name) > 0; }

size_t SpriteAtlas::count() { return store().entries.size(); }

void SpriteAtlas::clear() {
    Store& s = store();
    s.entries.clear();
    s.reported.clear();
    // Every entry pointer handed out is now dangling; the new number tells caches not to use
    // theirs.
    ++s.generation;
}

uint64_t SpriteAtlas::generation() { return store().generation; }

}  // namespace bs
