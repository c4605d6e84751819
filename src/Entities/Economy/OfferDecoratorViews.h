#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Scene/Component.h"
#include "Entities/Economy/OfferDecorators.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"

namespace Engine {
class Text;
}

namespace Korrin {
class AToggleableBehaviour;
class ColorVisualSwitcher;
class CurrencyDisplay;
class SpriteVisualSwitcher;
class CurrencyAmount;
class IBaseOffer;
class ProductPriceDisplay;
}  // namespace Korrin

namespace Entities {

template <class TContext = void>
class AOfferDecoratorWithContextApplier;

/// Dresses a view with one kind of decorator's context. AOfferDecoratorWithContextApplier<> takes any context;
/// AOfferDecoratorWithContextApplier<TContext> only its own kind.
template <>
class AOfferDecoratorWithContextApplier<void> : public Component {
    REFLECTED(AOfferDecoratorWithContextApplier);

public:
    /// The kind of context that it takes.
    virtual const Type& ContextType() const = 0;
    virtual void ApplyContext(const Ref<ADecoratorContext>& context) = 0;
};

/// Takes only contexts of its own kind; another is an authoring error.
template <class TContext>
class AOfferDecoratorWithContextApplier : public AOfferDecoratorWithContextApplier<> {
public:
    const Type& ContextType() const final { return TypeOf<TContext>(); }
    void ApplyContext(const Ref<ADecoratorContext>& context) final {
        if (const Ref<TContext> typed = Cast<TContext>(context)) return ApplyContext(*typed);
        Log::Error("Trying to apply invalid decorator context type");
    }

protected:
    virtual void ApplyContext(TContext& context) = 0;
};

/// The one kind of decorator that a view can show: switched on while the shown offer lists it.
class OfferDecoratorPreset final : public Object {
    REFLECTED(OfferDecoratorPreset);

public:
    void ApplyDecorators(const OfferDecoratorList& configs) const;
    const Weak<AToggleableBehaviour>& Toggle() const { return _Toggle; }

private:
    Ref<AOfferDecoratorDefinition> _Definition;
    Weak<AToggleableBehaviour> _Toggle;
    Weak<AOfferDecoratorWithContextApplier<>> _Applier;
};

/// The presets of one offer view.
class OfferDecoratorsController final : public Component {
    REFLECTED(OfferDecoratorsController);

public:
    void SetDecorators(const OfferDecoratorList& decorators) const;

private:
    std::vector<Ref<OfferDecoratorPreset>> _DecoratorPresets;
};

/// A ribbon's words.
class TextDecoratorApplier final : public AOfferDecoratorWithContextApplier<TextDecoratorContext> {
    REFLECTED(TextDecoratorApplier);

public:
    using AOfferDecoratorWithContextApplier<TextDecoratorContext>::ApplyContext;

protected:
    void ApplyContext(TextDecoratorContext& context) override;

private:
    Weak<Text> _Text;
};

/// Colours and pictures of a kind of offer.
class UniversalVisualDecoratorApplier final
    : public AOfferDecoratorWithContextApplier<UniversalVisualDecoratorContext> {
    REFLECTED(UniversalVisualDecoratorApplier);

public:
    using AOfferDecoratorWithContextApplier<UniversalVisualDecoratorContext>::ApplyContext;

protected:
    void ApplyContext(UniversalVisualDecoratorContext& context) override;

private:
    Ref<ColorVisualSwitcher> _GraphicColors;
    Ref<SpriteVisualSwitcher> _ImageSprites;
};

/// A second store price.
class PriceDecoratorApplier final : public AOfferDecoratorWithContextApplier<PriceDecoratorContext> {
    REFLECTED(PriceDecoratorApplier);

public:
    using AOfferDecoratorWithContextApplier<PriceDecoratorContext>::ApplyContext;

protected:
    void ApplyContext(PriceDecoratorContext& context) override;

private:
    Weak<ProductPriceDisplay> _ProductPriceDisplay;
};

/// A sale's old price, struck through by the view, and how much less the new one is.
class IAPDiscountDecoratorApplier final : public AOfferDecoratorWithContextApplier<IAPDiscountDecoratorContext> {
    REFLECTED(IAPDiscountDecoratorApplier);

public:
    using AOfferDecoratorWithContextApplier<IAPDiscountDecoratorContext>::ApplyContext;

protected:
    void ApplyContext(IAPDiscountDecoratorContext& context) override;

private:
    Weak<ProductPriceDisplay> _OriginalPriceDisplay;
    Weak<Text> _DiscountText;
};

/// The badge of an offer whose first purchase pays double, shown until that offer is bought. A reused view follows
/// the offer it was last given. Until then the target display repeats each amount that the view writes into the
/// source, so that the badge can show the price, or the doubled amount, beside the card's own.
class FirstTimePurchaseDecoratorApplier final
    : public AOfferDecoratorWithContextApplier<FirstTimePurchaseDecoratorContext> {
    REFLECTED(FirstTimePurchaseDecoratorApplier);

public:
    using AOfferDecoratorWithContextApplier<FirstTimePurchaseDecoratorContext>::ApplyContext;

protected:
    void ApplyContext(FirstTimePurchaseDecoratorContext& context) override;
    void OnDestroy() override;

private:
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    void OnSourceAmountChanged(const CurrencyAmount& previous, const CurrencyAmount& amount);
    void StopMirroring();

    Weak<AToggleableBehaviour> _ToggleableBehaviour;
    Weak<CurrencyDisplay> _SourcePriceDisplay;
    Weak<CurrencyDisplay> _TargetPriceDisplay;
    bool _initialized = false;
    std::string _offerID;
};

}  // namespace Entities
