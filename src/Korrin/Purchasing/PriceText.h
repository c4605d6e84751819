#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Korrin {

struct ProductMetadata;

/// How the game writes a price: in the player's language, with the currency's symbol ("€4.99" in English, "4,99 €" in
/// German), so that the store's tiles, the offers and the memberships all read alike. The amount is in hundredths.
/// `withSymbol` false, or a currency that the game has no symbol for, writes its ISO code after the amount instead
/// ("4.99 EUR"), as for a font that cannot draw the symbol.
std::string FormatPrice(int64_t hundredths, std::string_view isoCode, bool withSymbol = true);
/// A product's price in hundredths of its currency.
int64_t PriceInHundredths(const ProductMetadata& product);
/// A product's price; the store's own text when it named no currency.
std::string FormatPrice(const ProductMetadata& product);

}  // namespace Korrin
