#include "platform/display/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/display/PixelBlend.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PixelStore.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {

constexpr Color kBars{0.06f, 0.07f, 0.09f, 1};
constexpr Color kNoCamera{0.125f, 0.157f, 0.188f, 1};
// The window is filled by any portrait phone shape, from 9:21 (tall phones) to 3:4 (small
// tablets); a wider window gets bands at the sides, a taller one above and below.
constexpr float kNarrowestAspect = 9.0f / 21.0f;
constexpr float kWidestAspect = 3.0f / 4.0f;
constexpr float kPressedScale = 0.95f;
constexpr Color kPressedTint{0.8f, 0.8f, 0.8f, 1};
constexpr Color kDisabledTint{0.7f, 0.7f, 0.7f, 0.6f};
constexpr int kMaxMipLevels = 6;
constexpr int kMaxShotSide = 8192;
constexpr size_t kTextCacheSize = 256;

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.w > 0 && outer.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }
bool finite2(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Vector2 rotate(Vector2 v, float degrees) {
    float a = degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    return {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
}

// ---- SDL2_image, opened at run time (the game links only SDL2, SDL2_mixer and SDL2_ttf) ----

// SDL2_image's entry points as it declares them (its header is not needed to call them).
using ImgInit = int (*)(int flags);
using ImgSavePng = int (*)(SDL_Surface* surface, const char* file);
using ImgLoad = SDL_Surface* (*)(const char* file);
constexpr int kImgInitPng = 0x00000002;

struct ImageLib {
    ImgInit init = nullptr;
    ImgSavePng savePng = nullptr;
    ImgLoad load = nullptr;
    std::string error;
};

const ImageLib& imageLib() {
    static const ImageLib lib = [] {
        ImageLib l;
        void* so = nullptr;
        for (const char* name : {"libSDL2_image-2.0.so.0", "libSDL2_image.so", "libSDL2_image-2.0.so"})
            if ((so = SDL_LoadObject(name)))
                break;
        if (!so) {
            l.error = std::string("SDL2_image is not installed (") + SDL_GetError() + ")";
            return l;
        }
        l.init = reinterpret_cast<ImgInit>(SDL_LoadFunction(so, "IMG_Init"));
        l.savePng = reinterpret_cast<ImgSavePng>(SDL_LoadFunction(so, "IMG_SavePNG"));
        l.load = reinterpret_cast<ImgLoad>(SDL_LoadFunction(so, "IMG_Load"));
        if (!l.init || !l.savePng || !l.load) {
            l.error = "SDL2_image lacks IMG_SavePNG or IMG_Load";
            l.savePng = nullptr;
            l.load = nullptr;
            return l;
        }
        l.init(kImgInitPng);
        return l;
    }();
    return lib;
}

// ---- Pictures to textures ----

// Straight-alpha textures are filtered with their invisible neighbours; giving fully
// transparent pixels the colour of the visible ones beside them avoids dark fringes. Colour in
// bytes 0-2 and alpha in byte 3 (both texture formats), rows `pitch` bytes apart; each pass
// reads the pixels as they were before it, kept for two rows only.
void bleedEdges(uint8_t* pixels, int w, int h, size_t pitch) {
    if (w <= 0 || h <= 0)
        return;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> above(rowBytes), here(rowBytes);
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
            std::copy(row, row + rowBytes, here.begin());
            // The row above as it was before this pass, this row, and the row below (not yet touched).
            const uint8_t* rows[3] = {y > 0 ? above.data() : nullptr, here.data(), y + 1 < h ? row + pitch : nullptr};
            for (int x = 0; x < w; ++x) {
                uint8_t* d = row + static_cast<size_t>(x) * 4;
                if (d[3] != 0)
                    continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    const uint8_t* from = rows[dy + 1];
                    if (!from)
                        continue;
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx;
                        if ((dx == 0 && dy == 0) || nx < 0 || nx >= w)
                            continue;
                        const uint8_t* src = from + static_cast<size_t>(nx) * 4;
                        // After the first pass, bled pixels (alpha 0, colour set) spread once more.
                        if (src[3] == 0 && (pass == 0 || (src[0] | src[1] | src[2]) == 0))
                            continue;
                        r += src[0], g += src[1], b += src[2], ++n;
                    }
                }
                if (n > 0)
                    d[0] = static_cast<uint8_t>(r / n), d[1] = static_cast<uint8_t>(g / n),
                    d[2] = static_cast<uint8_t>(b / n);
            }
            std::swap(above, here);
        }
    }
}

// Half size, averaging in premultiplied colour so transparent pixels do not darken edges.
Image halve(const Image& src) {
    Image out(std::max(1, src.width / 2), std::max(1, src.height / 2));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = std::min(src.width - 1, x * 2 + dx), sy = std::min(src.height - 1, y * 2 + dy);
                    const uint8_t* p = &src.pixels[(static_cast<size_t>(sy) * src.width + sx) * 4];
                    float pa = p[3] / 255.0f;
                    r += p[0] * pa, g += p[1] * pa, b += p[2] * pa, a += pa;
                }
            uint8_t* d = &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
            if (a > 0) {
                d[0] = static_cast<uint8_t>(std::min(255.0f, r / a));
                d[1] = static_cast<uint8_t>(std::min(255.0f, g / a));
                d[2] = static_cast<uint8_t>(std::min(255.0f, b / a));
            }
            d[3] = static_cast<uint8_t>(std::lround(a / 4 * 255));
        }
    return out;
}

/// A texture of `img`; `format` other than RGBA32 converts the pixels (the software renderer
/// blends fastest from the window surface's own format). A `lockable` texture can be read
/// back (the software renderer's textures are its own pixels); it is filled in place. With
/// `bleed` the see-through pixels take the colour of the visible ones beside them.
SDL_Texture* makeTexture(SDL_Renderer* r, const Image& img, Uint32 format = SDL_PIXELFORMAT_RGBA32,
                         bool lockable = false, bool bleed = false) {
    if (img.empty())
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, format, lockable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
    if (!t) {
        Log::warning(std::string("renderer: cannot make a texture (") + SDL_GetError() + ")");
        return nullptr;
    }
    void* locked = nullptr;
    int pitch = 0;
    if (lockable && SDL_LockTexture(t, nullptr, &locked, &pitch) == 0) {
        // Straight into the texture: no copy of the picture on the way.
        SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.width * 4, format,
                          locked, pitch);
        if (bleed)
            bleedEdges(static_cast<uint8_t*>(locked), img.width, img.height, static_cast<size_t>(pitch));
        SDL_UnlockTexture(t);
    } else if (format == SDL_PIXELFORMAT_RGBA32 && !bleed) {
        SDL_UpdateTexture(t, nullptr, img.pixels.data(), img.width * 4);
    } else {
        std::vector<uint8_t> converted = img.pixels;
        if (format != SDL_PIXELFORMAT_RGBA32)
            SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.width * 4, format,
                              converted.data(), img.width * 4);
        if (bleed)
            bleedEdges(converted.data(), img.width, img.height, static_cast<size_t>(img.width) * 4);
        SDL_UpdateTexture(t, nullptr, converted.data(), img.width * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

/// What a component is to the painter, found once per component type: a cast per component and
/// frame cost more than the rest of recording a frame.
enum class Drawn { Nothing, Sprite, Line, Particles, Image, Slider, Text, Button };
Drawn drawnKind(const Component& c) {
    // A small direct-mapped table in front of the map: a thousand components a frame.
    struct Slot {
        const std::type_info* type = nullptr;
        Drawn kind = Drawn::Nothing;
    };
    static Slot recent[256];
    static std::unordered_map<const std::type_info*, Drawn> kinds;
    const std::type_info* type = &typeid(c);
    Slot& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) & 255];
    if (slot.type == type)
        return slot.kind;
    if (auto it = kinds.find(type); it != kinds.end()) {
        slot = {type, it->second};
        return it->second;
    }
    Drawn k = Drawn::Nothing;
    if (dynamic_cast<const SpriteRenderer*>(&c))
        k = Drawn::Sprite;
    else if (dynamic_cast<const LineRenderer*>(&c))
        k = Drawn::Line;
    else if (dynamic_cast<const ParticleSystem*>(&c))
        k = Drawn::Particles;
    else if (dynamic_cast<const UIImage*>(&c))
        k = Drawn::Image;
    else if (dynamic_cast<const UISlider*>(&c))
        k = Drawn::Slider;
    else if (dynamic_cast<const UIText*>(&c))
        k = Drawn::Text;
    else if (dynamic_cast<const UIButton*>(&c))
        k = Drawn::Button;
    kinds.emplace(type, k);
    return k;
}

struct DrawableOrder {
    bool operator()(const SdlRenderer::DrawItem& a, const SdlRenderer::DrawItem& b) const {
        if (a.sortingLayer != b.sortingLayer)
            return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        return a.serial < b.serial;
    }
};

}  // namespace

// ---- Painter: the drawing shared by the window and the software renderer ----

struct SdlRenderer::Painter {
    /// Space-to-pixel map of a pass: pixel = offset + (x, -y) * k.
    struct View {
        float k = 1;
        Vector2 offset;
        SDL_FPoint px(Vector2 p) const { return {offset.x + p.x * k, offset.y - p.y * k}; }
    };
    struct Texture {
        SDL_Texture* tex = nullptr;
        int width = 0, height = 0;
    };
    struct TextEntry {
        Texture fill, outline;
        long used = 0;
    };

    /// One drawing call of a recorded frame. The window's retained mode records a frame,
    /// compares it with the frame before and redraws only the pixels whose calls changed.
    struct Op {
        bool geometry = false;
        SDL_Texture* tex = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color mod{255, 255, 255, 255};
        size_t firstVertex = 0, vertices = 0, firstIndex = 0, indices = 0;
        size_t firstPart = 0, parts = 0;  // geometry: the boxes of its pieces (quads, segments)
        SDL_Rect box{};     // the pixels the call may touch
        SDL_Rect solid{};   // pixels it surely covers with opaque ones (empty: none)
        uint64_t hash = 0;  // what the call draws and where
    };
    struct Frame {
        std::vector<Op> ops;
        std::vector<SDL_Vertex> vx;
        std::vector<int> idx;
        std::vector<SDL_Rect> parts;
        Color background;
    };

