/*
 * Sets the current culture, formats a product's price with FormatPrice and compares the text with
 * what that language should show. A price with a currency code, known or not, takes the language's
 * separators; one without a code keeps the store's string.
 */
#include "Korrin/Purchasing/PriceText.h"

#include <gtest/gtest.h>

#include "Engine/Format/Culture.h"
#include "Korrin/Purchasing/StoreProduct.h"

namespace Korrin {

// A product's price reads as its language writes it, whatever language the store listed it in.
TEST(PriceText, AProductsPriceIsWrittenInThePlayersLanguage) {
    const ProductMetadata euros{.LocalizedPriceString = "€2.99", .IsoCurrencyCode = "EUR", .LocalizedPrice = 2.99};
    const ProductMetadata pounds{.LocalizedPriceString = "£1,200.00", .IsoCurrencyCode = "GBP", .LocalizedPrice = 1200};
    const ProductMetadata unknown{.LocalizedPriceString = "4.99 XYZ", .IsoCurrencyCode = "XYZ", .LocalizedPrice = 4.99};
    // With no code, English still shows "2,99 €" with the store's comma.
    const ProductMetadata uncoded{.LocalizedPriceString = "2,99 €", .LocalizedPrice = 2.99};
    const struct {
        const Culture& Language;
        const ProductMetadata& Product;
        std::string Written;
    } cases[] = {
        {Culture::English(), euros, "€2.99"},      {Culture::German(), euros, "2,99\u00A0€"},
        {Culture::English(), pounds, "£1,200.00"}, {Culture::German(), pounds, "1.200,00\u00A0£"},
        {Culture::German(), unknown, "4,99 XYZ"},  {Culture::English(), uncoded, "2,99 €"},
    };
    for (const auto& c : cases) {
        Culture::SetCurrent(c.Language);
        EXPECT_EQ(FormatPrice(c.Product), c.Written) << c.Language.name << " " << c.Product.IsoCurrencyCode;
    }
    // The current culture is global, so it is put back for later tests.
    Culture::SetCurrent(Culture::Invariant());
}

}  // namespace Korrin
