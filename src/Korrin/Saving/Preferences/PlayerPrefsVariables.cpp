/*
 * Stores variables in the preferences and reads them back, and registers the variable types with
 * reflection. Read and Write keep flags, ints and floats as plain numbers, and everything else as
 * text. ToText makes that text and ConvertFromString parses it; both work down from a collection
 * to its items, so a change to one needs the matching change in the other. The templates are
 * defined here, so the instantiations at the end decide which types other files can use.
 */
#include "Korrin/Saving/Preferences/PlayerPrefsVariables.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Storage/Preferences.h"
#include "Korrin/Saving/SavedDateText.h"
#include "Korrin/Saving/Storage/PersistenceProviders.h"

namespace Korrin {

REFLECT(PlayerPrefsBoolVariable, APlayerPrefsStructVariable) {
    type.With(AssetMenu("Korrin/Variables/PlayerPrefs/Bool", "PlayerPrefsBoolVar"));
}
REFLECT(PlayerPrefsIntVariable, APlayerPrefsStructVariable) {
    type.With(AssetMenu("Korrin/Variables/PlayerPrefs/Int", "PlayerPrefsIntVar"));
}
REFLECT(PlayerPrefsFloatVariable, APlayerPrefsStructVariable) {
    type.With(AssetMenu("Korrin/Variables/PlayerPrefs/Float", "PlayerPrefsFloatVar"));
}
REFLECT(PlayerPrefsStringVariable, APlayerPrefsStructVariable) {
    type.With(AssetMenu("Korrin/Variables/PlayerPrefs/String", "PlayerPrefsStringVar"));
}
REFLECT(PlayerPrefsDateTimeVariable, APlayerPrefsStructVariable) {
    type.With(AssetMenu("Korrin/Variables/PlayerPrefs/DateTime", "PlayerPrefsDateTimeVar"));
}
// Reflected without an asset menu entry, unlike the string list.
REFLECT(PlayerPrefsIntListVariable, APlayerPrefsVariable) {}
REFLECT(PlayerPrefsFloatListVariable, APlayerPrefsVariable) {}
REFLECT(PlayerPrefsStringListVariable, APlayerPrefsVariable) {
    type.With(AssetMenu("Korrin/Variables/PlayerPrefs/StringList", "PlayerPrefsStringListVar"));
}
REFLECT(PlayerPrefsDictionaryIntByStringVariable, APlayerPrefsVariable) {}

namespace {
using Counts = OrderedMap<std::string, int>;

using PlayerPrefsFormat::KEY_SEPARATOR;
using PlayerPrefsFormat::SEPARATOR;
using PlayerPrefsFormat::VALUE_SEPARATOR;

// Picks the text form by type. What is neither a date, a single value nor a map entry is taken for
// a collection, and its items go through ToText again.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, DateTime>) {
        return SavedDateText::Write(value);
    } else if constexpr (std::is_constructible_v<FormatArgument, T>) {
        // The invariant culture keeps the text the same whatever the device's language: 1.5 has a
        // point everywhere, as the parser needs.
        return FormatNumber(value, {}, Culture::Invariant());
    } else if constexpr (std::is_same_v<T, Counts::value_type>) {
        return value.first + VALUE_SEPARATOR + ToText(value.second);
    } else {
        std::vector<std::string> parts;
        for (const auto& item : value) parts.push_back(ToText(item));
        // A map's entries and a list's items are joined by different separators. The map a=1, b=2
        // becomes a, VALUE_SEPARATOR, 1, KEY_SEPARATOR, b, VALUE_SEPARATOR, 2. ToCollection has to
        // split by the same choice.
        return Strings::Join(parts, std::string(1, std::is_same_v<T, Counts> ? KEY_SEPARATOR : SEPARATOR));
    }
}

// Declared ahead because ToCollection and ConvertFromString call each other.
template <class T>
std::optional<T> ConvertFromString(std::string_view text);

std::optional<Counts::value_type> ParseCount(std::string_view text) {
    const std::vector<std::string> parts = Strings::Split(text, VALUE_SEPARATOR);
    // A piece without a separator has only one part, so the size is checked before the second is
    // read. A missing or unreadable count gives nothing, not zero.
    const std::optional<int> count = parts.size() > 1 ? Strings::ParseInt(parts[1]) : std::nullopt;
    return count ? std::optional(Counts::value_type{parts[0], *count}) : std::nullopt;
}

template <class Collection>
std::optional<Collection> ToCollection(std::string_view text) {
    constexpr bool IS_MAP = std::is_same_v<Collection, Counts>;
    Collection items;
    // A collection without items is written as an empty text, so that reads back as an empty
    // collection and not as a failure.
    if (text.empty()) return items;
    for (const std::string& part : Strings::Split(text, IS_MAP ? KEY_SEPARATOR : SEPARATOR)) {
        const auto item = ConvertFromString<typename Collection::value_type>(part);
        // One bad item rejects the whole collection: as ints, the pieces 1, x and 3 give nothing,
        // not a list of 1 and 3.
        if (!item) return std::nullopt;
        if constexpr (IS_MAP) {
            items.insert(*item);
        } else {
            items.push_back(*item);
        }
    }
    return items;
}

