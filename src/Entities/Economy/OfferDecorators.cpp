/*
 * Makes decorator kinds, their contexts and the configurations that pair them known to reflection,
 * with keys for their stored fields, and works out a sale's discount in whole percent.
 */
#include "Entities/Economy/OfferDecorators.h"

#include <cmath>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/VisualPresets/VisualPresets.h"

namespace Entities {

REFLECT(AOfferDecoratorDefinition, SavedDefinition) {}
REFLECT(OfferDecoratorDefinition, AOfferDecoratorDefinition) {}
REFLECT(OfferDecoratorDefinitionsTranslator, ADefinitionsTranslator) {}
REFLECT(ADecoratorContext, Object) {}
REFLECT(OfferDecoratorWithContext<>, AOfferDecoratorDefinition) {}
REFLECT(IAPDiscountDecoratorContext, ADecoratorContext) {
    FIELD(_OriginalProduct).Json("origProduct");
    FIELD(_CurrentProduct).Json("currentProduct");
}
REFLECT(IAPDiscountDecorator, OfferDecoratorWithContext<>) {}
// The offer id is not registered as a field, so it has to be set through SetOfferID at run time.
REFLECT(FirstTimePurchaseDecoratorContext, ADecoratorContext) {}
REFLECT(FirstTimePurchaseDecorator, OfferDecoratorWithContext<>) {}
REFLECT(TextDecoratorContext, ADecoratorContext) {
    FIELD(_Text);
}
REFLECT(TextDecorator, OfferDecoratorWithContext<>) {}
REFLECT(UniversalVisualDecoratorPreset, EnhancedDataAsset) {
    FIELD(_Colors);
    FIELD(_Sprites);
}
REFLECT(UniversalVisualDecoratorContext, ADecoratorContext) {
    FIELD(_Preset);
}
REFLECT(UniversalVisualDecorator, OfferDecoratorWithContext<>) {}
REFLECT(PriceDecoratorContext, ADecoratorContext) {
    FIELD(_Product).Json("price");
}
REFLECT(PriceDecorator, OfferDecoratorWithContext<>) {}
REFLECT(OfferDecoratorConfig, Object) {
    FIELD(_Decorator).Json("dec");
    FIELD(_Context).Json("ctx");
}

std::optional<int> DiscountPercentage(double originalPrice, double currentPrice) {
    // Prices are decimal in the store; in cents the sum is exact, and so is the halfway case that must go to even.
    const int64_t original = std::llround(originalPrice * 100);
    const int64_t current = std::llround(currentPrice * 100);
    // This also keeps zero out of the divisions below: a price under half a cent rounds to 0.
    if (original <= 0) return std::nullopt;
    const int64_t numerator = (original - current) * 100;
    int64_t quotient = numerator / original;
    int64_t remainder = numerator % original;
    // Division truncates towards zero, so a raised price needs flooring: 8.00 to 9.00 gives -12
    // remainder -400, which becomes -13 remainder 400.
    if (remainder < 0) {
        --quotient;
        remainder += original;
    }
    const int64_t twice = remainder * 2;
    // From 8.00 to 5.00 is 37 remainder 400, a tie on an odd quotient, so 38; 8.00 to 7.00 ties on
    // 12, which stays.
    if (twice > original || (twice == original && quotient % 2 != 0)) ++quotient;
    return static_cast<int>(quotient);
}

}  // namespace Entities
