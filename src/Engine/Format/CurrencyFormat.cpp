/*
 * Writes money amounts, given as whole hundredths, in the manner of a currency's own region or of
 * another culture. Format and FormatIn differ only in where separators and symbol placement come
 * from; both end in Written, which does the rounding, grouping and assembly in integers. A
 * constant table supplies the formats.
 */
#include "Engine/Format/CurrencyFormat.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "Engine/Format/Culture.h"
#include "Engine/Format/Strings.h"

namespace Engine {

namespace {

// A narrow no-break space, as several of these cultures group with.
constexpr std::string_view THIN = "\u202F";

// Values follow the field order of the struct: culture, code, symbol, decimal and group separator,
// decimals, symbol first, spaced.
constexpr std::array FORMATS{
    CurrencyFormat{"en-US", "USD", "$", ".", ",", 2, true, false},
    CurrencyFormat{"de-DE", "EUR", "€", ",", ".", 2, false, true},
    CurrencyFormat{"en-GB", "GBP", "£", ".", ",", 2, true, false},
    CurrencyFormat{"ja-JP", "JPY", "¥", ".", ",", 0, true, false},
    CurrencyFormat{"en-CA", "CAD", "$", ".", ",", 2, true, false},
    CurrencyFormat{"en-AU", "AUD", "$", ".", ",", 2, true, false},
    CurrencyFormat{"de-CH", "CHF", "CHF", ".", "’", 2, true, true},
    CurrencyFormat{"sv-SE", "SEK", "kr", ",", THIN, 2, false, true},
    CurrencyFormat{"pl-PL", "PLN", "zł", ",", THIN, 2, false, true},
    CurrencyFormat{"pt-BR", "BRL", "R$", ",", ".", 2, true, true},
    CurrencyFormat{"es-MX", "MXN", "$", ".", ",", 2, true, false},
    CurrencyFormat{"ko-KR", "KRW", "₩", ".", ",", 0, true, false},
    CurrencyFormat{"en-IN", "INR", "₹", ".", ",", 2, true, false},
    CurrencyFormat{"tr-TR", "TRY", "₺", ",", ".", 2, true, false},
};

/// Thousands grouped; `digits` has no sign.
std::string Grouped(std::string digits, std::string_view separator) {
    // Works from the right, so an insertion does not move the places still to come: 1234567 is
    // split at 4, then at 1. The index is signed because it starts below zero for short numbers.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), separator);
    return digits;
}

// Gives 1 for an exponent of 0 or less.
int64_t Power10(int exponent) {
    int64_t result = 1;
    while (exponent-- > 0) result *= 10;
    return result;
}

}  // namespace

std::string CurrencyFormat::Format(int64_t hundredths) const {
    return Written(hundredths, DecimalSeparator, GroupSeparator, SymbolFirst, Spaced);
}

std::string CurrencyFormat::FormatIn(int64_t hundredths, const Culture& culture) const {
    return Written(hundredths, culture.decimalSeparator, culture.groupSeparator, culture.currencySymbolFirst,
                   culture.currencySpaced);
}

std::string CurrencyFormat::Written(int64_t hundredths, std::string_view decimalSeparator,
                                    std::string_view groupSeparator, bool symbolFirst, bool spaced) const {
    const bool negative = hundredths < 0;
    int64_t units = std::llabs(hundredths);
    // Down from hundredths to the currency's own decimals, halves to even.
    if (Decimals < 2) {
        // With no decimals the step is 100: 250 leaves a rest of 50, an exact half, and stays at
        // the even 2, while 350 goes from 3 up to 4.
        const int64_t step = Power10(2 - Decimals);
        const int64_t rest = units % step;
        units /= step;
        if (rest * 2 > step || (rest * 2 == step && units % 2 == 1)) ++units;
    }
    // Hundredths hold no finer digits, so a currency with more than two decimals would still show
    // two.
    const int64_t scale = Power10(std::min(Decimals, 2));
    std::string number = Grouped(std::to_string(units / scale), groupSeparator);
    if (Decimals > 0) {
        std::string fraction = std::to_string(units % scale);
        // Restores leading zeros: 405 hundredths leave a fraction of 5, which must read "05".
        fraction.insert(0, static_cast<size_t>(std::min(Decimals, 2)) - fraction.size(), '0');
        number += std::string(decimalSeparator) + fraction;
    }
    const std::string_view gap = spaced ? "\u00A0" : "";
    std::string text =
        symbolFirst ? std::string(Symbol) + std::string(gap) + number : number + std::string(gap) + std::string(Symbol);
    // The sign goes before everything, the symbol included: "-$4.99".
    return negative ? "-" + text : text;
}

std::span<const CurrencyFormat> CurrencyFormat::All() {
    return FORMATS;
}

const CurrencyFormat* CurrencyFormat::ForIsoCode(std::string_view code) {
    const auto named = [code](const CurrencyFormat& format) { return Strings::EqualsIgnoreCase(format.IsoCode, code); };
    const auto found = std::ranges::find_if(FORMATS, named);
    // Points into the constant table, so the caller never frees it.
    return found == FORMATS.end() ? nullptr : &*found;
}

}  // namespace Engine
