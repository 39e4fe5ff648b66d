/*
 * Reads a gettext plural rule, a C-like expression in n, and works out which form a count takes.
 * parse() cuts the form count and the expression out of the header text, and Parser turns the
 * expression into a tree of Nodes. form() evaluates that tree for each count and limits the result
 * to the forms declared. A rule that does not parse completely yields nothing, so no half-read
 * tree is ever evaluated.
 */
#include "platform/text/PluralRule.h"

#include <cctype>
#include <vector>

namespace bs {

// One step of the expression. `value` matters for Num alone; `a` is the sole or left operand or
// the condition, `b` the right operand or the branch taken when true, and `c` the other branch of
// If.
struct PluralRule::Node {
    enum Op { Num, N, Not, Mul, Div, Mod, Add, Sub, Lt, Le, Gt, Ge, Eq, Ne, And, Or, If } op = Num;
    unsigned long value = 0;
    std::unique_ptr<Node> a, b, c;

    // Works up from the leaves, with comparisons giving 0 or 1. For "n%10==1 && n%100!=11 ? 0 :
    // 1", 21 passes both tests and gives 0, while 11 fails the second and gives 1.
    unsigned long eval(unsigned long n) const {
        switch (op) {
            case Num: return value;
            case N: return n;
            case Not: return !a->eval(n);
            case Mul: return a->eval(n) * b->eval(n);
            case Div: {
                const unsigned long d = b->eval(n);
                return d ? a->eval(n) / d : 0;  // a damaged rule must not divide by zero
            }
            case Mod: {
                const unsigned long d = b->eval(n);
                return d ? a->eval(n) % d : 0;
            }
            case Add: return a->eval(n) + b->eval(n);
            // Unsigned, so n - 2 for n = 1 wraps to a huge value instead of going negative.
            case Sub: return a->eval(n) - b->eval(n);
            case Lt: return a->eval(n) < b->eval(n);
            case Le: return a->eval(n) <= b->eval(n);
            case Gt: return a->eval(n) > b->eval(n);
            case Ge: return a->eval(n) >= b->eval(n);
            case Eq: return a->eval(n) == b->eval(n);
            case Ne: return a->eval(n) != b->eval(n);
            case And: return a->eval(n) && b->eval(n);
            case Or: return a->eval(n) || b->eval(n);
            case If: return a->eval(n) ? b->eval(n) : c->eval(n);
        }
        return 0;
    }
};

namespace {

using NodePtr = std::unique_ptr<PluralRule::Node>;

/// Recursive descent over C's precedence, lowest first; any fault leaves `ok` false.
class Parser {
public:
    explicit Parser(std::string_view s) : m_s(s) {}
    NodePtr parse() {
        NodePtr e = ternary(0);
        skip();
        // Text left over after a complete expression, as in "n 1", makes the whole rule invalid.
        if (m_pos != m_s.size()) m_ok = false;
        return m_ok ? std::move(e) : nullptr;
    }

private:
    static constexpr int kDepth = 64;  // a rule is a line; nesting beyond this is damage
    std::string_view m_s;
    size_t m_pos = 0;
    bool m_ok = true;

