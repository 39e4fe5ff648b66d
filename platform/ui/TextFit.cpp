#include "platform/ui/TextFit.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Numbers.h"
#include "platform/render/Font.h"

namespace bs {

namespace {

// Texts are measured at this many pixels a canvas unit, finer than most screens draw them,
// so that the measure scales to any screen within a pixel or two.
constexpr float kMeasure = 4;
// What is measured as fitting is drawn a little narrower than the box: glyph widths at the
// screen's own pixel size round differently.
constexpr float kSlack = 0.98f;
constexpr const char* kSoftHyphen = "\xC2\xAD";

struct Measure {
    Font* font;
    int px;
    float lineSkip = 0;  ///< canvas units
    float width(const std::string& line) const {
        int w = 0, skip = 0;
        font->measure(line, px, w, skip);
        return static_cast<float>(w) / kMeasure;
    }
};

std::vector<std::string> hardLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos)
            return lines;
        start = nl + 1;
    }
}

std::string withoutSoftHyphens(std::string s) {
    for (size_t at; (at = s.find(kSoftHyphen)) != std::string::npos;)
        s.erase(at, 2);
    return s;
}

/// The pieces a line may break between: after a space (which is dropped at a break), after a
/// hyphen, at a soft hyphen (which becomes "-" at a break).
struct Piece {
    std::string text;
    enum { Space, Hyphen, Soft, End } after;
};

std::vector<Piece> pieces(const std::string& line) {
    std::vector<Piece> out;
    std::string cur;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ') {
            out.push_back({cur, Piece::Space});
            cur.clear();
        } else if (line.compare(i, 2, kSoftHyphen) == 0) {
            out.push_back({cur, Piece::Soft});
            cur.clear();
            ++i;
        } else {
            cur += line[i];
            if (line[i] == '-' && i + 1 < line.size() && line[i + 1] != ' ') {
                out.push_back({cur, Piece::Hyphen});
                cur.clear();
            }
        }
    }
    out.push_back({cur, Piece::End});
    return out;
}

/// `line` broken greedily into lines no wider than `width`; a piece wider than that stands on
/// a line of its own.
std::vector<std::string> wrap(const std::string& line, float width, const Measure& m) {
    std::vector<std::string> out;
    const std::vector<Piece> ps = pieces(line);
    std::string cur;
    auto joined = [](const std::string& a, const Piece& prev, const std::string& b) {
        if (a.empty())
            return b;
        return a + (prev.after == Piece::Space ? " " : "") + b;
    };
    const Piece* prev = nullptr;
    for (const Piece& p : ps) {
        const std::string candidate = prev ? joined(cur, *prev, p.text) : p.text;
        if (prev && !cur.empty() && m.width(candidate) > width) {
            out.push_back(prev->after == Piece::Soft ? cur + "-" : cur);
            cur = p.text;
        } else {
            cur = candidate;
        }
        prev = &p;
    }
    out.push_back(cur);
    return out;
}

std::string join(const std::vector<std::string>& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i)
        s += (i ? "\n" : "") + lines[i];
    return s;
}

}  // namespace

TextFit::Result TextFit::layout(const std::string& text, float fontSize, bool bold, float outline, Vector2 box,
                                bool shrink) {
    Result r;
    r.text = text;
    Font* font = Font::get(bold);
    if (!font || text.empty() || !(fontSize > 0) || !std::isfinite(fontSize))
        return r;

    // Laid out once per text, size and box: the answer does not change while they do not.
    // Looked up by the text itself and the sizes' bits, with nothing formatted: every drawn
    // text asks for its layout every frame.
    struct Kept {
        uint32_t fontSize, outline, boxX, boxY;
        bool bold, shrink;
        Result result;
    };
    static std::unordered_map<std::string, std::vector<Kept>> cache;
    static size_t keptCount = 0;
    using numbers::bits;
    const Kept asked{bits(fontSize), bits(outline), bits(box.x), bits(box.y), bold, shrink, {}};
    auto same = [&](const Kept& k) {
        return k.fontSize == asked.fontSize && k.outline == asked.outline && k.boxX == asked.boxX &&
               k.boxY == asked.boxY && k.bold == bold && k.shrink == shrink;
    };
    if (auto it = cache.find(text); it != cache.end())
        for (const Kept& k : it->second)
            if (same(k))
                return k.result;
    if (keptCount > 4096) {
        cache.clear();
        keptCount = 0;
    }
    auto keep = [&](const Result& res) -> const Result& {
        Kept k = asked;
        k.result = res;
        ++keptCount;
        return cache[text].emplace_back(std::move(k)).result;
    };

    const float pad = std::max(0.0f, outline) * 2;
    auto measured = [&](float scale) {
        Measure m{font, std::max(1, static_cast<int>(std::lround(fontSize * scale * kMeasure)))};
        int w = 0, skip = 0;
        font->measure("", m.px, w, skip);
        m.lineSkip = static_cast<float>(skip) / kMeasure;
        return m;
    };
    // The lines' ink: every line's advance but the last one's, which is one em.
    auto sizeOf = [&](const std::vector<std::string>& lines, const Measure& m, float scale) {
        float w = 0;
        for (const std::string& l : lines)
            w = std::max(w, m.width(l));
        return Vector2{w + pad, m.lineSkip * static_cast<float>(lines.size() - 1) + fontSize * scale};
    };
    auto within = [&](Vector2 s) { return s.x <= box.x * kSlack + 0.01f && s.y <= box.y + 0.01f; };

    const std::vector<std::string> written = hardLines(withoutSoftHyphens(text));
    {
        const Measure m = measured(1);
        const Vector2 s = sizeOf(written, m, 1);
        // As written when every line is narrow enough and the lines are not taller than the
        // box (one line may be: how tall it stands is the box's design).
        if (box.x <= 0 || (s.x <= box.x + 0.01f && (written.size() == 1 || s.y <= box.y + 0.01f))) {
            r.text = join(written);
            r.changed = r.text != text;
            r.size = s;
            return keep(r);
        }
        const float k = box.x / s.x;
        if (shrink && k >= kSmallest && s.y * k <= box.y + 0.01f) {
            r.text = join(written);
            r.changed = r.text != text;
            r.scale = k;
            r.size = s * k;
            return keep(r);
        }
    }
    std::vector<std::string> best;
    // From the designed size down in steps of a twentieth, to kSmallest.
    for (int step = 20; step >= static_cast<int>(std::lround(kSmallest * 20)); --step) {
        const float scale = static_cast<float>(step) / 20.0f;
        const Measure m = measured(scale);
        for (bool broken : {false, true}) {
            std::vector<std::string> lines;
            if (!broken) {
                lines = written;
            } else {
                for (const std::string& hard : hardLines(text))
                    for (std::string& l : wrap(hard, (box.x * kSlack - pad), m))
                        lines.push_back(std::move(l));
            }
            const Vector2 s = sizeOf(lines, m, scale);
            if (within(s)) {
                r = {join(lines), scale, true, true, s};
                return keep(r);
            }
            best = std::move(lines);
        }
    }
    const Measure m = measured(kSmallest);
    r = {join(best), kSmallest, false, true, sizeOf(best, m, kSmallest)};
    return keep(r);
}

}  // namespace bs
