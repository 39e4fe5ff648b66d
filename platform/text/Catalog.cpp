/*
 * Turns the bytes of a compiled gettext catalog into two hash tables, one for plain texts and one
 * for plural entries, and answers lookups from them. Offsets and lengths found in the bytes are
 * checked by Words before a string is taken. Parsing copies the strings out, so the input may be
 * freed afterwards, and it stops at the first fault with a reason. A null from a lookup tells the
 * caller to fall back to the English text.
 */
#include "platform/text/Catalog.h"

#include <cstdint>
#include <cstring>

namespace bs {

namespace {

constexpr uint32_t kMagic = 0x950412de;

/// Reads the 32-bit words of the file in the byte order its magic number shows.
class Words {
public:
    // Holds a view, not a copy: the bytes must outlive this object.
    explicit Words(std::string_view b) : m_b(b) {}
    bool read(size_t at, uint32_t& out) const {
        // Testing `at` first keeps the subtraction from wrapping. With 10 bytes, `at` 6 passes and
        // 7 does not.
        if (at > m_b.size() || m_b.size() - at < 4) return false;
        uint32_t v = 0;
        std::memcpy(&v, m_b.data() + at, 4);
        out = m_swap ? __builtin_bswap32(v) : v;
        return true;
    }
    void swapped(bool s) { m_swap = s; }
    /// The string whose (length, offset) pair sits at `at`, when it lies inside the file.
    bool string(size_t at, std::string_view& out) const {
        uint32_t len = 0, off = 0;
        if (!read(at, len) || !read(at + 4, off)) return false;
        if (off > m_b.size() || m_b.size() - off < static_cast<size_t>(len)) return false;
        out = m_b.substr(off, len);
        return true;
    }

private:
    std::string_view m_b;
    bool m_swap = false;
};

}  // namespace

std::optional<Catalog> Catalog::parse(std::string_view bytes, std::string& why) {
    Words w(bytes);
    uint32_t magic = 0;
    if (!w.read(0, magic)) {
        why = "too short for a catalog";
        return std::nullopt;
    }
    // Tried first in the host's byte order, then swapped, so catalogs written in either order
    // load.
    if (magic != kMagic) {
        w.swapped(true);
        w.read(0, magic);
        if (magic != kMagic) {
            why = "not a compiled catalog (no magic number)";
            return std::nullopt;
        }
    }
    uint32_t count = 0, originals = 0, translations = 0;
    if (!w.read(8, count) || !w.read(12, originals) || !w.read(16, translations)) {
        why = "the catalog's header is cut short";
        return std::nullopt;
    }
    // Each entry takes 8 bytes in a table, so 80 bytes can hold at most 10; a damaged count is
    // refused before the loop trusts it.
    if (count > bytes.size() / 8) {
        why = "the catalog claims more entries than it can hold";
        return std::nullopt;
    }
    Catalog c;
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view id, text;
        if (!w.string(originals + 8ull * i, id) || !w.string(translations + 8ull * i, text)) {
            why = "entry " + std::to_string(i) + " lies past the end of the catalog";
            return std::nullopt;
        }
        if (id.empty()) {
            // The header: the plural rule of the language, when it names one.
            if (text.find("Plural-Forms:") != std::string_view::npos) {
                auto rule = PluralRule::parse(text.substr(text.find("Plural-Forms:")));
                if (!rule) {
                    why = "the catalog's plural rule cannot be read";
                    return std::nullopt;
                }
                c.m_rule = std::move(*rule);
            }
            continue;
        }
        if (text.empty()) continue;  // untranslated: the English source stands
        const size_t nul = id.find('\0');
        if (nul == std::string_view::npos) {
            // emplace keeps the first text when an id occurs twice.
            c.m_texts.emplace(std::string(id), std::string(text));
            continue;
        }
        // The id holds singular, NUL, plural, and the text its forms parted by NULs, so two NULs
        // give three forms. The singular alone becomes the key.
        std::vector<std::string> forms;
        for (size_t from = 0;;) {
            const size_t end = text.find('\0', from);
            forms.emplace_back(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
            if (end == std::string_view::npos) break;
            from = end + 1;
        }
        c.m_plurals.emplace(std::string(id.substr(0, nul)), std::move(forms));
    }
    return c;
}

const std::string* Catalog::find(std::string_view english) const {
    auto it = m_texts.find(std::string(english));
    return it == m_texts.end() ? nullptr : &it->second;
}

const std::string* Catalog::plural(std::string_view one, unsigned long n) const {
    auto it = m_plurals.find(std::string(one));
    if (it == m_plurals.end() || it->second.empty()) return nullptr;
    const size_t f = static_cast<size_t>(m_rule.form(n));
    // The rule may name more forms than this entry has: form 2 of an entry with two forms gives
    // the last, index 1.
    const std::string& s = it->second[f < it->second.size() ? f : it->second.size() - 1];
    return s.empty() ? nullptr : &s;
}

}  // namespace bs
