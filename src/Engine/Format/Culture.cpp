/*
 * Holds the built-in cultures as constants and remembers which one the player uses. ForLanguage
 * picks one by language code, SetCurrent stores a pointer to it for this run of the engine, and
 * Current reads it back.
 */
#include "Engine/Format/Culture.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Format/Strings.h"

namespace Engine {

namespace {

// The texts are views of literals and the object is a constant, so references to it stay valid for
// the whole program.
constexpr Culture INVARIANT{
    .name = "",
    .decimalSeparator = ".",
    .groupSeparator = ",",
    .percentSuffix = " %",
    .dateSeparator = "/",
    .shortDatePattern = "MM/dd/yyyy",
    .longDatePattern = "dddd, dd MMMM yyyy",
    .shortTimePattern = "HH:mm",
    .longTimePattern = "HH:mm:ss",
    .monthNames = {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
                   "November", "December"},
    .dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
};

constexpr Culture ENGLISH{
    .name = "en-US",
    .decimalSeparator = ".",
    .groupSeparator = ",",
    .percentSuffix = "%",
    .dateSeparator = "/",
    .shortDatePattern = "M/d/yyyy",
    .longDatePattern = "dddd, MMMM d, yyyy",
    .shortTimePattern = "h:mm tt",
    .longTimePattern = "h:mm:ss tt",
    .monthNames = INVARIANT.monthNames,
    .dayNames = INVARIANT.dayNames,
};

constexpr Culture GERMAN{
    .name = "de-DE",
    .decimalSeparator = ",",
    .groupSeparator = ".",
    .percentSuffix = " %",
    .dateSeparator = ".",
    .shortDatePattern = "dd.MM.yyyy",
    .longDatePattern = "dddd, d. MMMM yyyy",
    .shortTimePattern = "HH:mm",
    .longTimePattern = "HH:mm:ss",
    .monthNames = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
                   "November", "Dezember"},
    .dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
    .currencySymbolFirst = false,
    .currencySpaced = true,
};

// Points to the culture without owning it.
EngineLocal<const Culture*> current;

}  // namespace

const Culture& Culture::Invariant() {
    return INVARIANT;
}
const Culture& Culture::English() {
    return ENGLISH;
}
const Culture& Culture::German() {
    return GERMAN;
}

const Culture& Culture::ForLanguage(std::string_view code) {
    // Cuts the region off: "de-AT" and "de_AT" both give "de". A code without a separator is kept
    // whole, since npos takes everything.
    const std::string_view language = code.substr(0, code.find_first_of("-_"));
    // Compares with the two letters that start each culture's name, so a new culture here needs a
    // two-letter language. "en-GB" finds en-US, while "deu" or an empty code matches neither.
    for (const Culture* culture : {&ENGLISH, &GERMAN})
        if (Strings::EqualsIgnoreCase(language, culture->name.substr(0, 2))) return *culture;
    return INVARIANT;
}

const Culture& Culture::Current() {
    // Checks first whether a culture was set in this run, because before that there is no pointer
    // to follow.
    return current.IfMade() ? **current : INVARIANT;
}
void Culture::SetCurrent(const Culture& culture) {
    *current = &culture;
}

}  // namespace Engine
