#pragma once
/// Draws a named picture at its object's world position, z rotation and lossy scale, in the
/// world pass, sorted by (sortingLayer, sortingOrder, creation). Disabling the component hides it.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteAtlas.h"

namespace bs {

class SpriteRenderer : public Behaviour<SpriteRenderer> {
public:
    /// Picture name in the SpriteAtlas; empty draws nothing.
    std::string sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    int sortingLayer = SortingLayers::kDefault;
    int sortingOrder = 0;
    /// Size in world units before the transform's scale; a zero axis takes the picture's own.
    Vector2 size{0, 0};
    /// The picture is drawn this far (world units) from the object's position: it moves the
    /// picture without moving the object or its colliders.
    Vector2 offset{0, 0};

    void setSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::id(name); }
    /// Size before the transform's scale: `size`, with zero axes taken from the picture.
    Vector2 drawnSize() const;
    /// Bilinear sample of the picture as drawn (flips applied, tinted by `color`), alpha forced
    /// to 1. (0, 0) is the top-left corner, (1, 1) the bottom-right. White when there is no picture.
    Color sampleColor(float u, float v) const;
    /// The atlas entry of `sprite`, or nullptr.
    const SpriteAtlas::Entry* entry() const;

private:
    mutable const SpriteAtlas::Entry* m_entry = nullptr;
    mutable std::string m_entryName;
    mutable uint64_t m_entryGeneration = 0;
};

}  // namespace bs
