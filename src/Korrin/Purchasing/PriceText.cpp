/*
 * Writes an amount in hundredths through the currency's own format, or else as a plain number
 * before the ISO code; a product's decimal price is first rounded to hundredths.
 */
#include "Korrin/Purchasing/PriceText.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "Engine/Format/Culture.h"
#include "Engine/Format/CurrencyFormat.h"
#include "Korrin/Purchasing/StoreProduct.h"

namespace Korrin {

std::string FormatPrice(int64_t hundredths, std::string_view isoCode, bool withSymbol) {
    const Culture& culture = Culture::Current();
    if (const CurrencyFormat* currency = CurrencyFormat::ForIsoCode(isoCode); currency && withSymbol)
        return currency->FormatIn(hundredths, culture);
    // Kept apart because the division drops it for small amounts: -50 has 0 units, yet reads
    // "-0.50 EUR" in English.
    const std::string sign = hundredths < 0 ? "-" : "";
    const int64_t units = std::llabs(hundredths);
    // Whole amounts lose their decimals: 500 gives "5 EUR".
    if (units % 100 == 0) return fmt::format("{}{} {}", sign, units / 100, isoCode);
    return fmt::format("{}{}{}{:02} {}", sign, units / 100, culture.decimalSeparator, units % 100, isoCode);
}

int64_t PriceInHundredths(const ProductMetadata& product) {
    // Rounded, not cut off, since a binary fraction can land just below the hundredth.
    return std::llround(product.LocalizedPrice * 100);
}

std::string FormatPrice(const ProductMetadata& product) {
    if (product.IsoCurrencyCode.empty()) return product.LocalizedPriceString;
    return FormatPrice(PriceInHundredths(product), product.IsoCurrencyCode);
}

}  // namespace Korrin
