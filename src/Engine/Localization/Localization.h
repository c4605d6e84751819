#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Signals/Signal.h"

namespace Engine {

class ContentCheck;

/// A language that the game speaks: content/Locales/<code>.
class Locale final : public Asset {
    REFLECTED(Locale);

public:
    /// Such as "en".
    const std::string& Code() const { return AssetName(); }

    std::string EnglishName;
    std::string NativeName;
    std::vector<Ref<Object>> Metadata;  ///< Whatever the layers above want to note about it.
};

/// The texts of one subject in one language: content/Strings/<locale>/<Table>.
class StringTable final : public Asset {
    REFLECTED(StringTable);

public:
    OrderedMap<std::string, std::string> Entries;

private:
    void Validate(ContentCheck& check) const;
};

/// The selected language and its texts. The culture follows the language.
namespace Localization {

/// Selected at first, and asked for whatever another language lacks.
inline constexpr std::string_view DEFAULT_LOCALE = "en";

/// In the order of their codes.
const std::vector<Ref<Locale>>& Locales();
/// By code; "de-AT" and "de_AT.UTF-8" find "de". Null when the game does not speak it.
Locale* FindLocale(std::string_view code);
/// The locale for the device's language, or null.
Locale* SystemLocale();

Locale& SelectedLocale();
/// Does not remember the choice for the next run.
void SelectLocale(Locale& locale);
Signal<Locale&>& LocaleChangedSignal();

/// Loads every table of a language, which otherwise load on first use.
void Preload(const Locale& locale);
/// The entry as it is written, or null.
const std::string* FindEntry(std::string_view table, std::string_view key);

/// Every "Table/Key" that the content has named so far. The content checker reports the entries that none names.
const std::set<std::string>& NamedTerms();
void NoteNamed(std::string term);

}  // namespace Localization

}  // namespace Engine
