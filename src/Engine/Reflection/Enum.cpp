/*
 * Recovers enumerator names from the compiler's own spelling of a template argument list, then
 * looks them up by name or value. Spellings and values are walked in step, so both must have the
 * same order.
 */
#include "Engine/Reflection/Enum.h"

#include <algorithm>

#include "Engine/Format/Strings.h"

namespace Engine {
namespace {

/// Takes the next value off a list such as "Side::Left, (Side)2>]"; template arguments have commas of their own.
std::string_view TakeSpelling(std::string_view& list) {
    size_t length = 0;
    for (int depth = 0; length < list.size(); ++length) {
        const char c = list[length];
        // Tested before the depth changes, so the closing '>' ends the last value. From
        // "Side::Left, (Side)2>]" the first call takes "Side::Left" and leaves "(Side)2>]".
        if (depth == 0 && (c == ',' || c == '>')) break;
        depth += (c == '<' || c == '(') - (c == '>' || c == ')');
    }
    const std::string_view spelling = list.substr(0, length);
    list.remove_prefix(std::min(length + 2, list.size()));
    return spelling;
}

/// A value without an enumerator is spelt as a number, with or without a cast.
std::string_view EnumeratorIn(std::string_view spelling) {
    // "Side::Left" gives "Left"; "(Side)2" ends its search at ')' and gives nothing.
    const size_t separator = spelling.find_last_of(":)");
    if (separator == std::string_view::npos || spelling[separator] != ':') return {};
    return spelling.substr(separator + 1);
}

}  // namespace

EnumInfo::EnumInfo(std::string_view fullName, std::string_view spellings, std::initializer_list<int64_t> values)
    : _name(ShortenTypeName(fullName)) {
    // Must match the name of the parameter pack in SpellEnumerators.
    constexpr std::string_view LIST_START = "Values = <";
    spellings.remove_prefix(spellings.find(LIST_START) + LIST_START.size());
    for (const int64_t value : values) {
        const std::string_view name = EnumeratorIn(TakeSpelling(spellings));
        // Skips a name already stored, such as a listed far enumerator that was also found by
        // itself.
        if (!name.empty() && !ValueOf(name)) _enumerators.push_back({std::string(name), value});
    }
    std::ranges::stable_sort(_enumerators, {}, &Enumerator::Value);
}

std::string EnumInfo::NameOf(int64_t value) const {
    const auto found = std::ranges::find(_enumerators, value, &Enumerator::Value);
    return found == _enumerators.end() ? std::to_string(value) : found->Name;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name, bool ignoreCase) const {
    for (const Enumerator& enumerator : _enumerators) {
        if (ignoreCase ? Strings::EqualsIgnoreCase(enumerator.Name, name) : enumerator.Name == name) {
            return enumerator.Value;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