    void skip() {
        while (m_pos < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_pos]))) ++m_pos;
    }
    // Skips spaces, then consumes `t` if it comes next; on false the token is left for another
    // attempt.
    bool eat(std::string_view t) {
        skip();
        if (m_s.substr(m_pos, t.size()) != t) return false;
        // "<" must not take the first half of "<=", nor "!" that of "!=".
        if (t.size() == 1 && m_pos + 1 < m_s.size() && m_s[m_pos + 1] == '=' && (t == "<" || t == ">" || t == "!"))
            return false;
        m_pos += t.size();
        return true;
    }
    static NodePtr make(PluralRule::Node::Op op, NodePtr a = nullptr, NodePtr b = nullptr) {
        auto n = std::make_unique<PluralRule::Node>();
        n->op = op;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }
    // Returns a placeholder node rather than null so that callers can go on building while the
    // recursion unwinds; parse() drops the tree because `m_ok` is false.
    NodePtr fail() {
        m_ok = false;
        return make(PluralRule::Node::Num);
    }

    // Both branches recurse here, so the operator groups to the right: "a ? 0 : b ? 1 : 2" reads
    // as "a ? 0 : (b ? 1 : 2)". Each branch counts one level of depth.
    NodePtr ternary(int depth) {
        if (depth > kDepth) return fail();
        NodePtr cond = binary(0, depth);
        if (!eat("?")) return cond;
        NodePtr yes = ternary(depth + 1);
        if (!eat(":")) return fail();
        NodePtr no = ternary(depth + 1);
        NodePtr n = make(PluralRule::Node::If, std::move(cond), std::move(yes));
        n->c = std::move(no);
        return n;
    }

    // Binary operators by level, loosest first.
    NodePtr binary(int level, int depth) {
        using Op = PluralRule::Node::Op;
        struct Level {
            std::vector<std::pair<std::string_view, Op>> ops;
        };
        static const Level levels[] = {
            {{{"||", Op::Or}}},
            {{{"&&", Op::And}}},
            {{{"==", Op::Eq}, {"!=", Op::Ne}}},
            {{{"<=", Op::Le}, {">=", Op::Ge}, {"<", Op::Lt}, {">", Op::Gt}}},
            {{{"+", Op::Add}, {"-", Op::Sub}}},
            {{{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}}},
        };
        // Past the tightest level come the operands. Levels pass `depth` on unchanged, since their
        // number is fixed; it grows with "!", parentheses and ternary branches.
        if (level == static_cast<int>(std::size(levels))) return unary(depth);
        NodePtr left = binary(level + 1, depth);
        for (bool more = true; more && m_ok;) {
            more = false;
            for (const auto& [token, op] : levels[level].ops)
                if (eat(token)) {
                    // The right side is read one level tighter and the result becomes the new left
                    // side, so equal operators group to the left: "8 - 3 - 2" is (8 - 3) - 2 = 3.
                    left = make(op, std::move(left), binary(level + 1, depth));
                    more = true;
                    break;
                }
        }
        return left;
    }

    NodePtr unary(int depth) {
        if (depth > kDepth) return fail();
        if (eat("!")) return make(PluralRule::Node::Not, unary(depth + 1));
        if (eat("(")) {
            NodePtr e = ternary(depth + 1);
            if (!eat(")")) return fail();
            return e;
        }
        skip();
        if (m_pos < m_s.size() && m_s[m_pos] == 'n') {
            ++m_pos;
            return make(PluralRule::Node::N);
        }
        if (m_pos < m_s.size() && std::isdigit(static_cast<unsigned char>(m_s[m_pos]))) {
            unsigned long v = 0;
            // Stops once v reaches 100000000, so v stays below 1000000000 and fits 32 bits. Digits
            // of a longer number remain unread, and the rule is then refused.
            while (m_pos < m_s.size() && std::isdigit(static_cast<unsigned char>(m_s[m_pos])) && v < 100000000)
                v = v * 10 + static_cast<unsigned long>(m_s[m_pos++] - '0');
            NodePtr n = make(PluralRule::Node::Num);
            n->value = v;
            return n;
        }
        return fail();
    }
};

/// The text after `key` up to the next ';', trimmed; nothing when `key` is absent.
std::optional<std::string_view> field(std::string_view text, std::string_view key) {
    const size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    size_t from = at + key.size();
    size_t to = text.find(';', from);
    // The last field may lack its ';' and then ends with the line or the text.
    if (to == std::string_view::npos) to = text.find('\n', from);
    if (to == std::string_view::npos) to = text.size();
    std::string_view v = text.substr(from, to - from);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
    return v;
}

}  // namespace

// These are defined here, not in the header, because destroying or moving `m_expr` needs the
// complete Node type.
PluralRule::PluralRule() = default;
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

std::optional<PluralRule> PluralRule::parse(std::string_view text) {
    const auto forms = field(text, "nplurals=");
    // Searching for "plural=" cannot hit "nplurals=", where an "s" stands before the equals sign.
    const auto expr = field(text, "plural=");
    if (!forms || !expr || forms->empty()) return std::nullopt;
    int count = 0;
    for (char ch : *forms) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        count = count * 10 + (ch - '0');
        // Leaving at the first value above 6 also keeps a long run of digits from overflowing
        // `count`.
        if (count > 6) return std::nullopt;  // no language has more
    }
    if (count < 1) return std::nullopt;
    // An empty expression fails in the parser, which finds no operand.
    NodePtr e = Parser(*expr).parse();
    if (!e) return std::nullopt;
    PluralRule r;
    r.m_forms = count;
    r.m_expr = std::move(e);
    return r;
}

int PluralRule::form(unsigned long n) const {
    // Without a parsed expression the English rule holds: 1 gives form 0, all other counts, 0
    // included, give form 1.
    const unsigned long f = m_expr ? m_expr->eval(n) : (n != 1 ? 1 : 0);
    // A rule that names a form past the last one falls back to the last.
    return f < static_cast<unsigned long>(m_forms) ? static_cast<int>(f) : m_forms - 1;
}

}  // namespace bs
