#pragma once
/// The layer name table (0..31) and masks built from names.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace bs {

class Layers {
public:
    /// Layer number of a name, or -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    static const std::string& layerToName(int layer);
    static void setName(int layer, std::string name);
    /// Mask with the bits of the named layers (unknown names add nothing).
    static uint32_t mask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static constexpr uint32_t all() { return 0xffffffffu; }
};

}  // namespace bs
