/*
 * Shows the decorators of an offer, such as badges, texts and discounts, on its view. The
 * controller hands the whole list to its presets, and a preset picks out the entries with its own
 * definition, passes their context to its applier and switches its toggle. The appliers write that
 * context into texts, images and price displays. The first-purchase applier also stays subscribed
 * after that, to follow a price and to hide its badge once the offer is bought.
 */
#include "Entities/Economy/OfferDecoratorViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Purchasing/StoreProduct.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"
#include "Korrin/Utils/VisualPresets/VisualPresets.h"
#include "Korrin/Utils/VisualPresets/VisualSwitchers.h"

namespace Entities {

REFLECT(AOfferDecoratorWithContextApplier<>, Component) {}

REFLECT(OfferDecoratorPreset, Object) {
    FIELD(_Definition).Required();
    FIELD(_Toggle);
    FIELD(_Applier);
}

REFLECT(OfferDecoratorsController, Component) {
    FIELD(_DecoratorPresets);
}

REFLECT(TextDecoratorApplier, AOfferDecoratorWithContextApplier<>) {
    FIELD(_Text);
}

REFLECT(UniversalVisualDecoratorApplier, AOfferDecoratorWithContextApplier<>) {
    FIELD(_GraphicColors);
    FIELD(_ImageSprites);
}

REFLECT(PriceDecoratorApplier, AOfferDecoratorWithContextApplier<>) {
    FIELD(_ProductPriceDisplay);
}

REFLECT(IAPDiscountDecoratorApplier, AOfferDecoratorWithContextApplier<>) {
    FIELD(_OriginalPriceDisplay);
    FIELD(_DiscountText);
}

REFLECT(FirstTimePurchaseDecoratorApplier, AOfferDecoratorWithContextApplier<>) {
    FIELD(_ToggleableBehaviour);
    FIELD(_SourcePriceDisplay);
    FIELD(_TargetPriceDisplay);
}

// The toggle goes off first, so a view reused for an offer without this decorator does not keep
// showing it. Matching entries are applied in list order and the last one's values stay: with A,
// B, A, a preset for A ends with the third entry.
void OfferDecoratorPreset::ApplyDecorators(const OfferDecoratorList& configs) const {
    if (_Toggle) _Toggle->SetState(false);
    for (const Ref<OfferDecoratorConfig>& config : configs) {
        if (!config || config->Decorator() != _Definition) continue;
        // The context is read only for definitions that carry one, and it is applied before the
        // toggle goes on, so the decorator appears with its values already set.
        if (Cast<OfferDecoratorWithContext<>>(_Definition) && _Applier) _Applier->ApplyContext(config->Context());
        if (_Toggle) _Toggle->SetState(true);
    }
}

void OfferDecoratorsController::SetDecorators(const OfferDecoratorList& decorators) const {
    for (const Ref<OfferDecoratorPreset>& preset : _DecoratorPresets) {
        // Presets without a matching entry are called as well, since that call is what switches
        // them off; an empty list switches off all that have a toggle.
        if (preset) preset->ApplyDecorators(decorators);
    }
}

void TextDecoratorApplier::ApplyContext(TextDecoratorContext& context) {
    if (_Text) _Text->SetString(context.Text());
}

void UniversalVisualDecoratorApplier::ApplyContext(UniversalVisualDecoratorContext& context) {
    const Ref<UniversalVisualDecoratorPreset>& preset = context.Preset();
    // Without a preset the colours and sprites keep what they last had.
    if (!preset) return;
    if (_GraphicColors) _GraphicColors->TryApplyPreset(preset->Colors().Get());
    if (_ImageSprites) _ImageSprites->TryApplyPreset(preset->Sprites().Get());
}

void PriceDecoratorApplier::ApplyContext(PriceDecoratorContext& context) {
    if (_ProductPriceDisplay) _ProductPriceDisplay->SetProduct(context.Product());
}

void IAPDiscountDecoratorApplier::ApplyContext(IAPDiscountDecoratorContext& context) {
    // The original price display is required for the whole applier: without it the discount text
    // is not touched either. The price itself needs no store service here, so it is set before the
    // store is looked up.
    if (!_OriginalPriceDisplay) return;
    _OriginalPriceDisplay->SetProduct(context.OriginalProduct());
    const Weak<IPurchasingManager> store = AGame::TryGetService<IPurchasingManager>();
    if (!_DiscountText || !store) return;
    const Ref<StoreProduct> original = store->GetProduct(context.OriginalProduct());
    const Ref<StoreProduct> current = store->GetProduct(context.CurrentProduct());
    // Both products have to be known to the store to be compared; otherwise the text is left
    // alone.
    if (!original || !current) return;
    // A product whose price is 0 has no discount to show; the text stays as it was.
    const std::optional<int> percent =
        DiscountPercentage(original->Metadata.LocalizedPrice, current->Metadata.LocalizedPrice);
    // The percentage is a whole number, so 25 is shown as "25%".
    if (percent) _DiscountText->SetText(fmt::format("{0}%", *percent));
}

void FirstTimePurchaseDecoratorApplier::ApplyContext(FirstTimePurchaseDecoratorContext& context) {
    const Weak<OfferManager> service = AGame::TryGetService<OfferManager>();
    // Purchase history exists only in the game's own manager, so with any other service, or none,
    // the view is left untouched.
    const auto* offers = dynamic_cast<const LocalOfferManager*>(service.Get());
    if (!offers) return;
    // ApplyContext runs again whenever the view is reused, and the flag keeps the purchase
    // listener from being added a second time.
    if (!_initialized) {
        service->OfferPurchased.AddListener(this, &FirstTimePurchaseDecoratorApplier::OnOfferPurchased);
        _initialized = true;
    }
    // A view that is reused for another offer hides its badge when that offer is bought.
    _offerID = context.OfferID();
    // Asked without the reset flag, so an offer that was bought and later reset does not get its
    // badge back.
    if (_ToggleableBehaviour) _ToggleableBehaviour->SetState(!offers->IsOfferPurchased(_offerID));
    if (_SourcePriceDisplay) {
        _SourcePriceDisplay->OnCurrencyAmountChange.AddListener(
            this, &FirstTimePurchaseDecoratorApplier::OnSourceAmountChanged);
    }
}

// Copies the second of the two reported amounts to the target display, which thus follows the
// source.
void FirstTimePurchaseDecoratorApplier::OnSourceAmountChanged(const CurrencyAmount&, const CurrencyAmount& amount) {
    if (_TargetPriceDisplay) _TargetPriceDisplay->SetAmount(amount);
}

void FirstTimePurchaseDecoratorApplier::StopMirroring() {
    if (_SourcePriceDisplay) {
        _SourcePriceDisplay->OnCurrencyAmountChange.RemoveListener(
            this, &FirstTimePurchaseDecoratorApplier::OnSourceAmountChanged);
    }
}

void FirstTimePurchaseDecoratorApplier::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>&) {
    // The signal reports purchases of all offers, so those with another id than the one now shown
    // are ignored.
    if (!offer || offer->OfferID() != _offerID) return;
    if (_ToggleableBehaviour) _ToggleableBehaviour->SetState(false);
    // After the first purchase the target display no longer follows the source and keeps its last
    // amount.
    StopMirroring();
}

// Both signals hold a pointer to this object and would call into a destroyed one if it stayed
// listed. The service is looked up again because it may be gone before the view is.
void FirstTimePurchaseDecoratorApplier::OnDestroy() {
    StopMirroring();
    if (const Weak<OfferManager> service = AGame::TryGetService<OfferManager>())
        service->OfferPurchased.RemoveListener(this, &FirstTimePurchaseDecoratorApplier::OnOfferPurchased);
}

}  // namespace Entities
