#include "app/AppIcon.h"

#include "content/Art.h"

namespace bs {

Image AppIcon::draw(int size) {
    if (size < 16 || size > 4096)
        return {};
    const float s = static_cast<float>(size);
    Image icon(size, size);
    // The title's sky, from its top colour down to the light green of its hills.
    icon.fill(Image::Paint::linear({0, 0}, {0, s}, {Color::hex(0x8FD3FF), Color::hex(0xC4E9FF), Color::hex(0xE4F7DA)}));
    icon.fillEllipse({0.5f * s, 1.02f * s}, {0.75f * s, 0.3f * s}, Color::hex(0x7BCB5A));
    // Three balls in a cluster, the front one largest; the safe circle has radius 0.4 * size.
    struct Ball {
        const char* name;
        float x, y, diameter;
    };
    const Ball balls[] = {{"ball_blue", 0.34f, 0.40f, 0.34f}, {"ball_yellow", 0.66f, 0.40f, 0.34f},
                          {"ball_red", 0.50f, 0.62f, 0.40f}};
    for (const Ball& b : balls) {
        const Image art = Art::makeAnew(b.name);
        if (art.empty())
            continue;
        const float d = b.diameter * s;
        icon.blitScaled(art, {b.x * s - 0.5f * d, b.y * s - 0.5f * d}, {d, d});
    }
    return icon;
}

}  // namespace bs
