#include "platform/render/SpriteRenderer.h"

#include "platform/render/PixelStore.h"

namespace bs {

const SpriteAtlas::Entry* SpriteRenderer::entry() const {
    if (sprite.empty()) return nullptr;
    // Drawing asks every frame; remember the lookup until the name or the atlas changes.
    if (m_entryGeneration != SpriteAtlas::generation() || m_entryName != sprite) {
        m_entry = SpriteAtlas::find(sprite);
        m_entryName = sprite;
        m_entryGeneration = SpriteAtlas::generation();
    }
    return m_entry;
}

Vector2 SpriteRenderer::drawnSize() const {
    Vector2 s = size;
    if (s.x == 0 || s.y == 0) {
        // The size alone does not make the picture (a headless run may never draw it).
        bool cached = m_entry && m_entryGeneration == SpriteAtlas::generation() && m_entryName == sprite;
        Vector2 own = cached ? m_entry->size : sprite.empty() ? Vector2{} : SpriteAtlas::sizeOf(sprite);
        if (s.x == 0) s.x = own.x;
        if (s.y == 0) s.y = own.y;
    }
    return s;
}

Color SpriteRenderer::sampleColor(float u, float v) const {
    const SpriteAtlas::Entry* e = entry();
    if (!e || !e->image) return Color::white();
    if (!(u == u)) u = 0.5f;  // NaN
    if (!(v == v)) v = 0.5f;
    if (flipX) u = 1 - u;
    if (flipY) v = 1 - v;
    Color c = PixelStore::pixels(e->image).sample(u, v);
    return {clamp01(c.r * color.r), clamp01(c.g * color.g), clamp01(c.b * color.b), 1};
}

}  // namespace bs