    SDL_Renderer* r;
    Uint32 textureFormat = SDL_PIXELFORMAT_RGBA32;
    /// The window surface's own format (retained mode): opaque pieces in it are copied with
    /// a plain memory copy.
    Uint32 coverFormat = SDL_PIXELFORMAT_UNKNOWN;
    // Software drawing: textures can be read back, so stretched copies are made from them,
    // the pictures' own pixels may go once uploaded and untinted copies are laid by our rows.
    bool lockable = false;
    Frame* rec = nullptr;  // set: calls are recorded instead of drawn
    uint64_t nextTextureId = 1;
    // Retained mode: pictures stretched once to the size they keep being drawn at, so that a
    // redrawn rectangle copies pixels instead of stretching the whole picture again.
    struct Scaled {
        SDL_Surface* surface = nullptr;
        bool cover = false;  // opaque, in the window surface's own format: copied, not blended
        long used = 0;
        size_t bytes = 0;
    };
    std::unordered_map<const SDL_Texture*, std::pair<const Image*, int>> pictureOf;
    using ScaledKey = std::tuple<uint64_t, int, int, int, int, int, int, int, uint32_t>;
    struct KeyHash {
        size_t operator()(const ScaledKey& k) const {
            uint64_t h = std::get<0>(k) * 0x9E3779B97F4A7C15ull;
            const int parts[] = {std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k),
                                 std::get<5>(k), std::get<6>(k), std::get<7>(k)};
            for (int v : parts)
                h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
            return static_cast<size_t>((h ^ std::get<8>(k)) * 0x9E3779B97F4A7C15ull >> 7);
        }
    };
    template <class T>
    using KeyMap = std::unordered_map<ScaledKey, T, KeyHash>;
    KeyMap<Scaled> scaled;
    KeyMap<long> seen;
    size_t scaledBytes = 0;
    static constexpr size_t kScaledBudget = 12u << 20;
    static constexpr long kKeepAfter = 120;  // frames: a size asked for twice within them is kept
    struct Unturned {
        SDL_Surface* surface = nullptr;
        long used = 0;
        size_t bytes = 0;
    };
    KeyMap<Unturned> unturnedPieces;
    // Textures without a see-through pixel: copied without blending where no alpha is asked for.
    std::unordered_set<const SDL_Texture*> opaque;
    size_t unturnedBytes = 0;
    static constexpr size_t kUnturnedBudget = 1u << 20;
    KeyMap<Unturned> turnedBases;  // the first quarter turn's steps
    size_t turnedBytes = 0;
    static constexpr size_t kTurnedBudget = 8u << 20;
    std::map<std::pair<int, int>, SDL_Texture*> scratches;
    std::unordered_map<const SDL_Texture*, std::pair<ScaledKey, int>> scratchHolds;  // step and quarter in it
    static constexpr size_t kMaxScratches = 64;
    float W = 1, H = 1;
    long frame = 0;
    uint64_t atlasGeneration = 0;
    std::map<std::pair<const Image*, int>, Texture> textures;
    std::map<const Image*, std::vector<Image>> mips;
    std::unordered_map<std::string, TextEntry> texts;
    std::string textKey, colouredKey;  // textBlock's keys, kept to spare their allocations
    std::vector<DrawItem> items;                     // the world items of the frame being drawn
    std::unordered_map<std::string, long> textSeen;  // coloured text keys: the frame last asked for

    explicit Painter(SDL_Renderer* renderer) : r(renderer) {}
    ~Painter() { dropAll(); }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// A texture of `img`, readable where the renderer allows; a `picture` is bled.
    SDL_Texture* make(const Image& img, bool picture = false) {
        SDL_Texture* t = makeTexture(r, img, textureFormat, lockable, picture);
        // Its number rides on the texture: read for every drawing call of every frame.
        if (t)
            SDL_SetTextureUserData(t, reinterpret_cast<void*>(static_cast<uintptr_t>(nextTextureId++)));
        return t;
    }
    void destroy(SDL_Texture* t) {
        if (!t)
            return;
        pictureOf.erase(t);
        opaque.erase(t);
        SDL_DestroyTexture(t);
    }
    void dropScaled() {
        for (auto& [k, sc] : scaled)
            SDL_FreeSurface(sc.surface);
        scaled.clear();
        seen.clear();
        dropOnce();
        scaledBytes = 0;
        dropUnturned();
        dropTurned();
    }

    static constexpr int kNoTurn = 1 << 20;
    static constexpr double kTurnStep = 2.0;  // degrees: turned pieces are kept per step
    static constexpr int kTurnSteps = 180;    // a whole turn

    /// Keeps `made` under `key`; over budget the least recently drawn go first.
    const Scaled* keep(const ScaledKey& key, SDL_Surface* made, bool cover) {
        const size_t bytes = static_cast<size_t>(made->w) * static_cast<size_t>(made->h) * 4;
        scaled[key] = {made, cover, frame, bytes};
        scaledBytes += bytes;
        while (scaledBytes > kScaledBudget && scaled.size() > 1) {
            auto oldest = scaled.begin();
            for (auto it = scaled.begin(); it != scaled.end(); ++it)
                if (it->second.used < oldest->second.used)
                    oldest = it;
            if (oldest->second.surface == made)
                break;
            SDL_FreeSurface(oldest->second.surface);
            scaledBytes -= oldest->second.bytes;
            scaled.erase(oldest);
        }
        return &scaled[key];
    }

    /// The piece `src` of picture texture `tex` (its pixels bled already) stretched to w x h
    /// pixels, as a new surface in the texture's format.
    SDL_Surface* stretchedSurface(SDL_Texture* tex, const SDL_Rect& src, int w, int h) {
        Uint32 format = 0;
        int tw = 0, th = 0, pitch = 0;
        void* pixels = nullptr;
        if (SDL_QueryTexture(tex, &format, nullptr, &tw, &th) != 0 ||
            SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0)
            return nullptr;
        SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, format);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        SDL_Rect to{0, 0, w, h};
        bool ok = in && out;
        if (ok && w == src.w && h == src.h) {
            SDL_SetSurfaceBlendMode(in, SDL_BLENDMODE_NONE);
            SDL_Rect piece = src;
            ok = SDL_BlitSurface(in, &piece, out, &to) == 0;
        } else if (ok) {
            ok = SDL_SoftStretchLinear(in, &src, out, &to) == 0;
        }
        if (in)
            SDL_FreeSurface(in);
        SDL_UnlockTexture(tex);
        if (!ok && out) {
            SDL_FreeSurface(out);
            out = nullptr;
        }
        return out;
    }

    /// `surface` in the drawing format, which blends without a conversion per pixel.
    SDL_Surface* drawingCopy(SDL_Surface* surface, bool cover) const {
        const Uint32 format = cover && coverFormat != SDL_PIXELFORMAT_UNKNOWN ? coverFormat : textureFormat;
        if (surface->format->format != format)
            if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0)) {
                SDL_FreeSurface(surface);
                surface = converted;
            }
        SDL_SetSurfaceBlendMode(surface, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return surface;
    }
    // A copy made for one draw only (a size seen once so far); it goes with the next one.
    Scaled once;
    ScaledKey onceKey;
    void dropOnce() {
        if (once.surface)
            SDL_FreeSurface(once.surface);
        once = {};
    }

    static constexpr uint32_t kWhite = 0xFFFFFFFFu;
    static uint32_t packed(SDL_Color c) {
        return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 |
               c.a;
    }

    /// The piece `src` of picture texture `tex` stretched to w x h pixels with the tint `mod` in
    /// its pixels; nullptr for what is not a picture. Kept once asked for twice within a short
    /// while; before that made for the one draw. A copy of it costs least to draw.
    const Scaled* stretched(SDL_Texture* tex, const SDL_Rect& src, int w, int h, SDL_Color mod) {
        auto pic = pictureOf.find(tex);
        if (pic == pictureOf.end() || w <= 0 || h <= 0 || w > 4096 || h > 4096)
            return nullptr;
        const ScaledKey key{idOf(tex), src.x, src.y, src.w, src.h, w, h, kNoTurn, packed(mod)};
        if (auto it = scaled.find(key); it != scaled.end()) {
            it->second.used = frame;
            return &it->second;
        }
        if (seen.size() > 4096)
            for (auto it = seen.begin(); it != seen.end();)
                it = it->second < frame - kKeepAfter ? seen.erase(it) : std::next(it);
        long& last = seen[key];
        // Asked for again soon: a ball that wobbles between two sizes keeps both, a size passed
        // through once in a scaling animation is not kept.
        const bool again = last != 0 && last >= frame - kKeepAfter;
        last = frame;
        if (once.surface && onceKey == key) {
            // The copy made for one draw is asked for again: kept or drawn once more as it is.
            if (!again)
                return &once;
            const Scaled made = once;
            once = {};
            return keep(key, made.surface, made.cover);
        }
        SDL_Surface* out = stretchedSurface(tex, src, w, h);
        if (out && packed(mod) != kWhite) {
            // Alpha in byte 3 in both texture formats; red first or third.
            const bool redThird = out->format->format == SDL_PIXELFORMAT_ARGB8888;
            const Uint8 m0 = redThird ? mod.b : mod.r, m2 = redThird ? mod.r : mod.b;
            auto* p = static_cast<uint8_t*>(out->pixels);
            for (int y = 0; y < out->h; ++y)
                for (uint8_t *q = p + static_cast<size_t>(y) * out->pitch, *end = q + out->w * 4; q < end; q += 4) {
                    q[0] = static_cast<uint8_t>(q[0] * m0 / 255);
                    q[1] = static_cast<uint8_t>(q[1] * mod.g / 255);
                    q[2] = static_cast<uint8_t>(q[2] * m2 / 255);
                    q[3] = static_cast<uint8_t>(q[3] * mod.a / 255);
                }
        }
        const bool cover = mod.a == 255 && opaque.count(tex) > 0;
        if (!out)
            return nullptr;
        out = drawingCopy(out, cover);
        if (again)
            return keep(key, out, cover);
        // Drawn from a copy made the same way, so that it looks as it will once kept.
        dropOnce();
        once = {out, cover, frame, 0};
        onceKey = key;
        return &once;
    }

    // ---- retained mode: drawing straight into the window's surface ----

    SDL_Surface* target = nullptr;  // the window's surface
    SDL_Point origin{};             // the game area's corner in it
    SDL_Rect clip{};                // the rectangle being redrawn, in game-area pixels
    bool queued = false;            // SDL drawing calls wait in the renderer's queue
    bool directFormats = false;     // the surface takes PixelBlend's rows

    /// Draws a kept copy at (x, y) of the game area inside the clip, after what the renderer
    /// still holds in its queue.
    void drawScaled(const Scaled& sc, int x, int y) {
        if (queued) {
            SDL_RenderFlush(r);
            queued = false;
        }
        SDL_Surface* s = sc.surface;
        const bool direct = directFormats && (sc.cover ? s->format->format == target->format->format
                                                       : s->format->format == SDL_PIXELFORMAT_ARGB8888);
        if (!direct) {
            SDL_Rect to{x, y, s->w, s->h}, part;
            if (!SDL_IntersectRect(&to, &clip, &part))
                return;
            SDL_Rect at{origin.x + x, origin.y + y, s->w, s->h};
            const SDL_Rect inside{origin.x + clip.x, origin.y + clip.y, clip.w, clip.h};
            SDL_SetClipRect(target, &inside);
            SDL_BlitSurface(s, nullptr, target, &at);
            SDL_SetClipRect(target, nullptr);
            return;
        }
        layRows(static_cast<const uint8_t*>(s->pixels), s->pitch, {x, y, s->w, s->h}, sc.cover);
    }

    /// Lays w x h pixels (rows `pitch` bytes apart) at `to` of the game area inside the clip:
    /// copied when `cover`, else blended as SDL's blit blends them. Direct formats only.
    void layRows(const uint8_t* pixels, int pitch, const SDL_Rect& to, bool cover,
                 SDL_Color mod = {255, 255, 255, 255}) {
        SDL_Rect part;
        if (!SDL_IntersectRect(&to, &clip, &part))
            return;
        const auto* from = pixels + static_cast<size_t>(part.y - to.y) * static_cast<size_t>(pitch) +
                           static_cast<size_t>(part.x - to.x) * 4;
        auto* into = static_cast<uint8_t*>(target->pixels) +
                     static_cast<size_t>(origin.y + part.y) * target->pitch + static_cast<size_t>(origin.x + part.x) * 4;
        for (int row = 0; row < part.h; ++row, from += pitch, into += target->pitch) {
            if (cover)
                PixelBlend::copy(reinterpret_cast<const uint32_t*>(from), reinterpret_cast<uint32_t*>(into), part.w);
            else
                blendRow(reinterpret_cast<const uint32_t*>(from), reinterpret_cast<uint32_t*>(into), part.w, mod);
        }
    }

    /// Blends the piece `src` of a readable texture unstretched, tinted by `mod`, at whole
    /// pixels (x, y) of the game area, as the renderer's copy would; false when that cannot be
    /// done here (another format, a texture that cannot be read).
    bool layTexture(SDL_Texture* tex, const SDL_Rect& src, int x, int y, SDL_Color mod) {
        if (!directFormats || !lockable)
            return false;
        Uint32 format = 0;
        int tw = 0, th = 0;
        if (SDL_QueryTexture(tex, &format, nullptr, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
            src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tw || src.y + src.h > th)
            return false;
        if (queued) {
            SDL_RenderFlush(r);
            queued = false;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0)
            return false;
        const auto* from = static_cast<const uint8_t*>(pixels) + static_cast<size_t>(src.y) * static_cast<size_t>(pitch) +
                           static_cast<size_t>(src.x) * 4;
        layRows(from, pitch, {x, y, src.w, src.h}, false, mod);
        SDL_UnlockTexture(tex);
        return true;
    }

    /// The bled piece `src` of a picture stretched to w x h pixels, unturned: the source of
    /// every turned step of it, kept so that a spinning piece makes each new step from it
    /// instead of bleeding and stretching the whole picture again. A few hundred kilobytes at
    /// most; the least recently used go first.
    SDL_Surface* unturned(SDL_Texture* tex, const ScaledKey& key, const SDL_Rect& src, int w, int h) {
        if (auto it = unturnedPieces.find(key); it != unturnedPieces.end()) {
            it->second.used = frame;
            return it->second.surface;
        }
        SDL_Surface* made = stretchedSurface(tex, src, w, h);
        if (!made)
            return nullptr;
        keepSurface(unturnedPieces, unturnedBytes, kUnturnedBudget, key, made, w, h);
        return made;
    }
    void dropUnturned() { dropSurfaces(unturnedPieces, unturnedBytes); }

    /// Keeps surface `made` (w x h pixels) under `key` in `pieces`, which hold `held` bytes;
    /// over `budget` the least recently drawn go first.
    void keepSurface(KeyMap<Unturned>& pieces, size_t& held, size_t budget, const ScaledKey& key,
                     SDL_Surface* made, int w, int h) {
        const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        pieces[key] = {made, frame, bytes};
        held += bytes;
        while (held > budget && pieces.size() > 1) {
            auto oldest = pieces.begin();
            for (auto it = pieces.begin(); it != pieces.end(); ++it)
                if (it->second.used < oldest->second.used)
                    oldest = it;
            if (oldest->second.surface == made)
                break;
            SDL_FreeSurface(oldest->second.surface);
            held -= oldest->second.bytes;
            pieces.erase(oldest);
        }
    }
    static void dropSurfaces(KeyMap<Unturned>& pieces, size_t& held) {
        for (auto& [k, u] : pieces)
            SDL_FreeSurface(u.surface);
        pieces.clear();
        held = 0;
    }

    /// The piece `src` of picture texture `tex` at w x h pixels, flipped, then turned `degrees`
    /// clockwise on screen (to the nearest step), in a box of boxW x boxH pixels around its
    /// centre. Small pieces only (balls, fruit, creatures); bigger ones are left to SDL. Only
    /// the steps of the first quarter turn are kept; the others are those turned on by whole
    /// quarter turns, an exact reordering of their pixels into a scratch texture.
    /// The kept step of the first quarter turn that, turned on by `quarter` whole quarter
    /// turns, is the piece turned `degrees`; nullptr for what is not a small picture.
    SDL_Surface* turnedStep(SDL_Texture* tex, const SDL_Rect& src, int w, int h, double degrees, SDL_RendererFlip flip,
                            int& quarter, ScaledKey& key) {
        auto pic = pictureOf.find(tex);
        if (pic == pictureOf.end() || w <= 0 || h <= 0 || w > 256 || h > 256 || !std::isfinite(degrees))
            return nullptr;
        const long step = std::lround(degrees / kTurnStep);
        const int q = static_cast<int>(((step % kTurnSteps) + kTurnSteps) % kTurnSteps);
        quarter = q / (kTurnSteps / 4);
        const int base = q % (kTurnSteps / 4);
        key = {idOf(tex), src.x, src.y, src.w, src.h, w, h, base * 4 + static_cast<int>(flip), kWhite};
        return turnedBase(tex, key, src, w, h, base, flip);
    }
    /// Where pixel (0, y) of a step turned on by `quarter` quarter turns lies in the step `b`,
    /// and how far apart the pixels of that row lie.
    static const uint32_t* turnedRow(const SDL_Surface* b, int quarter, int y, ptrdiff_t& stride) {
        const auto* base32 = static_cast<const uint32_t*>(b->pixels);
        const int bw = b->w, bh = b->h;
        const ptrdiff_t bp = b->pitch / 4;
        switch (quarter) {
            case 0:
                stride = 1;
                return base32 + y * bp;  // (x, y)
            case 1:
                stride = -bp;
                return base32 + (bh - 1) * bp + y;  // (y, bh-1-x)
            case 2:
                stride = -1;
                return base32 + (bh - 1 - y) * bp + (bw - 1);  // (bw-1-x, bh-1-y)
            default:
                stride = bp;
                return base32 + (bw - 1 - y);  // (bw-1-y, x)
        }
    }
    std::vector<uint32_t> rowBuffer;
    std::vector<int> pieceIndices;
    /// Lays step `b` turned on by `quarter` quarter turns over the window at `to` (its box, in
    /// game-area pixels) inside the clip: the pixels a copy of the reordered step would give.
    void drawTurned(const SDL_Surface* b, int quarter, const SDL_Rect& to, SDL_Color mod) {
        if (queued) {
            SDL_RenderFlush(r);
            queued = false;
        }
        SDL_Rect part;
        if (!SDL_IntersectRect(&to, &clip, &part))
            return;
        rowBuffer.resize(static_cast<size_t>(part.w));
        auto* into = static_cast<uint8_t*>(target->pixels) +
                     static_cast<size_t>(origin.y + part.y) * target->pitch + static_cast<size_t>(origin.x + part.x) * 4;
        for (int y = part.y; y < part.y + part.h; ++y, into += target->pitch) {
            ptrdiff_t stride = 1;
            const uint32_t* p = turnedRow(b, quarter, y - to.y, stride) + (part.x - to.x) * stride;
            if (stride != 1) {
                for (int x = 0; x < part.w; ++x, p += stride)
                    rowBuffer[static_cast<size_t>(x)] = *p;
                p = rowBuffer.data();
            }
            blendRow(p, reinterpret_cast<uint32_t*>(into), part.w, mod);
        }
    }
    /// One row blended as SDL's blit blends it with that tint.
    void blendRow(const uint32_t* from, uint32_t* into, int n, SDL_Color mod) const {
        if (packed(mod) == kWhite)
            PixelBlend::over(from, into, n);
        else
            PixelBlend::overTinted(from, into, n,
                                   static_cast<uint32_t>(mod.a) << 24 | static_cast<uint32_t>(mod.r) << 16 |
                                       static_cast<uint32_t>(mod.g) << 8 | mod.b,
                                   target->format->Amask != 0);
    }

    SDL_Texture* turned(SDL_Texture* tex, const SDL_Rect& src, int w, int h, double degrees, SDL_RendererFlip flip,
                        int& boxW, int& boxH) {
        int quarter = 0;
        ScaledKey key;
        SDL_Surface* b = turnedStep(tex, src, w, h, degrees, flip, quarter, key);
        if (!b)
            return nullptr;
        const bool across = quarter % 2 == 1;
        boxW = across ? b->h : b->w;
        boxH = across ? b->w : b->h;
        SDL_Texture* t = scratch(boxW, boxH);
        if (!t)
            return nullptr;
        // A piece drawn in several rectangles of a frame is reordered once.
        auto& holds = scratchHolds[t];
        if (holds.first == key && holds.second == quarter)
            return t;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0)
            return nullptr;
        holds = {key, quarter};
        // Each row of the scratch is a row (quarters 0, 2) or a column (1, 3) of the base step.
        for (int oy = 0; oy < boxH; ++oy) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(oy) * pitch);
            ptrdiff_t stride = 1;
            const uint32_t* p = turnedRow(b, quarter, oy, stride);
            for (int ox = 0; ox < boxW; ++ox, p += stride)
                row[ox] = *p;
        }
        SDL_UnlockTexture(t);
        return t;
    }

    /// A streaming texture of w x h pixels in the drawing format, reused for every turned piece
    /// of that size (locking it first draws what still waits for its old pixels).
    SDL_Texture* scratch(int w, int h) {
        const auto key = std::make_pair(w, h);
        if (auto it = scratches.find(key); it != scratches.end())
            return it->second;
        if (scratches.size() >= kMaxScratches)
            dropScratches();
        SDL_Texture* t = SDL_CreateTexture(r, textureFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!t)
            return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        scratches[key] = t;
        return t;
    }
    void dropScratches() {
        SDL_RenderFlush(r);
        for (auto& [k, t] : scratches)
            SDL_DestroyTexture(t);
        scratches.clear();
        scratchHolds.clear();
    }

    /// Step `base` of the first quarter turn of a piece, in the drawing format; kept within a
    /// budget, the least recently used going first.
    SDL_Surface* turnedBase(SDL_Texture* tex, const ScaledKey& key, const SDL_Rect& src, int w, int h, int base,
                            SDL_RendererFlip flip) {
        if (auto it = turnedBases.find(key); it != turnedBases.end()) {
            it->second.used = frame;
            return it->second.surface;
        }
        const double a = base * kTurnStep * kDeg2Rad;
        const double c = std::cos(a), sn = std::sin(a);
        const int boxW = static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * sn))) + 2;
        const int boxH = static_cast<int>(std::ceil(std::fabs(w * sn) + std::fabs(h * c))) + 2;
        SDL_Surface* mid =
            unturned(tex, {std::get<0>(key), src.x, src.y, src.w, src.h, w, h, kNoTurn, kWhite}, src, w, h);
        // Colour in bytes 0-2 and alpha in byte 3, as in both texture formats.
        SDL_Surface* out = mid ? SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, mid->format->format) : nullptr;
        if (!out)
            return nullptr;
        // Bilinear samples weighted by alpha, so that clear pixels around add no colour.
        const auto* m = static_cast<const uint8_t*>(mid->pixels);
        auto* o = static_cast<uint8_t*>(out->pixels);
        const size_t mp = static_cast<size_t>(mid->pitch), op = static_cast<size_t>(out->pitch);
        auto px = [&](int x, int y) -> const uint8_t* {
            if (x < 0 || y < 0 || x >= w || y >= h)
                return nullptr;
            if (flip & SDL_FLIP_HORIZONTAL)
                x = w - 1 - x;
            if (flip & SDL_FLIP_VERTICAL)
                y = h - 1 - y;
            return m + static_cast<size_t>(y) * mp + static_cast<size_t>(x) * 4;
        };
        for (int oy = 0; oy < boxH; ++oy)
            for (int ox = 0; ox < boxW; ++ox) {
                const double dx = ox + 0.5 - boxW * 0.5, dy = oy + 0.5 - boxH * 0.5;
                const double u = dx * c + dy * sn + w * 0.5 - 0.5, v = -dx * sn + dy * c + h * 0.5 - 0.5;
                const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
                const float fx = static_cast<float>(u - x0), fy = static_cast<float>(v - y0);
                const uint8_t* q4[4] = {px(x0, y0), px(x0 + 1, y0), px(x0, y0 + 1), px(x0 + 1, y0 + 1)};
                const float wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                float alpha = 0, col[3] = {0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    if (!q4[k])
                        continue;
                    const float aw = q4[k][3] * wt[k];
                    alpha += aw;
                    for (int ch = 0; ch < 3; ++ch)
                        col[ch] += q4[k][ch] * aw;
                }
                uint8_t* d = o + static_cast<size_t>(oy) * op + static_cast<size_t>(ox) * 4;
                for (int ch = 0; ch < 3; ++ch)
                    d[ch] = static_cast<uint8_t>(alpha > 0 ? std::clamp(col[ch] / alpha, 0.0f, 255.0f) + 0.5f : 0.0f);
                d[3] = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f) + 0.5f);
            }
        SDL_Surface* made = SDL_ConvertSurfaceFormat(out, textureFormat, 0);
        SDL_FreeSurface(out);
        if (!made)
            return nullptr;
        keepSurface(turnedBases, turnedBytes, kTurnedBudget, key, made, boxW, boxH);
        return made;
    }
    void dropTurned() {
        dropSurfaces(turnedBases, turnedBytes);
        dropScratches();
    }

    void dropPictures() {
        dropScaled();
        for (auto& [k, t] : textures)
            destroy(t.tex);
        textures.clear();
        mips.clear();
    }
    void dropAll() {
        dropPictures();
        for (auto& [k, e] : texts) {
            destroy(e.fill.tex);
            destroy(e.outline.tex);
        }
        texts.clear();
    }

    // Level 0 is the picture itself, each further level half the size before.
    const Image& level(const Image* img, int lv) {
        if (lv == 0)
            return PixelStore::pixels(img);
        auto& chain = mips[img];
        while (static_cast<int>(chain.size()) < lv)
            chain.push_back(halve(chain.empty() ? PixelStore::pixels(img) : chain.back()));
        return chain[static_cast<size_t>(lv - 1)];
    }
    static int levelFor(const Image* img, float pixelsWide, float pixelsHigh) {
        float s = std::min(pixelsWide / static_cast<float>(img->width), pixelsHigh / static_cast<float>(img->height));
        int lv = 0;
        // Keep the texture at most twice the size it is drawn: linear filtering stays smooth.
        while (lv < kMaxMipLevels && s < 0.5f && (img->width >> (lv + 1)) >= 2 && (img->height >> (lv + 1)) >= 2) {
            s *= 2;
            ++lv;
        }
        return lv;
    }
    Texture texture(const Image* img, int lv) {
        auto key = std::make_pair(img, lv);
        auto it = textures.find(key);
        if (it != textures.end())
            return it->second;
        const Image& pixels = level(img, lv);
        Texture t{make(pixels, true), pixels.width, pixels.height};
        textures.emplace(key, t);
        if (t.tex) {
            pictureOf[t.tex] = key;
            bool solid = true;
            for (size_t i = 3; i < pixels.pixels.size() && solid; i += 4)
                solid = pixels.pixels[i] == 255;
            if (solid)
                opaque.insert(t.tex);
        }
        // The texture has all that drawing needs (stretched copies are made from it): the
        // halved copies and the picture's own pixels may go.
        mips.erase(img);
        if (t.tex)
            PixelStore::release(img);
        return t;
    }

    // ---- the two drawing calls: drawn at once, or recorded ----

    static void mix(uint64_t& h, const void* data, size_t n) {
        // Eight bytes a step (vertex lists run to tens of kilobytes a frame), then the rest.
        const auto* b = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, b + i, 8);
            h = (h ^ w) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        for (; i < n; ++i)
            h = (h ^ b[i]) * 0x100000001B3ull;
    }
    static uint64_t idOf(const SDL_Texture* t) {
        return t ? reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(const_cast<SDL_Texture*>(t))) : 0;
    }
    static SDL_Rect bounds(float x0, float y0, float x1, float y1) {
        // Filtering and antialiased edges reach a pixel beyond the shape.
        int l = static_cast<int>(std::floor(x0)) - 2, t = static_cast<int>(std::floor(y0)) - 2;
        int rr = static_cast<int>(std::ceil(x1)) + 2, b = static_cast<int>(std::ceil(y1)) + 2;
        return {l, t, std::max(0, rr - l), std::max(0, b - t)};
    }

    void copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& d, double angle, SDL_RendererFlip flip,
              SDL_Color mod) {
        if (!rec) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(tex, mod.a);
            SDL_RenderCopyExF(r, tex, &src, &d, angle, nullptr, flip);
            return;
        }
        Op op;
        op.tex = tex;
        op.src = src;
        op.dst = d;
        op.angle = angle;
        op.flip = flip;
        op.mod = mod;
        const float cx = d.x + d.w * 0.5f, cy = d.y + d.h * 0.5f;
        const double a = angle * kDeg2Rad;
        const float ex = 0.5f * (std::fabs(d.w * static_cast<float>(std::cos(a))) +
                                 std::fabs(d.h * static_cast<float>(std::sin(a))));
        const float ey = 0.5f * (std::fabs(d.w * static_cast<float>(std::sin(a))) +
                                 std::fabs(d.h * static_cast<float>(std::cos(a))));
        op.box = bounds(cx - ex, cy - ey, cx + ex, cy + ey);
        if (mod.a == 255 && flip == SDL_FLIP_NONE && std::fabs(angle) < 0.01 && opaque.count(tex) > 0) {
            // Replayed as a plain copy that writes every pixel of its target; a pixel short of
            // the edges on each side, whichever way the renderer rounds them.
            const int x0 = static_cast<int>(std::ceil(d.x)) + 1, y0 = static_cast<int>(std::ceil(d.y)) + 1;
            const int x1 = static_cast<int>(std::floor(d.x + d.w)) - 2, y1 = static_cast<int>(std::floor(d.y + d.h)) - 2;
            if (x1 > x0 && y1 > y0)
                op.solid = {x0, y0, x1 - x0, y1 - y0};
        }
        uint64_t h = 0xCBF29CE484222325ull;
        const uint64_t id = idOf(tex);
        mix(h, &id, sizeof id);
        mix(h, &src, sizeof src);
        mix(h, &d, sizeof d);
        mix(h, &angle, sizeof angle);
        mix(h, &flip, sizeof flip);
        mix(h, &mod, sizeof mod);
        op.hash = h;
        rec->ops.push_back(op);
    }

    void geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
        if (!rec) {
            if (tex)
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, tex, v, nv, idx, ni);
            return;
        }
        if (nv <= 0 || ni <= 0)
            return;
        Op op;
        op.geometry = true;
        op.tex = tex;
        op.firstVertex = rec->vx.size();
        op.vertices = static_cast<size_t>(nv);
        op.firstIndex = rec->idx.size();
        op.indices = static_cast<size_t>(ni);
        rec->vx.insert(rec->vx.end(), v, v + nv);
        rec->idx.insert(rec->idx.end(), idx, idx + ni);
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (int i = 1; i < nv; ++i) {
            x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
        }
        op.box = bounds(x0, y0, x1, y1);
        if (ni > 6) {
            // Particles and strips spread over the screen: what changed is where their pieces
            // were and are, two triangles at a time, not the box around them all.
            op.firstPart = rec->parts.size();
            for (int i = 0; i < ni; i += 6) {
                const int end = std::min(ni, i + 6);
                float l = v[idx[i]].position.x, rt = l, tp = v[idx[i]].position.y, bt = tp;
                for (int k = i; k < end; ++k) {
                    const SDL_FPoint q = idx[k] >= 0 && idx[k] < nv ? v[idx[k]].position : v[0].position;
                    l = std::min(l, q.x), rt = std::max(rt, q.x), tp = std::min(tp, q.y), bt = std::max(bt, q.y);
                }
                rec->parts.push_back(bounds(l, tp, rt, bt));
            }
            op.parts = rec->parts.size() - op.firstPart;
        }
        uint64_t h = 0x84222325CBF29CE4ull;
        const uint64_t id = idOf(tex);
        mix(h, &id, sizeof id);
        mix(h, v, sizeof(SDL_Vertex) * static_cast<size_t>(nv));
        mix(h, idx, sizeof(int) * static_cast<size_t>(ni));
        op.hash = h;
        rec->ops.push_back(op);
    }

    /// Draws one recorded call again.
    void replay(const Frame& f, const Op& op) {
        if (op.geometry) {
            queued = true;
            if (op.tex) {
                SDL_SetTextureBlendMode(op.tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(op.tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.tex, 255);
            }
            const int* idx = f.idx.data() + op.firstIndex;
            int indices = static_cast<int>(op.indices);
            if (op.parts > 0 && !contains(clip, op.box)) {
                // Only the pieces in the rectangle: the others would all be cut away.
                pieceIndices.clear();
                for (size_t k = 0; k < op.parts; ++k)
                    if (SDL_HasIntersection(&f.parts[op.firstPart + k], &clip)) {
                        const size_t from = k * 6, to = std::min(op.indices, from + 6);
                        pieceIndices.insert(pieceIndices.end(), idx + from, idx + to);
                    }
                if (pieceIndices.empty())
                    return;
                idx = pieceIndices.data();
                indices = static_cast<int>(pieceIndices.size());
            }
            SDL_RenderGeometry(r, op.tex, f.vx.data() + op.firstVertex, static_cast<int>(op.vertices), idx, indices);
        } else if (std::fabs(op.angle) < 0.01 && op.flip == SDL_FLIP_NONE) {
            SDL_Texture* tex = op.tex;
            SDL_Rect src = op.src;
            SDL_Color mod = op.mod;
            const int w = static_cast<int>(std::lround(op.dst.w)), h = static_cast<int>(std::lround(op.dst.h));
            if ((w != src.w || h != src.h || packed(mod) != kWhite) &&
                std::fabs(op.dst.w - static_cast<float>(w)) < 0.01f &&
                std::fabs(op.dst.h - static_cast<float>(h)) < 0.01f) {
                if (const Scaled* sc = stretched(op.tex, op.src, w, h, mod)) {
                    // Placed where the software renderer would put it: whole pixels, cut towards zero.
                    const int x = static_cast<int>(op.dst.x), y = static_cast<int>(op.dst.y);
                    if (static_cast<int>(op.dst.w) == w && static_cast<int>(op.dst.h) == h) {
                        drawScaled(*sc, x, y);
                        return;
                    }
                }
            }
            // An opaque picture drawn at full alpha covers what lies under it: a plain copy.
            const bool cover = mod.a == 255 && opaque.count(tex) > 0;
            // Texts are drawn at one texel per pixel and at whole pixels: laid by our own rows,
            // tinted or not, the same bytes as the renderer's blit.
            if (!cover && w == src.w && h == src.h && op.dst.w == static_cast<float>(w) &&
                op.dst.h == static_cast<float>(h) && op.dst.x == std::floor(op.dst.x) &&
                op.dst.y == std::floor(op.dst.y) && std::fabs(op.dst.x) < 1e6f && std::fabs(op.dst.y) < 1e6f &&
                layTexture(tex, src, static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), mod))
                return;
            queued = true;
            SDL_SetTextureBlendMode(tex, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(tex, mod.a);
            SDL_RenderCopyF(r, tex, &src, &op.dst);
        } else {
            const int w = static_cast<int>(std::lround(op.dst.w)), h = static_cast<int>(std::lround(op.dst.h));
            const float cx = op.dst.x + op.dst.w * 0.5f, cy = op.dst.y + op.dst.h * 0.5f;
            if (directFormats && textureFormat == SDL_PIXELFORMAT_ARGB8888) {
                int quarter = 0;
                ScaledKey key;
                if (const SDL_Surface* b = turnedStep(op.tex, op.src, w, h, op.angle, op.flip, quarter, key)) {
                    const int bw = quarter % 2 == 1 ? b->h : b->w, bh = quarter % 2 == 1 ? b->w : b->h;
                    drawTurned(b, quarter,
                               {static_cast<int>(std::lround(cx - bw * 0.5f)),
                                static_cast<int>(std::lround(cy - bh * 0.5f)), bw, bh},
                               op.mod);
                    return;
                }
            }
            queued = true;
            int bw = 0, bh = 0;
            if (SDL_Texture* t = turned(op.tex, op.src, w, h, op.angle, op.flip, bw, bh)) {
                // A turned piece kept per angle step: a plain copy of its box around the centre.
                SDL_Rect d{static_cast<int>(std::lround(cx - bw * 0.5f)), static_cast<int>(std::lround(cy - bh * 0.5f)),
                           bw, bh};
                SDL_SetTextureColorMod(t, op.mod.r, op.mod.g, op.mod.b);
                SDL_SetTextureAlphaMod(t, op.mod.a);
                SDL_RenderCopy(r, t, nullptr, &d);
                return;
            }
            SDL_SetTextureBlendMode(op.tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(op.tex, op.mod.r, op.mod.g, op.mod.b);
            SDL_SetTextureAlphaMod(op.tex, op.mod.a);
            SDL_RenderCopyExF(r, op.tex, &op.src, &op.dst, op.angle, nullptr, op.flip);
        }
    }

    bool offscreen(SDL_FPoint c, float radius) const {
        return c.x + radius < 0 || c.y + radius < 0 || c.x - radius > W || c.y - radius > H;
    }

    /// A source rectangle of a picture (in level-0 pixels) drawn centred at `centre`,
    /// `size` in space units (negative flips), turned `angle` degrees counter-clockwise.
    void piece(const Image* img, int lv, SDL_FRect src, Vector2 centre, Vector2 size, float angle, Color tint,
               const View& v) {
        if (tint.a <= 0.002f || !finite2(centre) || !finite2(size))
            return;
        float w = std::fabs(size.x) * v.k, h = std::fabs(size.y) * v.k;
        if (w < 0.25f || h < 0.25f || w > 1e5f || h > 1e5f)
            return;
        SDL_FPoint c = v.px(centre);
        if (offscreen(c, 0.5f * (w + h)))
            return;
        Texture t = texture(img, lv);
        if (!t.tex)
            return;
        float f = static_cast<float>(t.width) / static_cast<float>(img->width);
        SDL_Rect s{static_cast<int>(std::floor(src.x * f)), static_cast<int>(std::floor(src.y * f)),
                   std::max(1, static_cast<int>(std::lround(src.w * f))),
                   std::max(1, static_cast<int>(std::lround(src.h * f)))};
        s.w = std::min(s.w, t.width - s.x);
        s.h = std::min(s.h, t.height - s.y);
        if (s.w <= 0 || s.h <= 0)
            return;
        SDL_FRect d{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        if (std::fabs(angle) < 0.01f) {
            // Edges on whole pixels: the slices of a nine-sliced frame meet without a seam at
            // any screen scale.
            const float x0 = std::round(d.x), y0 = std::round(d.y);
            d = {x0, y0, std::max(1.0f, std::round(d.x + d.w) - x0), std::max(1.0f, std::round(d.y + d.h) - y0)};
        }
        int flip = (size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (size.y < 0 ? SDL_FLIP_VERTICAL : 0);
        copy(t.tex, s, d, -angle, static_cast<SDL_RendererFlip>(flip), sdlColor(tint));
    }

    void picture(const Image* img, Vector2 centre, Vector2 size, float angle, Color tint, const View& v) {
        int lv = levelFor(img, std::fabs(size.x) * v.k, std::fabs(size.y) * v.k);
        piece(img, lv, {0, 0, static_cast<float>(img->width), static_cast<float>(img->height)}, centre, size, angle,
              tint, v);
    }

    void solid(Vector2 centre, Vector2 size, float angle, Color c, const View& v) {
        if (c.a <= 0.002f || !finite2(centre) || !finite2(size))
            return;
        SDL_Color col = sdlColor(c);
        Vector2 hx = rotate({size.x * 0.5f, 0}, angle), hy = rotate({0, size.y * 0.5f}, angle);
        Vector2 corners[4] = {centre - hx + hy, centre + hx + hy, centre + hx - hy, centre - hx - hy};
        SDL_Vertex vx[4];
        for (int i = 0; i < 4; ++i)
            vx[i] = {v.px(corners[i]), col, {0, 0}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        geometry(nullptr, vx, 4, idx, 6);
    }

    // ---- world ----

    /// Too faint or too small to show: its picture is not even made (nor kept in memory).
    static bool unseen(Color tint, Vector2 size, const View& v) {
        return tint.a <= 0.002f || !(std::fabs(size.x) * v.k >= 0.25f) || !(std::fabs(size.y) * v.k >= 0.25f);
    }

    void sprite(const SpriteRenderer& s, const View& v) {
        const Transform& t = s.transform();
        Vector3 ls = t.lossyScale();
        Vector2 size = s.drawnSize();
        size = {size.x * ls.x * (s.flipX ? -1.0f : 1.0f), size.y * ls.y * (s.flipY ? -1.0f : 1.0f)};
        if (unseen(s.color, size, v))
            return;
        const SpriteAtlas::Entry* e = s.entry();
        if (!e || !e->image)
            return;
        picture(e->image, t.position().xy() + s.offset, size, t.angleZ(), s.color, v);
    }

    void line(const LineRenderer& l, const View& v) {
        std::vector<Vector2> pts = l.worldPoints();
        float half = 0.5f * std::fabs(l.width) * v.k;
        if (pts.size() < 2 || !(half > 0.05f) || l.color.a <= 0.002f)
            return;
        std::vector<SDL_FPoint> p;
        for (Vector2 w : pts) {
            if (!finite2(w))
                continue;
            SDL_FPoint q = v.px(w);
            if (!p.empty() && std::hypot(q.x - p.back().x, q.y - p.back().y) < 0.01f)
                continue;
            p.push_back(q);
        }
        if (p.size() < 2)
            return;
        SDL_Color col = sdlColor(l.color);
        std::vector<SDL_Vertex> vx;
        std::vector<int> idx;
        auto normal = [](SDL_FPoint a, SDL_FPoint b) {
            float dx = b.x - a.x, dy = b.y - a.y, m = std::hypot(dx, dy);
            return Vector2{-dy / m, dx / m};
        };
        for (size_t i = 0; i < p.size(); ++i) {
            Vector2 n;
            float len = half;
            if (i == 0) {
                n = normal(p[0], p[1]);
            } else if (i + 1 == p.size()) {
                n = normal(p[i - 1], p[i]);
            } else {
                // Mitre joint, limited so sharp turns do not spike.
                Vector2 n0 = normal(p[i - 1], p[i]), n1 = normal(p[i], p[i + 1]);
                n = (n0 + n1).normalized();
                if (n.sqrMagnitude() < 0.5f)
                    n = n0;
                float d = Vector2::dot(n, n0);
                len = half / std::max(d, 0.5f);
            }
            vx.push_back({{p[i].x + n.x * len, p[i].y + n.y * len}, col, {0, 0}});
            vx.push_back({{p[i].x - n.x * len, p[i].y - n.y * len}, col, {0, 0}});
            if (i > 0) {
                int b = static_cast<int>(2 * (i - 1));
                idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
            }
        }
        geometry(nullptr, vx.data(), static_cast<int>(vx.size()), idx.data(), static_cast<int>(idx.size()));
    }

    void particles(const ParticleSystem& ps, const View& v) {
        if (ps.particles().empty())
            return;
        const SpriteAtlas::Entry* e = ps.sprite.empty() ? nullptr : SpriteAtlas::find(ps.sprite);
        Texture t;
        if (e && e->image) {
            float px = std::max(1.0f, ps.startSize * v.k);
            t = texture(e->image, levelFor(e->image, px, px));
            if (t.tex) {
                SDL_SetTextureColorMod(t.tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(t.tex, 255);
            }
        }
        std::vector<SDL_Vertex> vx;
        std::vector<int> idx;
        vx.reserve(ps.particles().size() * 4);
        idx.reserve(ps.particles().size() * 6);
        // A particle's size is the longer side of its picture; the other follows the picture.
        float sx = 1, sy = 1;
        if (e && e->size.x > 0 && e->size.y > 0) {
            if (e->size.x < e->size.y)
                sx = e->size.x / e->size.y;
            else
                sy = e->size.y / e->size.x;
        }
        for (const auto& p : ps.particles()) {
            float half = 0.5f * ps.sizeOf(p) * v.k;
            Color c = ps.colorOf(p);
            if (!(half > 0.1f) || c.a <= 0.002f || !finite2(p.position))
                continue;
            SDL_FPoint q = v.px(p.position);
            if (offscreen(q, half))
                continue;
            SDL_Color col = sdlColor(c);
            int b = static_cast<int>(vx.size());
            const float hx = half * sx, hy = half * sy;
            // Corners around the centre, turned so that the picture's bottom leads the motion.
            float cs = 1, sn = 0;
            if (ps.alignToVelocity) {
                Vector2 vel = p.velocity + ps.driftOf(p);
                float len = std::sqrt(vel.x * vel.x + vel.y * vel.y);
                if (len > 1e-4f) {
                    // Screen y runs down: a fall straight down needs no turn.
                    cs = -vel.y / len;
                    sn = -vel.x / len;
                }
            }
            auto corner = [&](float dx, float dy) {
                return SDL_FPoint{q.x + dx * cs - dy * sn, q.y + dx * sn + dy * cs};
            };
            vx.push_back({corner(-hx, -hy), col, {0, 0}});
            vx.push_back({corner(hx, -hy), col, {1, 0}});
            vx.push_back({corner(hx, hy), col, {1, 1}});
            vx.push_back({corner(-hx, hy), col, {0, 1}});
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        if (!vx.empty())
            geometry(t.tex, vx.data(), static_cast<int>(vx.size()), idx.data(), static_cast<int>(idx.size()));
    }

    // ---- interface ----

    /// A picture in a box: `fill` crops from the left; `border` (picture pixels) nine-slices.
    void boxed(const SpriteAtlas::Entry& e, Vector2 centre, Vector2 size, float angle, Color tint, float fill,
               float border, float unitPerPicturePixel, const View& v) {
        const Image* img = e.image;
        const float iw = static_cast<float>(img->width), ih = static_cast<float>(img->height);
        fill = std::isfinite(fill) ? clamp01(fill) : 1.0f;
        if (fill <= 0)
            return;
        float b = std::isfinite(border) ? std::clamp(border, 0.0f, std::min(iw, ih) * 0.5f) : 0.0f;
        if (b <= 0) {
            int lv = levelFor(img, std::fabs(size.x) * v.k, std::fabs(size.y) * v.k);
            Vector2 s{size.x * fill, size.y};
            Vector2 off = rotate({-size.x * (1 - fill) * 0.5f, 0}, angle);
            piece(img, lv, {0, 0, iw * fill, ih}, centre + off, s, angle, tint, v);
            return;
        }
        // Nine slices: corners keep their size, edges stretch one way, the middle both.
        Vector2 box{std::fabs(size.x), std::fabs(size.y)};
        float db = b * unitPerPicturePixel;
        db = std::min({db, box.x * 0.5f, box.y * 0.5f});
        int lv = levelFor(img, db * v.k * iw / b, db * v.k * ih / b);
        const float srcX[4] = {0, b, iw - b, iw}, srcY[4] = {0, b, ih - b, ih};
        const float dstX[4] = {-box.x * 0.5f, -box.x * 0.5f + db, box.x * 0.5f - db, box.x * 0.5f};
        const float dstY[4] = {box.y * 0.5f, box.y * 0.5f - db, -box.y * 0.5f + db, -box.y * 0.5f};
        const float right = -box.x * 0.5f + box.x * fill;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                float x0 = dstX[col], x1 = std::min(dstX[col + 1], right);
                if (x1 - x0 <= 1e-6f)
                    continue;
                float sw = (srcX[col + 1] - srcX[col]) * (x1 - x0) / std::max(dstX[col + 1] - dstX[col], 1e-6f);
                SDL_FRect src{srcX[col], srcY[row], sw, srcY[row + 1] - srcY[row]};
                Vector2 pc{(x0 + x1) * 0.5f, (dstY[row] + dstY[row + 1]) * 0.5f};
                Vector2 ps{x1 - x0, dstY[row] - dstY[row + 1]};
                piece(img, lv, src, centre + rotate(pc, angle), ps, angle, tint, v);
            }
    }

    void image(const UIImage& im, const Canvas::Pose& pose, Vector2 size, Color tint, float unit, const View& v) {
        Color c = mul(im.color, tint);
        if (im.sprite.empty()) {
            solid(pose.position, size, pose.angle, c, v);
            return;
        }
        if (unseen(c, size, v))
            return;
        const SpriteAtlas::Entry* e = im.entry();
        if (!e || !e->image)
            return;
        if (im.preserveAspect && e->size.y > 0 && size.y != 0) {
            float aspect = e->size.x / e->size.y;
            if (std::fabs(size.x) > std::fabs(size.y) * aspect)
                size.x = std::copysign(std::fabs(size.y) * aspect, size.x);
            else
                size.y = std::copysign(std::fabs(size.x) / aspect, size.y);
        }
        float perPixel = e->size.x * Canvas::kCanvasUnitsPerWorldUnit / static_cast<float>(e->image->width) * unit *
                         std::fabs(pose.scale.x);
        boxed(*e, pose.position, size, pose.angle, c, im.fillAmount, im.border, perPixel, v);
    }

    void slider(const UISlider& s, const Canvas::Pose& pose, Vector2 size, Color tint, float unit, const View& v) {
        if (const SpriteAtlas::Entry* e = s.background.empty() ? nullptr : SpriteAtlas::find(s.background);
            e && e->image)
            boxed(*e, pose.position, size, pose.angle, mul(s.backgroundColor, tint), 1, 0, 0, v);
        float n = s.normalized();
        if (n <= 0)
            return;
        Vector2 pad{std::fabs(s.fillPadding.x * pose.scale.x) * unit, std::fabs(s.fillPadding.y * pose.scale.y) * unit};
        Vector2 inner{std::copysign(std::max(0.0f, std::fabs(size.x) - 2 * pad.x), size.x),
                      std::copysign(std::max(0.0f, std::fabs(size.y) - 2 * pad.y), size.y)};
        if (const SpriteAtlas::Entry* e = s.fill.empty() ? nullptr : SpriteAtlas::find(s.fill); e && e->image)
            boxed(*e, pose.position, inner, pose.angle, mul(s.fillColor, tint), n, 0, 0, v);
    }

    /// A text's block. Drawn in the same colours two frames in a row, its colours go into its
    /// pixels: a tinted copy costs the software renderer about three times a plain one. Until
    /// then, and for colours that keep changing (fades), the white block is tinted.
    TextEntry* textBlock(const UIText& t, const std::string& text, int px, int outlinePx, SDL_Color& fill,
                         SDL_Color& outline) {
        Font::Align align = t.align == UIText::Left    ? Font::Left
                            : t.align == UIText::Right ? Font::Right
                                                       : Font::Center;
        // Built in kept buffers: a dozen texts a frame look themselves up.
        std::string& key = textKey;
        key.assign(text);
        char sizes[32];
        char* end = sizes;
        *end++ = '\x1f';
        end = std::to_chars(end, sizes + 15, px).ptr;
        *end++ = '/';
        end = std::to_chars(end, sizes + 30, outlinePx).ptr;
        *end++ = '/';
        key.append(sizes, end);
        key += t.bold ? 'b' : 'r';
        key += static_cast<char>('0' + static_cast<int>(align));
        const bool plain = packed(fill) == kWhite && (outlinePx == 0 || packed(outline) == kWhite);
        bool baked = false;
        if (!plain) {
            std::string& coloured = colouredKey;
            coloured.assign(key);
            coloured += '\x1e';
            for (Uint8 c : {fill.r, fill.g, fill.b, fill.a, outline.r, outline.g, outline.b, outline.a})
                coloured += static_cast<char>(c);
            if (texts.count(coloured) > 0) {
                baked = true;
            } else {
                long& last = textSeen[coloured];
                baked = last == frame - 1;
                last = frame;
            }
            if (baked)
                key.swap(coloured);
        }
        auto it = texts.find(key);
        if (it == texts.end()) {
            Font* f = Font::get(t.bold);
            if (!f)
                return nullptr;
            Font::Block block;
            TextEntry e;
            if (f->render(text, px, outlinePx, align, block)) {
                if (baked) {
                    tintPixels(block.fill, fill);
                    tintPixels(block.outline, outline);
                }
                e.fill = {make(block.fill), block.fill.width, block.fill.height};
                if (!block.outline.empty())
                    e.outline = {make(block.outline), block.outline.width, block.outline.height};
            }
            it = texts.emplace(key, e).first;
        }
        if (baked)
            fill = outline = {255, 255, 255, 255};
        it->second.used = frame;
        return &it->second;
    }
    static void tintPixels(Image& img, SDL_Color c) {
        for (size_t i = 0; i + 3 < img.pixels.size(); i += 4) {
            img.pixels[i] = static_cast<uint8_t>(img.pixels[i] * c.r / 255);
            img.pixels[i + 1] = static_cast<uint8_t>(img.pixels[i + 1] * c.g / 255);
            img.pixels[i + 2] = static_cast<uint8_t>(img.pixels[i + 2] * c.b / 255);
            img.pixels[i + 3] = static_cast<uint8_t>(img.pixels[i + 3] * c.a / 255);
        }
    }

    void text(const UIText& t, const Canvas::Pose& pose, Vector2 rect, Vector2 size, Color tint, float unit,
              const View& v) {
        if (t.text.empty() || !std::isfinite(t.fontSize))
            return;
        // A text wider (or with more lines) than its box is broken into lines or drawn smaller.
        const TextFit::Result fit =
            t.keepSize ? TextFit::Result{t.text, 1, true, false, {}}
                       : TextFit::layout(t.text, t.fontSize, t.bold, t.outline.a > 0.002f ? t.outlineWidth : 0, rect,
                                         t.shrinkToFit);
        float scaleY = std::fabs(pose.scale.y) * unit * v.k;
        int px = static_cast<int>(std::lround(t.fontSize * scaleY));
        if (fit.changed)
            px = std::max(2, static_cast<int>(std::floor(static_cast<float>(px) * fit.scale)));
        if (px < 2 || px > 512)
            return;
        Color fillColor = mul(t.color, tint), outlineColor = mul(t.outline, tint);
        int outlinePx = 0;
        if (outlineColor.a > 0.002f && std::isfinite(t.outlineWidth) && t.outlineWidth > 0)
            outlinePx = std::clamp(static_cast<int>(std::lround(t.outlineWidth * scaleY * fit.scale)), 1, px);
        SDL_Color fillMod = sdlColor(fillColor), outlineMod = sdlColor(outlineColor);
        TextEntry* e = textBlock(t, fit.text, px, outlinePx, fillMod, outlineMod);
        if (!e || !e->fill.tex)
            return;
        // The block is drawn at one texel per pixel; its size in space units follows from that.
        Vector2 block{static_cast<float>(e->fill.width) / v.k, static_cast<float>(e->fill.height) / v.k};
        float boxW = std::fabs(size.x);
        if (t.shrinkToFit && !fit.changed && block.x > boxW && boxW > 0) {
            // Once more at the size that fits (both sizes stay cached while the text shows).
            const float k = boxW / block.x;
            const int smaller = std::max(2, static_cast<int>(std::floor(static_cast<float>(px) * k)));
            const int smallerOutline = outlinePx > 0 ? std::max(1, static_cast<int>(std::lround(outlinePx * k))) : 0;
            SDL_Color smallerFill = sdlColor(fillColor), smallerOutlineMod = sdlColor(outlineColor);
            if (TextEntry* f = textBlock(t, fit.text, smaller, smallerOutline, smallerFill, smallerOutlineMod);
                f && f->fill.tex) {
                fillMod = smallerFill;
                outlineMod = smallerOutlineMod;
                e = f;
                block = {static_cast<float>(e->fill.width) / v.k, static_cast<float>(e->fill.height) / v.k};
            }
        }
        float x = t.align == UIText::Left    ? -boxW * 0.5f + block.x * 0.5f
                  : t.align == UIText::Right ? boxW * 0.5f - block.x * 0.5f
                                             : 0.0f;
        Vector2 centre = pose.position + rotate({x, 0}, pose.angle);
        auto draw = [&](const Texture& tex, SDL_Color c) {
            if (!tex.tex || c.a == 0)
                return;
            SDL_FPoint p = v.px(centre);
            float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
            SDL_FRect d{p.x - w * 0.5f, p.y - h * 0.5f, w, h};
            if (std::fabs(pose.angle) < 0.01f)
                d.x = std::round(d.x), d.y = std::round(d.y);  // crisp glyphs
            copy(tex.tex, SDL_Rect{0, 0, tex.width, tex.height}, d, -pose.angle, SDL_FLIP_NONE, c);
        };
        draw(e->outline, outlineMod);
        draw(e->fill, fillMod);
    }

    void element(const GameObject& o, Canvas::Pose pose, Color tint, float unit, const View& v) {
        for (auto& c : o.components()) {
            if (drawnKind(*c) != Drawn::Button)
                continue;
            if (auto* b = static_cast<const UIButton*>(c.get()); b->enabled()) {
                if (!b->interactable) {
                    tint = mul(tint, kDisabledTint);
                } else if (b->isPressed()) {
                    pose.scale = pose.scale * kPressedScale;
                    tint = mul(tint, kPressedTint);
                }
            }
            break;
        }
        Vector2 rect = UIRect::sizeOf(o);
        Vector2 size{rect.x * pose.scale.x * unit, rect.y * pose.scale.y * unit};
        for (auto& c : o.components()) {
            if (!c->enabled())
                continue;
            switch (drawnKind(*c)) {
                case Drawn::Image:
                    image(*static_cast<const UIImage*>(c.get()), pose, size, tint, unit, v);
                    break;
                case Drawn::Slider:
                    slider(*static_cast<const UISlider*>(c.get()), pose, size, tint, unit, v);
                    break;
                case Drawn::Text:
                    text(*static_cast<const UIText*>(c.get()), pose, rect, size, tint, unit, v);
                    break;
                default:
                    break;
            }
        }
        for (const Transform* ch : o.transform().children()) {
            const GameObject& g = ch->gameObject();
            if (!g.activeSelf() || g.markedForDestroy())
                continue;
            element(g, Canvas::compose(pose, *ch), tint, unit, v);
        }
    }

    // ---- the frame ----

    void fillBackground(Color bg, const SDL_Rect* rect) {
        queued = true;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_RenderFillRect(r, rect);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }

    /// Draws the scene into the current viewport, which is W x H game-screen pixels.
    void draw(Scene& scene) {
        ++frame;
        W = static_cast<float>(Screen::width());
        H = static_cast<float>(Screen::height());
        if (atlasGeneration != SpriteAtlas::generation()) {
            dropPictures();
            atlasGeneration = SpriteAtlas::generation();
        }
        GameObject* camObj = scene.findWithTag("MainCamera");
        Camera* cam = camObj ? camObj->getComponent<Camera>() : nullptr;
        Color bg = cam ? cam->backgroundColor : kNoCamera;
        if (rec)
            rec->background = bg;
        else
            fillBackground(bg, nullptr);

        View world;
        if (cam) {
            float ortho =
                cam->orthographicSize > 1e-4f && std::isfinite(cam->orthographicSize) ? cam->orthographicSize : 1.0f;
            Vector2 c = cam->transform().position().xy() + cam->drawOffset;
            world.k = H / (2 * ortho);
            world.offset = {W * 0.5f - c.x * world.k, H * 0.5f + c.y * world.k};
            drawList(scene, items);
            for (const DrawItem& item : items) {
                switch (item.kind) {
                    case DrawItem::Kind::Sprite:
                        sprite(*static_cast<const SpriteRenderer*>(item.component), world);
                        break;
                    case DrawItem::Kind::Line:
                        line(*static_cast<const LineRenderer*>(item.component), world);
                        break;
                    case DrawItem::Kind::Particles:
                        particles(*static_cast<const ParticleSystem*>(item.component), world);
                        break;
                }
            }
        }

        View screen{Canvas::screenScale(), {W * 0.5f, H * 0.5f}};
        for (Canvas* c : Canvas::inDrawOrder(scene)) {
            bool onScreen = c->mode == Canvas::Mode::Screen;
            if (!onScreen && !cam)
                continue;
            element(c->gameObject(), c->rootPose(), Color::white(), c->unitScale(), onScreen ? screen : world);
        }

        // Texts that change every frame (counters, pop-ups) would pile up otherwise.
        if (texts.size() > kTextCacheSize) {
            for (auto it = texts.begin(); it != texts.end();) {
                if (it->second.used < frame) {
                    destroy(it->second.fill.tex);
                    destroy(it->second.outline.tex);
                    it = texts.erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (textSeen.size() > kTextCacheSize)
            for (auto it = textSeen.begin(); it != textSeen.end();)
                it = it->second < frame ? textSeen.erase(it) : std::next(it);
    }
};

// ---- SdlRenderer ----

SdlRenderer::Target::~Target() {
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
}

namespace {
/// The window surface's own pixel format.
Uint32 exactSurfaceFormat(SDL_Window* window) {
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
    return s ? s->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
}
/// The window surface's pixel format with an alpha channel: textures in it blend onto the
/// surface without a conversion per pixel.
Uint32 surfaceFormat(SDL_Window* window) {
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
    if (s && (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888))
        return SDL_PIXELFORMAT_ARGB8888;
    return SDL_PIXELFORMAT_RGBA32;
}
}  // namespace

/// The retained mode's memory: the last frame's calls and when it was shown.
struct SdlRenderer::Retained {
    Painter::Frame last, spare;  // the frame shown, and the one being recorded
    bool full = true;            // the next frame redraws everything
    Uint64 shown = 0;  // when the last frame was due to be shown
    Uint64 lastChange = 0, changeBefore = 0;  // when the last two changed frames were shown
    std::vector<size_t> solid;                // the calls of the frame that cover with opaque pixels
    std::vector<SDL_Rect> pushed;             // the rectangles sent to the screen
};

SdlRenderer::SdlRenderer(std::shared_ptr<Target> target) : m_target(std::move(target)) {
    if (m_target && m_target->renderer)
        m_painter = std::make_unique<Painter>(m_target->renderer);
    if (m_target && m_target->retained) {
        m_retained = std::make_unique<Retained>();
        m_painter->textureFormat = surfaceFormat(m_target->window);
        m_painter->coverFormat = exactSurfaceFormat(m_target->window);
        m_painter->lockable = true;
    }
}

SdlRenderer::~SdlRenderer() {
    // Textures go before the renderer that made them (the target may go right after).
    m_painter.reset();
}

namespace {

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}
long areaOf(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

// Above this many rectangles a frame is redrawn whole.
constexpr size_t kMaxDamageRects = 64;
// Two rectangles become one where their common box has at most this many pixels more than
// the two together: each rectangle costs a pass over the calls and a request to the screen.
constexpr long kMergeSlack = 1024;
// For the screen alone the slack is wider: the X server copies pixels fast, requests slowly.
constexpr long kPushSlack = 8192;

/// Merges rectangles in place until no two are worth one. What stays may overlap a little;
/// a pixel redrawn twice comes out the same.
void mergeNear(std::vector<SDL_Rect>& rects, long slack = kMergeSlack) {
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size();) {
                const SDL_Rect u = unite(rects[i], rects[j]);
                if (areaOf(u) > areaOf(rects[i]) + areaOf(rects[j]) + slack) {
                    ++j;
                    continue;
                }
                rects[i] = u;
                rects[j] = rects.back();
                rects.pop_back();
                again = true;
            }
    }
}

/// The pixels a recorded call may touch: its box, or its pieces' boxes.
void addBoxes(const SdlRenderer::Painter::Frame& f, const SdlRenderer::Painter::Op& op, std::vector<SDL_Rect>& out) {
    if (op.parts == 0) {
        out.push_back(op.box);
        return;
    }
    out.insert(out.end(), f.parts.begin() + static_cast<std::ptrdiff_t>(op.firstPart),
               f.parts.begin() + static_cast<std::ptrdiff_t>(op.firstPart + op.parts));
}

/// The pixels that differ between two recorded frames: the boxes of the calls that only one
/// of them has. Calls both have, in the same order, draw the same pixels. Empty with `all`
/// set when the whole area must be redrawn.
std::vector<SDL_Rect> damage(const SdlRenderer::Painter::Frame& before, const SdlRenderer::Painter::Frame& now,
                             const SDL_Rect& area, bool& all) {
    std::vector<SDL_Rect> out;
    all = false;
    if (before.background.r != now.background.r || before.background.g != now.background.g ||
        before.background.b != now.background.b) {
        all = true;
        return out;
    }
    // The calls of the frame before by what they draw (then by order), kept between frames.
    static std::vector<std::pair<uint64_t, size_t>> earlier;
    static std::vector<char> kept;
    // Sorted only when a call is not where it was: a still frame needs no sort.
    bool sorted = false;
    kept.assign(before.ops.size(), 0);
    size_t lastKept = 0;
    bool inOrder = true;
    for (size_t n = 0; n < now.ops.size(); ++n) {
        const auto& op = now.ops[n];
        bool found = false;
        if (n < before.ops.size() && before.ops[n].hash == op.hash && !kept[n]) {
            // The common case: the same call in the same place of the list.
            found = true;
            kept[n] = 1;
            if (n < lastKept)
                inOrder = false;
            lastKept = n;
        } else {
            if (!sorted) {
                sorted = true;
                earlier.clear();
                for (size_t i = 0; i < before.ops.size(); ++i)
                    earlier.emplace_back(before.ops[i].hash, i);
                std::sort(earlier.begin(), earlier.end());
            }
            for (auto it = std::lower_bound(earlier.begin(), earlier.end(), std::make_pair(op.hash, size_t{0}));
                 it != earlier.end() && it->first == op.hash; ++it) {
                if (kept[it->second])
                    continue;
                kept[it->second] = 1;
                if (it->second < lastKept)
                    inOrder = false;
                lastKept = it->second;
                found = true;
                break;
            }
        }
        if (!found)
            addBoxes(now, op, out);
    }
    if (!inOrder) {
        // The same calls in another order: overlaps may now stack differently.
        all = true;
        out.clear();
        return out;
    }
    for (size_t i = 0; i < before.ops.size(); ++i)
        if (!kept[i])
            addBoxes(before, before.ops[i], out);
    // Clip to the area, then merge boxes whose common box is not much more than the two.
    std::vector<SDL_Rect> merged;
    for (SDL_Rect r : out) {
        SDL_Rect c;
        if (!SDL_IntersectRect(&r, &area, &c))
            continue;
        merged.push_back(c);
    }
    mergeNear(merged);
    long pixels = 0;
    for (const SDL_Rect& r : merged)
        pixels += static_cast<long>(r.w) * r.h;
    if (merged.size() > kMaxDamageRects || pixels > static_cast<long>(area.w) * area.h * 6 / 10) {
        all = true;
        merged.clear();
    }
    return merged;
}

}  // namespace

void SdlRenderer::renderRetained(Scene& scene) {
    Target& t = *m_target;
    Retained& st = *m_retained;
    if (t.surfaceStale) {
        // A new size: a new surface, and a renderer and textures for it.
        m_painter.reset();
        if (t.renderer)
            SDL_DestroyRenderer(t.renderer);
        t.renderer = nullptr;
        if (SDL_Surface* surface = SDL_GetWindowSurface(t.window))
            t.renderer = SDL_CreateSoftwareRenderer(surface);
        if (!t.renderer) {
            Log::error(std::string("renderer: no software renderer for the window (") + SDL_GetError() + ")");
            return;
        }
        m_painter = std::make_unique<Painter>(t.renderer);
        m_painter->textureFormat = surfaceFormat(t.window);
        m_painter->coverFormat = exactSurfaceFormat(t.window);
        m_painter->lockable = true;
        t.surfaceStale = false;
        st.full = true;
    }
    SDL_Renderer* r = t.renderer;
    const SDL_Rect vp{t.area.x, t.area.y, std::max(1, t.area.width), std::max(1, t.area.height)};
    Painter::Frame& now = st.spare;
    now.ops.clear();
    now.vx.clear();
    now.idx.clear();
    now.parts.clear();
    m_painter->rec = &now;
    SDL_RenderSetViewport(r, &vp);
    m_painter->draw(scene);
    m_painter->rec = nullptr;

    const SDL_Rect area{0, 0, vp.w, vp.h};
    bool all = st.full;
    std::vector<SDL_Rect> rects;
    if (!all)
        rects = damage(st.last, now, area, all);
    if (all) {
        SDL_RenderSetViewport(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, byte(kBars.r), byte(kBars.g), byte(kBars.b), 255);
        SDL_RenderClear(r);
        SDL_RenderSetViewport(r, &vp);
        rects = {area};
    }
    // Calls that cover their pixels with opaque ones: what lies under them needs no drawing.
    st.solid.clear();
    for (size_t i = 0; i < now.ops.size(); ++i)
        if (now.ops[i].solid.w > 0)
            st.solid.push_back(i);
    Painter& p = *m_painter;
    p.target = SDL_GetWindowSurface(t.window);
    if (!p.target) {
        Log::error(std::string("renderer: the window has no surface (") + SDL_GetError() + ")");
        return;
    }
    p.origin = {vp.x, vp.y};
    const SDL_PixelFormat* wf = p.target->format;
    p.directFormats = wf->BytesPerPixel == 4 && wf->Rmask == 0x00FF0000u && wf->Gmask == 0x0000FF00u &&
                      wf->Bmask == 0x000000FFu && p.textureFormat == SDL_PIXELFORMAT_ARGB8888;
    for (const SDL_Rect& d : rects) {
        SDL_RenderSetClipRect(r, &d);
        p.clip = d;
        size_t first = 0;
        bool covered = false;
        for (auto it = st.solid.rbegin(); it != st.solid.rend() && !covered; ++it)
            if (contains(now.ops[*it].solid, d)) {
                first = *it;
                covered = true;
            }
        if (!covered)
            m_painter->fillBackground(now.background, &d);
        for (size_t i = first; i < now.ops.size(); ++i)
            if (overlaps(now.ops[i].box, d))
                m_painter->replay(now, now.ops[i]);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
    p.queued = false;
    if (all) {
        SDL_UpdateWindowSurface(t.window);
    } else if (!rects.empty()) {
        st.pushed = rects;
        mergeNear(st.pushed, kPushSlack);
        for (SDL_Rect& d : st.pushed)
            d.x += vp.x, d.y += vp.y;
        SDL_UpdateWindowSurfaceRects(t.window, st.pushed.data(), static_cast<int>(st.pushed.size()));
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    if (all || !rects.empty()) {
        st.changeBefore = st.lastChange;
        st.lastChange = SDL_GetPerformanceCounter();
    }
    std::swap(st.last, st.spare);
    st.full = false;
    m_redrawn = {static_cast<int>(rects.size()), 0, all};
    for (const SDL_Rect& d : rects)
        m_redrawn.pixels += areaOf(d);
    if (!m_paced)
        return;

    // Nothing waits for the display's refresh here: the frames are paced by hand. At full rate
    // input waits for the next frame, as it would for a refresh; a slower wait ends at once.
    const Uint64 tick = SDL_GetPerformanceCounter();
    const auto seconds = [freq](Uint64 from, Uint64 to) {
        return from == 0 ? 1e9 : static_cast<double>(to - from) / static_cast<double>(freq);
    };
    const int rate = idleRate(seconds(st.lastChange, tick), seconds(st.changeBefore, st.lastChange));
    const auto frameTicks = static_cast<int64_t>(freq / static_cast<Uint64>(rate));
    // Each frame is due a frame after the one before was due, not after it was shown: waits
    // of whole milliseconds then keep the rate on average instead of running a little fast.
    const int64_t due = static_cast<int64_t>(st.shown) + frameTicks;
    const int64_t left = due - static_cast<int64_t>(SDL_GetPerformanceCounter());
    if (st.shown != 0 && left > 0) {
        const int ms = static_cast<int>(left * 1000 / static_cast<int64_t>(freq));
        if (rate >= 60)
            SDL_Delay(static_cast<Uint32>(ms));
        else
            SDL_WaitEventTimeout(nullptr, ms);
    }
    const auto after = static_cast<int64_t>(SDL_GetPerformanceCounter());
    // Within a few milliseconds of the time due it counts as on time; a wait that input cut
    // short, a late frame or the first one starts the count again from now.
    const bool onTime = st.shown != 0 && after - due > -static_cast<int64_t>(freq / 250) && after - due < frameTicks;
    st.shown = static_cast<Uint64>(onTime ? due : after);
}

void SdlRenderer::redrawAll() {
    if (m_retained)
        m_retained->full = true;
}

int SdlRenderer::idleRate(double sinceLastChange, double betweenLastTwoChanges) {
    if (sinceLastChange < 0.5 && betweenLastTwoChanges < 0.5)
        return 60;  // something moves
    if (sinceLastChange < 0.07)
        return 60;  // a lone change, perhaps the start of a movement
    if (sinceLastChange < 2.0)
        return 20;
    return 5;
}

std::unique_ptr<Renderer> SdlRenderer::headless() { return std::make_unique<SdlRenderer>(nullptr); }

void SdlRenderer::render(Scene& scene) {
    if (m_retained) {
        renderRetained(scene);
        return;
    }
    if (!m_painter)
        return;
    SDL_Renderer* r = m_target->renderer;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawColor(r, byte(kBars.r), byte(kBars.g), byte(kBars.b), 255);
    SDL_RenderClear(r);
    drawGameArea(scene);
    SDL_RenderPresent(r);
}

SDL_Rect SdlRenderer::drawGameArea(Scene& scene) {
    // Draw only inside the letter-boxed game area.
    SDL_Renderer* r = m_target->renderer;
    const Area& a = m_target->area;
    SDL_Rect vp{a.x, a.y, std::max(1, a.width), std::max(1, a.height)};
    SDL_RenderSetViewport(r, &vp);
    SDL_Rect clip{0, 0, vp.w, vp.h};
    SDL_RenderSetClipRect(r, &clip);
    m_painter->draw(scene);
    SDL_RenderSetClipRect(r, nullptr);
    return vp;
}

bool SdlRenderer::saveScreenshot(Scene& scene, const std::string& path) {
    Image shot;
    if (!m_painter) {
        if (!drawToImage(scene, shot))
            return false;
        return savePng(shot, path);
    }
    // The back buffer is undefined after a present: draw the frame again, then read it back.
    SDL_Renderer* r = m_target->renderer;
    SDL_Rect vp = drawGameArea(scene);
    shot = Image(vp.w, vp.h);
    if (shot.empty() || SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, shot.pixels.data(), vp.w * 4) != 0) {
        Log::error(std::string("screenshot: cannot read the window's pixels (") + SDL_GetError() + ")");
        return false;
    }
    for (size_t i = 3; i < shot.pixels.size(); i += 4)
        shot.pixels[i] = 255;
    if (m_retained)
        m_retained->full = true;
    return savePng(shot, path);
}

std::vector<SdlRenderer::DrawItem> SdlRenderer::drawList(const Scene& scene) {
    std::vector<DrawItem> out;
    drawList(scene, out);
    return out;
}

void SdlRenderer::drawList(const Scene& scene, std::vector<DrawItem>& out) {
    // The scene's drawn components in scene order, found again only when the scene's objects
    // or components change: most objects draw nothing, and a frame would walk them all.
    struct Candidate {
        const GameObject* owner;
        const Component* component;
        Drawn kind;
    };
    thread_local std::vector<Candidate> candidates;
    thread_local uint64_t candidatesOf = 0;
    if (candidatesOf != scene.contentsVersion()) {
        candidatesOf = scene.contentsVersion();
        candidates.clear();
        for (auto& o : scene.objects())
            for (auto& c : o->components())
                if (Drawn k = drawnKind(*c); k == Drawn::Sprite || k == Drawn::Line || k == Drawn::Particles)
                    candidates.push_back({o.get(), c.get(), k});
    }
    out.clear();
    for (const Candidate& cand : candidates) {
        if (cand.owner->markedForDestroy() || !cand.owner->activeInHierarchy() || !cand.component->enabled())
            continue;
        switch (cand.kind) {
            case Drawn::Sprite: {
                auto* s = static_cast<const SpriteRenderer*>(cand.component);
                if (!s->sprite.empty())
                    out.push_back({DrawItem::Kind::Sprite, s, s->sortingLayer, s->sortingOrder, s->serial()});
                break;
            }
            case Drawn::Line: {
                auto* l = static_cast<const LineRenderer*>(cand.component);
                if (l->points.size() >= 2)
                    out.push_back({DrawItem::Kind::Line, l, l->sortingLayer, l->sortingOrder, l->serial()});
                break;
            }
            case Drawn::Particles: {
                auto* p = static_cast<const ParticleSystem*>(cand.component);
                out.push_back({DrawItem::Kind::Particles, p, p->sortingLayer, p->sortingOrder, p->serial()});
                break;
            }
            default:
                break;
        }
    }
    // The same items as the frame before sort the same way: their order is kept.
    thread_local std::vector<DrawItem> lastIn, lastOut;
    auto same = [](const DrawItem& a, const DrawItem& b) {
        return a.component == b.component && a.kind == b.kind && a.sortingLayer == b.sortingLayer &&
               a.sortingOrder == b.sortingOrder && a.serial == b.serial;
    };
    if (out.size() == lastIn.size() && std::equal(out.begin(), out.end(), lastIn.begin(), same)) {
        out = lastOut;
        return;
    }
    lastIn = out;
    std::stable_sort(out.begin(), out.end(), DrawableOrder{});
    lastOut = out;
}

bool SdlRenderer::drawToImage(Scene& scene, Image& out) {
    const int w = Screen::width(), h = Screen::height();
    if (w > kMaxShotSide || h > kMaxShotSide) {
        Log::error("screenshot: " + std::to_string(w) + " x " + std::to_string(h) + " is too large to draw");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        Log::error(std::string("screenshot: no software renderer (") + SDL_GetError() + ")");
        if (surface)
            SDL_FreeSurface(surface);
        return false;
    }
    {
        Painter p(r);
        p.draw(scene);
        SDL_RenderFlush(r);
        out = Image(w, h);
        SDL_LockSurface(surface);
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            std::copy(row, row + static_cast<size_t>(w) * 4,
                      out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
        }
        SDL_UnlockSurface(surface);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    for (size_t i = 3; i < out.pixels.size(); i += 4)
        out.pixels[i] = 255;
    return true;
}

bool SdlRenderer::savePng(const Image& image, const std::string& path) {
    const ImageLib& lib = imageLib();
    if (!lib.savePng) {
        Log::error("screenshot: cannot write " + path + ": " + lib.error);
        return false;
    }
    if (image.empty()) {
        Log::error("screenshot: nothing to write to " + path);
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    bool ok = lib.savePng(s, path.c_str()) == 0;
    if (!ok)
        Log::error("screenshot: cannot write " + path + " (" + SDL_GetError() + ")");
    SDL_FreeSurface(s);
    return ok;
}

bool SdlRenderer::loadPng(const std::string& path, Image& out) {
    const ImageLib& lib = imageLib();
    if (!lib.load) {
        Log::error("cannot read " + path + ": " + lib.error);
        return false;
    }
    SDL_Surface* s = lib.load(path.c_str());
    if (!s) {
        Log::error("cannot read " + path + " (" + SDL_GetError() + ")");
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        Log::error("cannot read " + path + " (" + SDL_GetError() + ")");
        return false;
    }
    out = Image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4,
                  out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

SdlRenderer::Area SdlRenderer::letterbox(int outputWidth, int outputHeight) {
    int w = std::max(1, outputWidth), h = std::max(1, outputHeight);
    int gw = w, gh = h;
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect > kWidestAspect)
        gw = std::max(1, static_cast<int>(std::lround(h * kWidestAspect)));
    else if (aspect < kNarrowestAspect)
        gh = std::max(1, static_cast<int>(std::lround(w / kNarrowestAspect)));
    return {(w - gw) / 2, (h - gh) / 2, gw, gh};
}

Vector2 SdlRenderer::windowToGame(Vector2 p, Vector2 outputPerWindowPoint, const Area& area) {
    return {p.x * outputPerWindowPoint.x - static_cast<float>(area.x),
            p.y * outputPerWindowPoint.y - static_cast<float>(area.y)};
}

}  // namespace bs
