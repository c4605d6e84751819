#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

struct Culture;

/// How one region writes amounts of its currency, as the platform's culture data has it.
struct CurrencyFormat {
    std::string_view CultureName;  ///< "de-DE".
    std::string_view IsoCode;      ///< "EUR".
    std::string_view Symbol;       ///< "€".
    std::string_view DecimalSeparator;
    std::string_view GroupSeparator;
    int Decimals = 2;
    bool SymbolFirst = true;
    bool Spaced = false;  ///< A blank between the symbol and the number.

    /// The amount, given in hundredths, with its symbol; rounded to the currency's decimals, halves to even.
    std::string Format(int64_t hundredths) const;
    /// The same amount of this currency as a language writes it: the language's separators and the symbol's place.
    std::string FormatIn(int64_t hundredths, const Culture& culture) const;

    /// One region for each currency that the stores sell in, most common first.
    static std::span<const CurrencyFormat> All();
    /// The region of that currency ("eur" will do), or null for one that no store here sells in.
    static const CurrencyFormat* ForIsoCode(std::string_view code);

private:
    std::string Written(int64_t hundredths, std::string_view decimalSeparator, std::string_view groupSeparator,
                        bool symbolFirst, bool spaced) const;
};

}  // namespace Engine
