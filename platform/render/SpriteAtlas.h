#pragma once
/// The named pictures that sprites, particles and interface images draw with. Entries hold
/// pointers to images that live for the whole run; an entry's address stays valid until clear().
/// A picture may be added before it is made: its maker runs when the entry is first found.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace bs {

class SpriteAtlas {
public:
    struct Entry {
        std::string name;
        const Image* image = nullptr;
        /// Size in world units at scale 1.
        Vector2 size;
        /// Makes the image of a picture added by addLazy; emptied once it has run.
        std::function<const Image*()> make;
    };

    /// Adds or replaces a picture. A null or empty image, or a size that is not positive, is
    /// refused with a log line.
    static void add(const std::string& name, const Image* image, Vector2 size);
    /// Adds a picture whose image `make` returns on the first find (it must live for the
    /// whole run); until then only its name and size are known. A maker that gives no image
    /// leaves the entry without one, logged once. A size that is not positive is refused.
    static void addLazy(const std::string& name, Vector2 size, std::function<const Image*()> make);
    /// The size of the picture called `name` without making its image; zero when unknown.
    static Vector2 sizeOf(const std::string& name);
    /// The entry called `name` with its image made, or nullptr (an unknown non-empty name is
    /// logged once).
    static const Entry* find(const std::string& name);
    /// Like find, without the log line.
    static bool has(const std::string& name);
    static size_t count();
    static void clear();
    /// Changes with every add and clear, so renderers know when their textures are stale.
    static uint64_t generation();
};

}  // namespace bs
