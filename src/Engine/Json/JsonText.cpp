// Json's reading and writing of text. The JSON library is slow to compile, so this is the only file that sees it.

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Engine/Json/Json.h"

namespace Engine {
namespace {

// Builds the tree from the parser's events. Containers still being read wait on _open, innermost
// last, and Close moves a finished one into its parent through Add. What the limits leave out
// still arrives as events, so _skipDepth tracks where it ends.
class TreeMaker final : public nlohmann::json_sax<nlohmann::json> {
public:
    TreeMaker(const Json::Limits& limits, Json::LeftOut& leftOut) : _limits(limits), _leftOut(leftOut) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    // An integer too large for 64 bits also arrives here. The spelling is the number as the text
    // has it, kept beside the value, which may have been rounded.
    bool number_float(number_float_t value, const string_t& spelling) override {
        Json number(value);
        number.SetSpelling(spelling);
        return Add(std::move(number));
    }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::MakeObject()); }
    bool key(string_t& name) override {
        if (_skipDepth > 0) return true;
        // The member is counted here, before its value is known. With MaxElements 2,
        // {"a":1,"b":2,"c":[3]} adds one to Elements at "c", and the flag makes Open skip the
        // array that follows.
        if (IsFull()) {
            ++_leftOut.Elements;
            _skipsNextValue = true;
            return true;
        }
        _open.back().Members().push_back({std::move(name), {}});
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(Json::MakeArray()); }
    bool end_array() override { return Close(); }
    // The library's own message quotes the text, which may be a decrypted save.
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&) override {
        throw JsonException("the text is not valid JSON at byte {}", position);
    }

    Json Result;

private:
    bool IsFull() const {
        // The root value has no container around it, so no element limit applies to it.
        if (_open.empty()) return false;
        const Json& container = _open.back();
        return (container.IsArray() ? container.Items().size() : container.Members().size()) >= _limits.MaxElements;
    }

    bool Add(Json value) {
        // The flag must be cleared by the one value it was set for, or the next member would lose
        // its value too.
        if (_skipDepth > 0 || std::exchange(_skipsNextValue, false)) return true;
        if (_open.empty()) {
            Result = std::move(value);
        } else if (_open.back().IsArray()) {
            if (IsFull()) return ++_leftOut.Elements, true;
            _open.back().Append(std::move(value));
        } else {
            // Fills the member that key() appended. IsFull is not asked here: the last member
            // allowed has already filled the object, and its value must still be stored.
            _open.back().Members().back().Value = std::move(value);
        }
        return true;
    }

    bool Open(Json container) {
        if (_skipDepth > 0) return ++_skipDepth, true;
        if (std::exchange(_skipsNextValue, false)) return _skipDepth = 1, true;
        // Asked before the depth, so an element past the limit counts under Elements and not under
        // TooDeep. Asking on opening is enough: the parent cannot grow while its child is open, so
        // there is still room when Close adds it.
        if (!_open.empty() && _open.back().IsArray() && IsFull()) {
            ++_leftOut.Elements;
            return _skipDepth = 1, true;
        }
        // _open holds the levels around this one. With MaxDepth 2, the third bracket of [[[1]]]
        // finds two open and the result is [[null]], or an exception if LeavesOutTooDeep is off.
        // MAX_DEPTH caps whatever the caller allows.
        if (std::cmp_greater_equal(_open.size(), std::min(_limits.MaxDepth, Json::MAX_DEPTH))) {
            if (!_limits.LeavesOutTooDeep) throw JsonException("the JSON is nested too deeply");
            ++_leftOut.TooDeep;
            _skipsTooDeep = true;
            return _skipDepth = 1, true;
        }
        _open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        if (_skipDepth > 0) {
            // A container that was too deep stands as null in its place; one past the limit leaves no trace.
            if (--_skipDepth == 0 && std::exchange(_skipsTooDeep, false)) return Add(nullptr);
            return true;
        }
        // The container must leave the stack before Add runs, since Add stores into whatever is
        // then on top: the parent, or Result when none is left.
        Json container = std::move(_open.back());
        _open.pop_back();
        return Add(std::move(container));
    }

    // Held by reference, like _leftOut, so both must outlive the maker.
    const Json::Limits& _limits;
    Json::LeftOut& _leftOut;
    std::vector<Json> _open;
    int _skipDepth = 0;            ///< The open levels of what is being left out.
    bool _skipsNextValue = false;  ///< The value of a member past the limit.
    // Set while the container being skipped is to leave a null behind.
    bool _skipsTooDeep = false;
};

/// Broken UTF-8 is replaced, or the text that we write could not be read again.
void WriteString(std::string& out, const std::string& text) {
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WriteReal(std::string& out, double value, bool single) {
    if (!std::isfinite(value)) {
        // JSON has no numbers for these, so they are written as strings.
        out += std::isnan(value) ? "\"NaN\"" : value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    // Narrowing first gives the shortest digits for a float: 0.1f is written as 0.1, not as
    // 0.10000000149011612.
    const std::string digits = single ? fmt::to_string(static_cast<float>(value)) : fmt::to_string(value);
    out += digits;
    // Keeps a whole number a real when it is read again: 3 becomes 3.0, while 1e+20 is already
    // recognizable.
    if (digits.find_first_of(".e") == std::string::npos) out += ".0";
}

/// An indent below 0 stands for none.
void BreakLine(std::string& out, int indent) {
    if (indent >= 0) out.append("\n").append(static_cast<size_t>(indent), ' ');
}

}  // namespace

Json Json::Parse(std::string_view text) {
    LeftOut ignored;
    return Parse(text, {}, ignored);
}

Json Json::Parse(std::string_view text, const Limits& limits, LeftOut& leftOut) {
    TreeMaker maker(limits, leftOut);
    // The result needs no check: JSON text raises no binary event, and the other handlers return
    // true or throw. Counts are added to what leftOut already holds.
    nlohmann::json::sax_parse(text, &maker);
    return std::move(maker.Result);
}

std::string Json::Dump(bool indented) const {
    std::string out;
    Write(out, indented ? 0 : -1);
    return out;
}

void Json::Write(std::string& out, int indent) const {
    switch (_kind) {
        case Kind::Null: out += "null"; return;
        case Kind::Bool: out += _bits ? "true" : "false"; return;
        case Kind::Integer: out += _negative ? fmt::to_string(AsInt64()) : fmt::to_string(_bits); return;
        case Kind::Real: WriteReal(out, _real, _single); return;
        case Kind::String: WriteString(out, _text); return;
        case Kind::Array:
        case Kind::Object: break;
    }

    // A negative indent is handed down unchanged, so the whole tree stays on one line. Otherwise
    // indent is the column of this container's closing bracket, and its contents stand two further
    // in.
    const int inner = indent < 0 ? indent : indent + 2;
    const size_t count = IsArray() ? _items.size() : _members.size();
    out += IsArray() ? '[' : '{';
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        BreakLine(out, inner);
        if (IsObject()) {
            WriteString(out, _members[i].Name);
            out += indent < 0 ? ":" : ": ";
        }
        (IsArray() ? _items[i] : _members[i].Value).Write(out, inner);
    }
    // An empty container stays together as [] or {}.
    if (count > 0) BreakLine(out, indent);
    out += IsArray() ? ']' : '}';
}

}  // namespace Engine
