#pragma once
/// The named pictures that sprites, particles and interface images draw with. Entries hold
/// pointers to images that live for the whole run; an entry's address stays valid until clear().
#include <cstdint>
#include <string>

#include "platform/render/Image.h"
#include "platform/core/Math.h"

namespace bs {

class SpriteAtlas {
public:
    struct Entry {
        std::string name;
        const Image* image = nullptr;
        /// Size in world units at scale 1.
        Vector2 size;
    };

    /// Adds or replaces a picture. A null or empty image, or a size that is not positive, is
    /// refused with a log line.
    static void add(const std::string& name, const Image* image, Vector2 size);
    /// The entry called `name`, or nullptr (an unknown non-empty name is logged once).
    static const Entry* find(const std::string& name);
    /// Like find, without the log line.
    static bool has(const std::string& name);
    static size_t count();
    static void clear();
    /// Changes with every add and clear, so renderers know when their textures are stale.
    static uint64_t generation();
};

}  // namespace bs
