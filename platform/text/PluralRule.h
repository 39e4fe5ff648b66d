#pragma once
/// A language's plural rule as gettext catalogs write it in their header, e.g.
/// "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);".
/// The expression is C's: n, whole numbers, ( ), ! * / % + - < <= > >= == != && || ?:.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bs {

class PluralRule {
public:
    /// English's rule: two forms, the first for 1.
    PluralRule();
    ~PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    /// Reads the "Plural-Forms" value (or a whole catalog header holding that line); nothing
    /// when it cannot be read.
    static std::optional<PluralRule> parse(std::string_view text);
    /// Which form a count takes: 0 to forms() - 1.
    int form(unsigned long n) const;
    int forms() const { return m_forms; }

    struct Node;

private:
    int m_forms = 2;
    std::unique_ptr<Node> m_expr;  ///< null: n != 1
};

}  // namespace bs
