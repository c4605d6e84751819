#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Format/Format.h"
#include "Engine/Signals/Signal.h"

namespace Engine {

class Json;
class Reader;
class Writer;

/// A variable of a localized string that is asked for its value each time the string is formatted.
class IStringVariable : public virtual Object {
public:
    virtual FormatArgument SourceValue() const = 0;

    /// Raise it to have the labels that show the variable refreshed.
    Signal<IStringVariable&> ValueChanged;
};

/// Names an entry of a string table and holds the values for its "{name}" and "{name:pattern}" items.
/// Content writes its term, `Table/Key`; JSON has {"Term", "Fallback"}. Older assets kept the term under "_LegacyTerm",
/// "_Term", "_term", "term" or "mTerm", which read as "Term" does.
class LocalizedString {
public:
    /// One named value.
    struct Variable {
        std::string Name;
        FormatArgument Value;
        Ref<IStringVariable> Source;  ///< If set, it gives the value.

        FormatArgument Current() const { return Source ? Source->SourceValue() : Value; }
        bool operator==(const Variable&) const = default;
    };

    static constexpr std::string_view UNDEFINED_TERM = "Undefined Term";
    /// Names an entry that no table has.
    static const LocalizedString UNDEFINED;
    /// Reads as the empty text.
    static const LocalizedString EMPTY;

    LocalizedString() = default;
    explicit LocalizedString(std::string_view term) { SetTerm(term); }
    LocalizedString(std::string table, std::string key) : _table(std::move(table)), _key(std::move(key)) {}

    bool IsEmpty() const { return _table.empty() && _key.empty(); }
    const std::string& Table() const { return _table; }
    const std::string& Key() const { return _key; }
    /// "Table/Key"; empty for an empty reference.
    std::string Term() const;
    /// Splits at the first "/". A term without one changes nothing.
    void SetTerm(std::string_view term);
    /// What an empty reference reads as, in place of UNDEFINED_TERM.
    const std::optional<std::string>& Fallback() const { return _fallback; }
    void SetFallback(std::string text) { _fallback = std::move(text); }

    // Each adds the variable or replaces the one of that name.
    LocalizedString& Set(std::string_view name, FormatArgument value);
    LocalizedString& Set(std::string_view name, Ref<IStringVariable> source);
    /// The inner string follows the language too.
    template <std::derived_from<LocalizedString> Inner>
    LocalizedString& Set(std::string_view name, const Inner& inner) {
        return Set(name, AsVariable(inner));
    }
    /// A copy with the variable set: `label.SetString(_Wave.With("wave", 7))`.
    template <class Value>
    [[nodiscard]] LocalizedString With(std::string_view name, const Value& value) const {
        return LocalizedString(*this).Set(name, value);
    }
    const std::vector<Variable>& Variables() const { return _variables; }
    const Variable* FindVariable(std::string_view name) const;

    /// In the selected language. A missing entry is logged as an error and reads as its term.
    std::string ToString() const;
    bool operator==(const LocalizedString&) const = default;

    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

private:
    static Ref<IStringVariable> AsVariable(const LocalizedString& inner);
    LocalizedString& Put(Variable variable);
    std::string Fill(std::string_view pattern) const;
    std::optional<std::string> FillItem(std::string_view item) const;

    std::string _table;
    std::string _key;
    std::optional<std::string> _fallback;
    std::vector<Variable> _variables;
};

}  // namespace Engine
