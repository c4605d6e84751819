#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Reflection/Type.h"
#include "Entities/Prelude.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Purchasing/ProductID.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Korrin {
class ColorVisualPreset;
class SpriteVisualPreset;
}  // namespace Korrin

namespace Entities {

/// A kind of dressing that an offer's view may show: a ribbon, a second price, a discount, a first-purchase badge.
class AOfferDecoratorDefinition : public SavedDefinition {
    REFLECTED(AOfferDecoratorDefinition);

protected:
    AOfferDecoratorDefinition() = default;
};

/// A kind that needs nothing but to be switched on; it also stands for a saved kind that no asset bears any more.
class OfferDecoratorDefinition final : public AOfferDecoratorDefinition {
    REFLECTED(OfferDecoratorDefinition);
};

/// Saves name decorator kinds by id; a kind that no asset bears any more comes back as an invalid plain kind under the
/// same id, which no view shows and the next save keeps.
class OfferDecoratorDefinitionsTranslator final
    : public ADefinitionsTranslator<AOfferDecoratorDefinition, OfferDecoratorDefinitionsTranslator,
                                    OfferDecoratorDefinition> {
    REFLECTED(OfferDecoratorDefinitionsTranslator);
};

/// The data that one offer gives one kind of decorator.
class ADecoratorContext : public virtual Object {
    REFLECTED(ADecoratorContext);

protected:
    ADecoratorContext() = default;
};

/// A kind that hands its views a context of its own. OfferDecoratorWithContext<> is any such kind;
/// OfferDecoratorWithContext<TContext> one whose context is a TContext.
template <class TContext = void>
class OfferDecoratorWithContext;

template <>
class OfferDecoratorWithContext<void> : public AOfferDecoratorDefinition {
    REFLECTED(OfferDecoratorWithContext);

public:
    /// The kind of context that its views expect.
    virtual const Type& ContextType() const = 0;
    /// A fresh context, as a new configuration starts with.
    virtual Ref<ADecoratorContext> GetDefaultContext() const = 0;
};

/// A kind whose context is a TContext.
template <class TContext>
class OfferDecoratorWithContext : public OfferDecoratorWithContext<> {
public:
    const Type& ContextType() const final { return TypeOf<TContext>(); }
    Ref<ADecoratorContext> GetDefaultContext() const final { return GetDefaultContextTyped(); }

protected:
    OfferDecoratorWithContext() = default;
    virtual Ref<TContext> GetDefaultContextTyped() const { return New<TContext>(); }
};

/// Two store products: the price the offer used to have and the one it has now.
class IAPDiscountDecoratorContext final : public ADecoratorContext {
    REFLECTED(IAPDiscountDecoratorContext);

public:
    const ProductID& OriginalProduct() const { return _OriginalProduct; }
    const ProductID& CurrentProduct() const { return _CurrentProduct; }

private:
    ProductID _OriginalProduct;
    ProductID _CurrentProduct;
};

class IAPDiscountDecorator final : public OfferDecoratorWithContext<IAPDiscountDecoratorContext> {
    REFLECTED(IAPDiscountDecorator);
};

/// The offer whose first purchase pays double. Its providers write the id when the offer service starts them.
class FirstTimePurchaseDecoratorContext final : public ADecoratorContext {
    REFLECTED(FirstTimePurchaseDecoratorContext);

public:
    const std::string& OfferID() const { return _offerID; }
    void SetOfferID(std::string id) { _offerID = std::move(id); }

private:
    std::string _offerID;
};

class FirstTimePurchaseDecorator final : public OfferDecoratorWithContext<FirstTimePurchaseDecoratorContext> {
    REFLECTED(FirstTimePurchaseDecorator);
};

/// A ribbon's words.
class TextDecoratorContext final : public ADecoratorContext {
    REFLECTED(TextDecoratorContext);

public:
    const LocalizedString& Text() const { return _Text; }

private:
    LocalizedString _Text;
};

class TextDecorator final : public OfferDecoratorWithContext<TextDecoratorContext> {
    REFLECTED(TextDecorator);
};

/// A scheme of colours and pictures that dresses an offer's view as one of a kind: a sale, a best deal.
class UniversalVisualDecoratorPreset final : public EnhancedDataAsset {
    REFLECTED(UniversalVisualDecoratorPreset);

public:
    const Ref<ColorVisualPreset>& Colors() const { return _Colors; }
    const Ref<SpriteVisualPreset>& Sprites() const { return _Sprites; }

private:
    Ref<ColorVisualPreset> _Colors;
    Ref<SpriteVisualPreset> _Sprites;
};

class UniversalVisualDecoratorContext final : public ADecoratorContext {
    REFLECTED(UniversalVisualDecoratorContext);

public:
    const Ref<UniversalVisualDecoratorPreset>& Preset() const { return _Preset; }

private:
    Ref<UniversalVisualDecoratorPreset> _Preset;
};

class UniversalVisualDecorator final : public OfferDecoratorWithContext<UniversalVisualDecoratorContext> {
    REFLECTED(UniversalVisualDecorator);
};

/// A second store price that the offer's view shows beside its own.
class PriceDecoratorContext final : public ADecoratorContext {
    REFLECTED(PriceDecoratorContext);

public:
    const ProductID& Product() const { return _Product; }

private:
    ProductID _Product;
};

class PriceDecorator final : public OfferDecoratorWithContext<PriceDecoratorContext> {
    REFLECTED(PriceDecorator);
};

/// One decorator of one offer: its kind and that offer's data for it. Configurations are equal only when they are the
/// same object.
class OfferDecoratorConfig final : public Object {
    REFLECTED(OfferDecoratorConfig);

public:
    OfferDecoratorConfig() = default;
    OfferDecoratorConfig(Ref<AOfferDecoratorDefinition> decorator, Ref<ADecoratorContext> context)
        : _Decorator(std::move(decorator)), _Context(std::move(context)) {}

    const Ref<AOfferDecoratorDefinition>& Decorator() const { return _Decorator; }
    const Ref<ADecoratorContext>& Context() const { return _Context; }

private:
    Ref<AOfferDecoratorDefinition> _Decorator;
    Ref<ADecoratorContext> _Context;
};

using OfferDecoratorList = std::vector<Ref<OfferDecoratorConfig>>;

/// The discount of a sale, in whole percent: (1 - current / original) x 100, computed on the prices as the store
/// states them, to the cent, and rounded to nearest with halves to even. Empty for an original price of 0 or less,
/// which has no discount to show. A current price above the original gives a negative percentage.
std::optional<int> DiscountPercentage(double originalPrice, double currentPrice);

}  // namespace Entities
