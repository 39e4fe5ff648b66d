#pragma once
/// The texts of one language from a compiled gettext catalog (a .mo file, as msgfmt writes
/// it), looked up by their English source. Plural entries keep every form; the catalog's
/// header gives the plural rule.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/PluralRule.h"

namespace bs {

class Catalog {
public:
    /// Reads a compiled catalog; nothing, with the reason in `why`, when the bytes are not one
    /// (no magic number, a table or a string past the end, a header whose plural rule cannot
    /// be read).
    static std::optional<Catalog> parse(std::string_view bytes, std::string& why);

    /// The translation of `english`; null when the catalog has none (or an empty one).
    const std::string* find(std::string_view english) const;
    /// The form for a count of `n` of the entry whose English forms are `one` and `many`;
    /// null when the catalog lacks it.
    const std::string* plural(std::string_view one, unsigned long n) const;
    const PluralRule& rule() const { return m_rule; }
    /// Entries, plural ones included (the header is not one).
    size_t size() const { return m_texts.size() + m_plurals.size(); }

private:
    std::unordered_map<std::string, std::string> m_texts;
    std::unordered_map<std::string, std::vector<std::string>> m_plurals;  ///< by the singular
    PluralRule m_rule;
};

}  // namespace bs
