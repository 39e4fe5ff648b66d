/*
 * Translates sorting layer names to ids and back through one fixed table. A name's position is its
 * id, so the order must match the constants in the header.
 */
#include "platform/render/SortingLayers.h"

#include <array>
#include <set>

#include "platform/core/Log.h"

namespace bs {

namespace {
const std::array<std::string, 4>& names() {
    static const std::array<std::string, 4> n{"Background", "Default", "Effects", "UI layer"};
    return n;
}
}  // namespace

int SortingLayers::id(std::string_view name) {
    const auto& n = names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    static std::set<std::string, std::less<>> reported;
    // insert() reports true only the first time, so a bad name looked up every frame logs once.
    if (reported.insert(std::string(name)).second)
        Log::warning("sorting layer \"" + std::string(name) + "\" does not exist; using Default");
    return kDefault;
}

const std::string& SortingLayers::name(int id) {
    const auto& n = names();
    return id >= 0 && id < count() ? n[static_cast<size_t>(id)] : n[kDefault];
}

int SortingLayers::count() { return static_cast<int>(names().size()); }

}  // namespace bs
