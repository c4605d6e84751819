/*
 * Finds texts by locale, table and key, and keeps track of the selected language. Tables are
 * assets under a key built from locale and table name, loaded when a lookup first needs them; a
 * lookup tries the selected locale and then the default one. Selecting a locale sets the culture,
 * stores the choice and then tells the listeners. The locale list, the selection, the signal and
 * the named terms share one engine-local state, whose list and selection are filled on demand.
 */
#include "Engine/Localization/Localization.h"

#include <cstdlib>

#include "Engine/Application/FrameStep.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Format/Culture.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Locale, Asset) {
    FIELD(EnglishName).Required();
    FIELD(NativeName).Required();
    FIELD(Metadata);
}

REFLECT(StringTable, Asset) {
    type.Check(&StringTable::Validate);
    FIELD(Entries);
}

namespace {

struct State {
    std::vector<Ref<Locale>> Locales;
    Ref<Locale> Selected;
    Signal<Locale&> Changed;
    std::set<std::string> Named;
};

EngineLocal<State> state;

std::string TableKey(std::string_view locale, std::string_view table) {
    return fmt::format("Strings/{}/{}", locale, table);
}

// Null stands for a missing table as well as a missing key. The pointer leads into the table's own
// entries, so it holds only as long as they stay loaded and unchanged.
const std::string* FindIn(std::string_view locale, std::string_view tableName, std::string_view key) {
    const Ref<StringTable> table = Assets::TryLoad<StringTable>(TableKey(locale, tableName));
    if (!table) return nullptr;
    const auto found = table->Entries.find(std::string(key));
    return found == table->Entries.end() ? nullptr : &found->second;
}

// Sets the culture alone; Selected stays null until something asks for it or selects a locale.
void SelectDefault() {
    if (Assets::Exists(fmt::format("Locales/{}", Localization::DEFAULT_LOCALE))) {
        Culture::SetCurrent(Culture::ForLanguage(Localization::DEFAULT_LOCALE));
    }
}

const FrameStep startingStep{Phase::Starting, 55, &SelectDefault};

}  // namespace

void StringTable::Validate(ContentCheck& check) const {
    // Works one way: it reports what `full` has and `other` lacks. Without another table, every
    // key is reported.
    const auto compare = [&](const StringTable& full, const StringTable* other, const std::string& otherKey) {
        for (const auto& [key, text] : full.Entries) {
            if (!other || !other->Entries.contains(key))
                check.Report(fmt::format("'{}' is missing from {}", key, otherKey));
        }
    };
    // The later of two tables compares them both ways, so that playing in one language does not read all the others.
    for (const Ref<Locale>& locale : Localization::Locales()) {
        const std::string otherKey = TableKey(locale->Code(), AssetName());
        // A table that exists but is not loaded is passed over, as its own check compares the two
        // once it loads. One that does not exist goes on, so that its absence is reported.
        if (Assets::Exists(otherKey) && !Assets::IsLoaded(otherKey)) continue;
        const Ref<StringTable> other = Assets::TryLoad<StringTable>(otherKey);
        compare(*this, other.Get(), otherKey);
        if (other) compare(*other, this, Key());
    }
}

const std::set<std::string>& Localization::NamedTerms() {
    return state->Named;
}

void Localization::NoteNamed(std::string term) {
    state->Named.insert(std::move(term));
}

const std::vector<Ref<Locale>>& Localization::Locales() {
    // An empty list counts as not loaded yet, so it is asked for again at the next call.
    if (state->Locales.empty()) state->Locales = Assets::LoadAll<Locale>();
    return state->Locales;
}

Locale* Localization::FindLocale(std::string_view code) {
    // The full code goes through all locales before the shortened one, so "pt-BR" prefers a locale
    // of that code to "pt".
    for (const std::string_view wanted : {code, code.substr(0, code.find_first_of("-_."))}) {
        for (const Ref<Locale>& locale : Locales()) {
            if (Strings::EqualsIgnoreCase(locale->Code(), wanted)) return locale.Get();
        }
    }
    return nullptr;
}

Locale* Localization::SystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set decides, even if the game lacks its language: LC_ALL=fr
        // without French gives null, whatever LANG says.
        if (value && *value) return FindLocale(value);
    }
    return nullptr;
}

Locale& Localization::SelectedLocale() {
    if (!state->Selected) state->Selected = FindLocale(DEFAULT_LOCALE);
    if (!state->Selected) {
        // Without an asset for the default locale, a bare one with its code stands in, so there is
        // a locale to return.
        state->Selected = New<Locale>();
        state->Selected->SetAssetName(std::string(DEFAULT_LOCALE));
    }
    return *state->Selected;
}

void Localization::SelectLocale(Locale& locale) {
    // Comes before the early return because a locale can be selected by default without its
    // culture having been set.
    Culture::SetCurrent(Culture::ForLanguage(locale.Code()));
    if (&locale == &SelectedLocale()) return;
    // Stored before the signal goes out, so listeners that read their texts again get the new
    // language.
    state->Selected = &locale;
    state->Changed.Dispatch(locale);
}

Signal<Locale&>& Localization::LocaleChangedSignal() {
    return state->Changed;
}

void Localization::Preload(const Locale& locale) {
    // The empty table name leaves "Strings/de/", whose last slash keeps out the tables of "de-AT".
    const std::string folder = TableKey(locale.Code(), "");
    for (const std::string& key : Assets::KeysOf(TypeOf<StringTable>())) {
        if (key.starts_with(folder)) Assets::Load<StringTable>(key);
    }
}

const std::string* Localization::FindEntry(std::string_view table, std::string_view key) {
    // Reads the state directly, so a lookup does not itself select a locale. An entry with empty
    // text counts as found and does not fall back.
    const std::string* entry = state->Selected ? FindIn(state->Selected->Code(), table, key) : nullptr;
    return entry ? entry : FindIn(DEFAULT_LOCALE, table, key);
}

}  // namespace Engine
