/*
 * Translates between layer numbers and names through one table of 32 strings, filled with defaults
 * on first use. Renaming a layer changes what later lookups and masks see, but not masks already
 * built.
 */
#include "platform/core/Layers.h"

#include <array>

namespace bs {

namespace {
std::array<std::string, 32>& table() {
    static std::array<std::string, 32> t = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[5] = "UI";
        n[8] = "Border";
        n[9] = "Ball";
        n[10] = "Mesh";
        n[11] = "ground";
        n[12] = "water";
        n[13] = "FallingBall";
        n[14] = "RoundBorder";
        n[15] = "Bug";
        n[16] = "Pot";
        n[17] = "WaitingBall";
        return n;
    }();
    return t;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
    auto& t = table();
    // The lowest number wins when names repeat, and unnamed slots are skipped, so an empty name
    // gives -1.
    for (int i = 0; i < 32; ++i)
        if (!t[i].empty() && t[i] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? table()[layer] : none;
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) table()[layer] = std::move(name);
}

uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    // "Ball" and "water" give bits 9 and 12, so 0x1200.
    for (auto n : names) m |= bit(nameToLayer(n));
    return m;
}

}  // namespace bs
