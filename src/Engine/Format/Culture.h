#pragma once

#include <array>
#include <string_view>

namespace Engine {

/// How one language writes numbers and dates.
struct Culture {
    std::string_view name;  ///< Such as "de-DE"; empty for the invariant culture.
    std::string_view decimalSeparator;
    std::string_view groupSeparator;
    std::string_view percentSuffix;
    std::string_view dateSeparator;
    std::string_view shortDatePattern;
    std::string_view longDatePattern;
    std::string_view shortTimePattern;
    std::string_view longTimePattern;
    std::array<std::string_view, 12> monthNames;
    std::array<std::string_view, 7> dayNames;  ///< From Sunday.
    bool currencySymbolFirst = true;           ///< "€4.99" rather than "4,99 €".
    bool currencySpaced = false;               ///< A no-break space between the symbol and the amount.

    /// For text that a program reads back.
    static const Culture& Invariant();
    static const Culture& English();
    static const Culture& German();
    /// By language code, such as "de" or "en-GB"; the invariant culture for an unknown one.
    static const Culture& ForLanguage(std::string_view code);

    /// The player's culture; invariant until one is set in this run of the engine.
    static const Culture& Current();
    /// `culture` must outlive its use, as the built-in ones do.
    static void SetCurrent(const Culture& culture);
};

}  // namespace Engine
