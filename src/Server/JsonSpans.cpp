/*
 * Checks a JSON object in one forward pass and splits it into members whose values stay views of
 * the original text. ObjectMembers runs one Scanner: Members reads the outer names and passes the
 * values to SkipValue, which recurses through SkipContainer and builds nothing; the one value to
 * be opened goes through Members again. The methods share a single offset, so each must find it at
 * the start of what it reads and leaves it just past the end. Bad text or excess depth throws a
 * JsonException, so no partial result is returned.
 */
#include "Server/JsonSpans.h"

#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "Engine/Json/Json.h"

namespace Server::JsonSpans {

namespace {

using Engine::JsonException;

/// Walks one JSON text, checking every value it passes. The position is a byte offset into the text.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _text(text) {}

    void SkipSpace() {
        while (_at < _text.size() &&
               (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r')) {
            ++_at;
        }
    }

    /// The offset after the value that starts here (after any space).
    size_t SkipValue(int depth) {
        SkipSpace();
        switch (Peek()) {
            case '{': SkipContainer('}', depth); break;
            case '[': SkipContainer(']', depth); break;
            case '"': ReadString(nullptr); break;
            case 't': Expect("true"); break;
            case 'f': Expect("false"); break;
            case 'n': Expect("null"); break;
            // Any other character, and the end of the text, lands here too and is refused by
            // SkipDigits.
            default: SkipNumber();
        }
        return _at;
    }

    /// Reads a string, decoded into `out` unless it is null.
    void ReadString(std::string* out) {
        // Both modes make the same checks; a null `out` only saves the copying.
        Take('"');
        while (true) {
            if (_at >= _text.size()) Fail();
            unsigned char c = static_cast<unsigned char>(_text[_at]);
            if (c == '"') {
                ++_at;
                return;
            }
            // JSON wants control characters escaped, so a raw line break inside a string is
            // refused.
            if (c < 0x20) Fail();
            if (c == '\\') {
                ReadEscape(out);
            } else if (c < 0x80) {
                // Most of a text is plain: it is passed over in one run and copied at once.
                size_t start = _at;
                while (_at < _text.size() && IsPlainByte(static_cast<unsigned char>(_text[_at]))) ++_at;
                if (out) out->append(_text.substr(start, _at - start));
            } else {
                size_t start = _at;
                SkipUtf8(c);
                if (out) out->append(_text.substr(start, _at - start));
            }
        }
    }

    /// The members of the object that starts here, at `depth`. The value of a member named `open`, when an
    /// object, is read into its `Members` in the same pass.
    std::vector<Member> Members(int depth, std::string_view open) {
        // This method does not check its own `depth`: the outer call starts at 0, and the nested
        // call is checked before it is made.
        std::vector<Member> members;
        SkipSpace();
        Take('{');
        SkipSpace();
        if (Peek() == '}') {
            ++_at;
            return members;
        }
        while (true) {
            SkipSpace();
            Member member;
            ReadString(&member.Name);
            SkipSpace();
            Take(':');
            SkipSpace();
            // Space is skipped before this offset is taken and again only after the value is cut,
            // so `{"a" : 12 }` yields exactly `12`.
            size_t start = _at;
            // An empty `open` opens nothing. A value that is not an object falls to SkipValue and
            // keeps an empty `Members`.
            if (!open.empty() && member.Name == open && Peek() == '{') {
                // The same limit as in SkipContainer, which an opened object does not pass
                // through.
                if (depth + 1 >= Engine::Json::MAX_DEPTH) throw JsonException("the JSON is nested too deeply");
                // The empty name stops the opening at one level; deeper objects are only skipped.
                member.Members = Members(depth + 1, {});
            } else {
                SkipValue(depth + 1);
            }
            member.Value = _text.substr(start, _at - start);
            members.push_back(std::move(member));
            SkipSpace();
            if (Peek() == '}') {
                ++_at;
                RefuseTwiceGiven(members);
                return members;
            }
            Take(',');
        }
    }

    // Without this, text after the closing brace, as in `{} x`, would go unnoticed.
    void ExpectEnd() {
        SkipSpace();
        if (_at != _text.size()) Fail();
    }

private:
    /// A name given twice would be read by one reader as its first value and by another as its last.
    static void RefuseTwiceGiven(const std::vector<Member>& members) {
        // The set holds views of the names in `members`, which must not change while it is in use.
        std::unordered_set<std::string_view> names;
        for (const Member& member : members) {
            if (!names.insert(member.Name).second) throw JsonException("a name is given twice in one object");
        }
    }

    /// Printable ASCII that needs no escape and does not end the text.
    static bool IsPlainByte(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

    [[noreturn]] void Fail() const { throw JsonException("the text is not valid JSON at byte {}", _at); }

    // The '\0' at the end of the text matches no character of the grammar, so callers need no
    // bounds check of their own before comparing.
    char Peek() const { return _at < _text.size() ? _text[_at] : '\0'; }

    void Take(char c) {
        if (Peek() != c) Fail();
        ++_at;
    }

    void Expect(std::string_view word) {
        // Near the end of the text substr gives a shorter piece, which cannot equal the word.
        if (_text.substr(_at, word.size()) != word) Fail();
        _at += word.size();
    }

    void SkipContainer(char close, int depth) {
        // SkipValue and this method call each other, so this limit also bounds the call stack. The
        // outermost container has depth 0, which leaves MAX_DEPTH - 1 for the deepest one allowed.
        if (depth >= Engine::Json::MAX_DEPTH) throw JsonException("the JSON is nested too deeply");
        ++_at;
        SkipSpace();
        // An empty container is accepted only here. After a comma the loop demands another item,
        // so `[1,]` fails in SkipNumber and `{"a":1,}` in ReadString.
        if (Peek() == close) {
            ++_at;
            return;
        }
        while (true) {
            SkipSpace();
            if (close == '}') {
                ReadString(nullptr);
                SkipSpace();
                Take(':');
            }
            SkipValue(depth + 1);
            SkipSpace();
            if (Peek() == close) {
                ++_at;
                return;
            }
            Take(',');
        }
    }

    void SkipDigits() {
        size_t start = _at;
        while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9') ++_at;
        if (_at == start) Fail();
    }

    void SkipNumber() {
        size_t start = _at;
        if (Peek() == '-') ++_at;
        // A leading zero stands alone: in `012` the number ends after the 0, and the caller then
        // fails on the 1.
        if (Peek() == '0') {
            ++_at;
        } else {
            SkipDigits();
        }
        if (Peek() == '.') {
            ++_at;
            SkipDigits();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++_at;
            if (Peek() == '+' || Peek() == '-') ++_at;
            SkipDigits();
        }
        // Every reader takes a number past 2^64 as a double, and refuses one beyond a double's range.
        std::string_view number = _text.substr(start, _at - start);
        // Up to 19 characters without a point or exponent cannot overflow a double, so strtod is
        // spared. `1e400` becomes infinite and is refused, while `1e-400` only rounds towards zero
        // and passes. The copy gives strtod the terminating null that a view lacks.
        if ((number.size() > 19 || number.find_first_of(".eE") != std::string_view::npos) &&
            std::isinf(std::strtod(std::string(number).c_str(), nullptr))) {
            Fail();
        }
    }

    unsigned HexQuad() {
        // All four digits are known to be in the text before the loop indexes it unchecked.
        if (_at + 4 > _text.size()) Fail();
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = _text[_at++];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) Fail();
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return value;
    }

    void ReadEscape(std::string* out) {
        ++_at;
        char c = Peek();
        // At the end of the text this steps one past it, which is harmless because the '\0' from
        // Peek matches no escape and Fail follows before another read.
        ++_at;
        // The two strings run in parallel: 'n' is at index 5 of the first, and the line feed at
        // index 5 of the second.
        const char* plain = "\"\\/bfnrt";
        const char* meant = "\"\\/\b\f\n\r\t";
        for (int i = 0; plain[i]; ++i) {
            if (c == plain[i]) {
                if (out) *out += meant[i];
                return;
            }
        }
        if (c != 'u') Fail();
        unsigned code = HexQuad();
        // A low surrogate is consumed only as the second half of a pair, so one met here stands
        // alone.
        if (code >= 0xDC00 && code <= 0xDFFF) Fail();
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate stands only before a low one.
            if (_text.substr(_at, 2) != "\\u") Fail();
            _at += 2;
            unsigned low = HexQuad();
            if (low < 0xDC00 || low > 0xDFFF) Fail();
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The largest pair gives 0x10FFFF, so AppendUtf8 needs no more than four
            // bytes.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (out) AppendUtf8(*out, code);
    }

    // Each continuation byte takes six bits, highest first: U+20AC becomes E2 82 AC. ReadEscape
    // has already ruled out lone surrogates.
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    /// One character of two to four bytes, refused when overlong, a surrogate or beyond U+10FFFF.
    void SkipUtf8(unsigned char lead) {
        // C0 and C1 could start only overlong forms, and 80 to BF are continuation bytes, so none
        // of them may lead.
        int extra = lead >= 0xC2 && lead <= 0xDF   ? 1
                    : lead >= 0xE0 && lead <= 0xEF ? 2
                    : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                   : -1;
        if (extra < 0 || _at + static_cast<size_t>(extra) >= _text.size()) Fail();
        unsigned char second = static_cast<unsigned char>(_text[_at + 1]);
        // The second byte alone settles the special cases: E0 and F0 need a higher minimum against
        // overlong forms, ED stops at 9F before the surrogates (ED A0 80 would be U+D800), and F4
        // stops at 8F because F4 90 would start beyond U+10FFFF.
        unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high) Fail();
        for (int i = 2; i <= extra; ++i) {
            unsigned char next = static_cast<unsigned char>(_text[_at + static_cast<size_t>(i)]);
            if (next < 0x80 || next > 0xBF) Fail();
        }
        _at += static_cast<size_t>(extra) + 1;
    }

    // Not owned: the text must outlive the scanner.
    std::string_view _text;
    size_t _at = 0;
};

}  // namespace

// The returned values are views into `text`, so the caller must keep its buffer alive and
// unchanged for as long as it uses them.
std::vector<Member> ObjectMembers(std::string_view text, std::string_view open) {
    Scanner scanner(text);
    std::vector<Member> members = scanner.Members(0, open);
    scanner.ExpectEnd();
    return members;
}

}  // namespace Server::JsonSpans
