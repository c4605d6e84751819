/*
 * Turns a reference to a string table entry into text, and reads and writes such references as
 * JSON. ToString has Localization find the entry, Fill copies it piece by piece, and FillItem
 * supplies the text for each braced item from the variables. Plural forms may hold items of their
 * own, so FillItem calls Fill again for the form it picks. Reading content checks that the term
 * exists and notes it as named.
 */
#include "Engine/Localization/LocalizedString.h"

#include <algorithm>
#include <tuple>

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Codec.h"

namespace Engine {

namespace {

// Begins a pattern with a singular and a plural form, as in "{n:plural:{n} day|{n} days}".
constexpr std::string_view PLURAL = "plural:";

// Keeps its own copy of the inner string and its variables, and resolves it anew each time it is
// asked.
class NestedString final : public IStringVariable {
public:
    explicit NestedString(LocalizedString inner) : _inner(std::move(inner)) {}
    FormatArgument SourceValue() const override { return _inner.ToString(); }

private:
    LocalizedString _inner;
};

/// Where the brace that `text` begins with is closed.
size_t ClosingBrace(std::string_view text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return i;
    }
    return text.npos;
}

}  // namespace

// ToString recognizes this key before it looks anything up, so showing it logs no error.
const LocalizedString LocalizedString::UNDEFINED("Invalid", std::string(UNDEFINED_TERM));
const LocalizedString LocalizedString::EMPTY = [] {
    LocalizedString empty;
    // Without a fallback, an empty reference would read as UNDEFINED_TERM.
    empty.SetFallback("");
    return empty;
}();

std::string LocalizedString::Term() const {
    return IsEmpty() ? "" : _table + "/" + _key;
}

void LocalizedString::SetTerm(std::string_view term) {
    const size_t slash = term.find('/');
    if (slash == term.npos) return;
    // "Menu/Sub/Play" gives the table "Menu" and the key "Sub/Play".
    _table = term.substr(0, slash);
    _key = term.substr(slash + 1);
}

LocalizedString& LocalizedString::Set(std::string_view name, FormatArgument value) {
    return Put({std::string(name), std::move(value), nullptr});
}

LocalizedString& LocalizedString::Set(std::string_view name, Ref<IStringVariable> source) {
    return Put({std::string(name), {}, std::move(source)});
}

// The pointer leads into _variables, so adding another variable may invalidate it.
const LocalizedString::Variable* LocalizedString::FindVariable(std::string_view name) const {
    const auto found = std::ranges::find(_variables, name, &Variable::Name);
    return found == _variables.end() ? nullptr : &*found;
}

std::string LocalizedString::ToString() const {
    if (IsEmpty()) return _fallback.value_or(std::string(UNDEFINED_TERM));
    if (_key == UNDEFINED_TERM) return _key;
    if (const std::string* entry = Localization::FindEntry(_table, _key)) return Fill(*entry);
    Log::Error("There is no string '{}'", Term());
    return Term();
}

void LocalizedString::ReadFrom(const Json& node, Reader& reader) {
    if (node.IsObject()) {
        if (!node["Fallback"].IsNull()) _fallback = node["Fallback"].AsString();
        const bool hasTerm = !node["Term"].IsNull();
        if (hasTerm) ReadFrom(node["Term"], reader);
        // Older assets kept the term under one of these names. It is set over the term, as a term is set: one that
        // names no entry leaves the term as it was.
        for (const char* name : {"_LegacyTerm", "_Term", "_term", "term", "mTerm"}) {
            if (node[name].IsNull()) continue;
            if (!hasTerm) return ReadFrom(node[name], reader);
            LocalizedString legacy;
            legacy.ReadFrom(node[name], reader);
            // Takes over the table and key alone, so the fallback read above stays.
            if (!legacy.IsEmpty()) std::tie(_table, _key) = std::tie(legacy._table, legacy._key);
            return;
        }
        return;
    }
    const std::string term = node.IsNull() ? "" : node.AsString();
    // Cleared first because SetTerm changes nothing when the term has no slash; the old reference
    // would otherwise survive.
    _table = _key = "";
    SetTerm(term);
    // Outside content, a malformed or unknown term is accepted without an exception. A malformed
    // one leaves the reference empty.
    if (!reader.IsContent() || term.empty()) return;
    if (IsEmpty()) throw JsonException("the term '{}' is not written as Table/Entry", term);
    if (!Localization::FindEntry(_table, _key)) throw JsonException("there is no string '{}'", term);
    Localization::NoteNamed(Term());
}

Json LocalizedString::WriteTo(Writer&) const {
    Json node = Json::MakeObject();
    // ReadFrom takes a null term as absent. The variables are not written.
    node.Set("Term", IsEmpty() ? Json() : Json(Term()));
    if (_fallback) node.Set("Fallback", *_fallback);
    return node;
}

Ref<IStringVariable> LocalizedString::AsVariable(const LocalizedString& inner) {
    return New<NestedString>(inner);
}

LocalizedString& LocalizedString::Put(Variable variable) {
    // A replaced variable keeps its place in the list. It is replaced whole, so setting a plain
    // value also drops an earlier Source, which would otherwise win over it.
    const auto found = std::ranges::find(_variables, variable.Name, &Variable::Name);
    (found == _variables.end() ? _variables.emplace_back() : *found) = std::move(variable);
    return *this;
}

// Values that are put in are not scanned again, so braces in them stay as text. For an unknown
// item only its opening brace is copied before the scan goes on, so items inside it are still
// filled: with b set to 1, "{a:{b}}" becomes "{a:1}".
std::string LocalizedString::Fill(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        const size_t close = pattern.starts_with('{') ? ClosingBrace(pattern) : pattern.npos;
        // An item without a variable stays as it is: its value may be yet to come, or be meant for Format.
        if (const auto item = close == pattern.npos ? std::nullopt : FillItem(pattern.substr(1, close - 1))) {
            text += *item;
            pattern.remove_prefix(close + 1);
        } else {
            text += pattern.front();
            pattern.remove_prefix(1);
        }
    }
    return text;
}

// Gives nullopt, as opposed to an empty text, when no variable has the name; Fill then leaves the
// item standing.
std::optional<std::string> LocalizedString::FillItem(std::string_view item) const {
    // Without a colon this is the item's length, so the whole item is the name and the pattern
    // below comes out empty.
    const size_t colon = std::min(item.find(':'), item.size());
    const Variable* variable = FindVariable(item.substr(0, colon));
    if (!variable) return std::nullopt;

    const std::string_view pattern = item.substr(std::min(colon + 1, item.size()));
    if (!pattern.starts_with(PLURAL)) return variable->Current().ToString(pattern);
    const std::vector<std::string> forms = Strings::Split(pattern.substr(PLURAL.size()), '|');
    if (forms.empty()) return "";
    // The value's text decides: with "{n} day|{n} days", 1 gives "1 day" and 3 gives "3 days". A
    // single form serves for both.
    return Fill(variable->Current().ToString() == "1" ? forms.front() : forms.back());
}

}  // namespace Engine
