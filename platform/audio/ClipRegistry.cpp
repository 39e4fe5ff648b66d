/*
 * Forwards each name to one stored, replaceable lookup function.
 */
#include "platform/audio/ClipRegistry.h"

#include <utility>

namespace bs {

namespace {
ClipRegistry::Lookup& lookup() {
    static ClipRegistry::Lookup l;
    return l;
}
}  // namespace

void ClipRegistry::fill(Lookup l) { lookup() = std::move(l); }

// Calling an empty std::function would throw, so it is tested first.
const AudioClip* ClipRegistry::find(const std::string& name) { return lookup() ? lookup()(name) : nullptr; }

}  // namespace bs
