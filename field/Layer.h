#pragma once
/// The physics layers of the game's objects. The numbers are the runtime's layer table
/// (platform/core/Layers.cpp names them); the game's collision matrix is built on them.
#include <cstdint>

namespace bs {

enum class Layer : int {
    Default = 0,
    UI = 5,
    Border = 8,
    Ball = 9,   ///< balls in the field
    Mesh = 10,  ///< the field's cells
    Ground = 11,
    FallingBall = 13,  ///< balls dropping off the field
    RoundBorder = 14,
    Bug = 15,
    Pot = 16,
    WaitingBall = 17,  ///< the catapult's balls, and the shot in flight
    Flyer = 18,        ///< butterflies and bonuses
};

/// The layer's number, for GameObject::setLayer and layer().
constexpr int layerIndex(Layer l) { return static_cast<int>(l); }
/// The layer's bit in a query mask.
constexpr uint32_t layerBit(Layer l) { return 1u << static_cast<int>(l); }

}  // namespace bs