template <class T>
std::optional<T> ConvertFromString(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_same_v<T, int>) {
        return Strings::ParseInt(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return Strings::ParseFloat(text);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return SavedDateText::Parse(text);
    } else if constexpr (std::is_same_v<T, Counts::value_type>) {
        return ParseCount(text);
    } else {
        // Any type not named above is taken for a collection. The recursion ends there, because
        // its items are handled by one of the branches above.
        return ToCollection<T>(text);
    }
}
}  // namespace

template <class T>
std::string PlayerPrefsFormat::ConvertToString(const T& collection) {
    return ToText(collection);
}

template <class T>
std::optional<T> PlayerPrefsFormat::ConvertToList(std::string_view text) {
    return ToCollection<T>(text);
}

template <class T>
std::string PlayerPrefsFormat::ConvertItemToString(const T& item) {
    return ToText(item);
}

template <class T>
std::optional<T> PlayerPrefsFormat::ConvertItemFromString(std::string_view text) {
    return ConvertFromString<T>(text);
}

std::string PlayerPrefsFormat::KeyOf(std::string_view uniqueSaveID) {
    // Uses the persistence provider's own rule, so both get the same key from the same ID.
    return PlayerPrefsPersistenceProvider::KeyOf(uniqueSaveID);
}

// Gives nothing both for a key that is absent and for a text that cannot be parsed; only the
// second is logged.
template <class T>
std::optional<T> PlayerPrefsFormat::Read(const std::string& key) {
    // Asked first, so that the caller can tell a missing number from a stored 0.
    if (!Preferences::HasKey(key)) return std::nullopt;
    if constexpr (std::is_same_v<T, bool>) {
        // Write stores a flag as an int, 1 for true and 0 for false. Any number other than 1 reads
        // as false.
        return Preferences::GetInt(key) == 1;
    } else if constexpr (std::is_same_v<T, int>) {
        return Preferences::GetInt(key);
    } else if constexpr (std::is_same_v<T, float>) {
        return Preferences::GetFloat(key);
    } else {
        std::optional<T> value = ConvertFromString<T>(Preferences::GetString(key));
        if (!value) Log::Error("[PlayerPrefsVariable] Unable to read the preference '{}'", key);
        return value;
    }
}

template <class T>
void PlayerPrefsFormat::Write(const std::string& key, const T& value) {
    // Covers bool as well as int, which is why Read has to turn the number back into a flag.
    if constexpr (std::is_integral_v<T>) {
        Preferences::SetInt(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
        Preferences::SetFloat(key, value);
    } else {
        Preferences::SetString(key, ToText(value));
    }
    // Runs on every write, so setting several preferences in a row saves as many times.
    Preferences::Save();
}

// The template bodies are in this file alone, so a type that is not listed below compiles
// elsewhere but fails to link.
#define PREFERENCE_TYPE(T)                                                    \
    template std::optional<T> PlayerPrefsFormat::Read<T>(const std::string&); \
    template void PlayerPrefsFormat::Write<T>(const std::string&, const T&)

PREFERENCE_TYPE(bool);
PREFERENCE_TYPE(int);
PREFERENCE_TYPE(float);
PREFERENCE_TYPE(std::string);
PREFERENCE_TYPE(DateTime);

// Includes PREFERENCE_TYPE, so a collection must not be listed with both; instantiating the same
// template twice is an error.
#define PREFERENCE_COLLECTION(T)                                          \
    PREFERENCE_TYPE(T);                                                   \
    template std::string PlayerPrefsFormat::ConvertToString<T>(const T&); \
    template std::optional<T> PlayerPrefsFormat::ConvertToList<T>(std::string_view)

// For the items of lists. It leaves out Read and Write, which the same types get from
// PREFERENCE_TYPE above.
#define PREFERENCE_ITEM(T)                                                    \
    template std::string PlayerPrefsFormat::ConvertItemToString<T>(const T&); \
    template std::optional<T> PlayerPrefsFormat::ConvertItemFromString<T>(std::string_view)

PREFERENCE_ITEM(int);
PREFERENCE_ITEM(float);
PREFERENCE_ITEM(std::string);

PREFERENCE_COLLECTION(std::vector<int>);
PREFERENCE_COLLECTION(std::vector<float>);
PREFERENCE_COLLECTION(std::vector<std::string>);
// The only map here. ToText and ToCollection recognise a map by this exact type, so another one
// would be treated as a list.
PREFERENCE_COLLECTION(Counts);

}  // namespace Korrin
