#pragma once

#include "Entities/Economy/Purchases/PurchaseDefinitions.h"
#include "Korrin/Purchasing/StoreProduct.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Korrin {
class ARewardInstanceDisplayController;
class CurrencyDisplay;
class IPurchasingManager;
}  // namespace Korrin

namespace Entities {

namespace PurchaseViews {
void RefuseDefinition(const APurchaseDefinition* given, const std::string& wanted);
/// Each text or image that is set.
void ShowDefinition(const PurchaseDefinition* definition, Text* name, Text* description, Image* icon);
}  // namespace PurchaseViews

template <class TDefinition = void>
class APurchaseController;

/// A button that buys one store product, with the store's price on it, or why there is none. It can be pressed only
/// while the store is up and, unless told otherwise, while no purchase or restore runs. APurchaseController<> is any
/// such button; APurchaseController<TDefinition> one for definitions of that kind.
template <>
class APurchaseController<void> : public AViewBehaviour {
    REFLECTED(APurchaseController);

public:
    virtual APurchaseDefinition* BaseDefinition() const = 0;
    virtual void SetDefinition(const Ref<APurchaseDefinition>& definition) = 0;
    virtual void RefreshDefinitionVisual() = 0;
    virtual void RefreshProductVisual();
    virtual void HandlePurchasingUnavailable();
    virtual void HandleProductNotFound();
    virtual void ShowProduct(const StoreProduct& product);
    virtual void OnPurchaseButtonClicked();
    virtual void OnStateChange();
    virtual void OnPurchaseResult(const Ref<StoreProduct>& product, bool successful, PurchaseFailureReason reason) {}

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;
    void OnApplicationFocus(bool focused) override;

    Weak<IPurchasingManager> PurchasingManager;

private:
    void OnPurchaseResultCheck(const Ref<StoreProduct>& product, bool successful, bool consumed,
                               PurchaseFailureReason reason);

    Weak<Button> _PurchaseButton;
    bool _DisableInteractionWhenPurchasing = true;
    Weak<Text> _PriceText;
};

/// A purchase button for definitions of one kind.
template <class TDefinition>
class APurchaseController : public APurchaseController<> {
    REFLECTED_TEMPLATE(APurchaseController, APurchaseController<>) { FIELD(_Definition); }

public:
    const Ref<TDefinition>& Definition() const { return _Definition; }
    APurchaseDefinition* BaseDefinition() const override { return _Definition.Get(); }
    /// A definition of another kind is refused with an error, and the old one stays.
    void SetDefinition(const Ref<APurchaseDefinition>& definition) override {
        if (const Ref<TDefinition> typed = Cast<TDefinition>(definition)) return SetDefinition(typed);
        PurchaseViews::RefuseDefinition(definition.Get(), ShortTypeName<TDefinition>());
    }
    virtual void SetDefinition(const Ref<TDefinition>& definition) {
        _Definition = definition;
        RefreshDefinitionVisual();
        if (IsVisible()) OnStateChange();
    }

protected:
    Ref<TDefinition> _Definition;
};

/// Also shows the definition's name, description and icon.
template <class T>
class BasePurchaseController : public APurchaseController<T> {
    REFLECTED_TEMPLATE(BasePurchaseController, APurchaseController<T>) {
        FIELD(_NameText);
        FIELD(_DescriptionText);
        FIELD(_IconImage);
    }

public:
    void RefreshDefinitionVisual() override {
        PurchaseViews::ShowDefinition(this->_Definition.Get(), _NameText.Get(), _DescriptionText.Get(),
                                      _IconImage.Get());
    }

private:
    Weak<Text> _NameText;
    Weak<Text> _DescriptionText;
    Weak<Image> _IconImage;
};

/// Also shows the first currency that the product pays, as a pack of gems does.
class CurrencyPurchaseController final : public BasePurchaseController<PurchaseDefinition> {
    REFLECTED(CurrencyPurchaseController);

public:
    void RefreshDefinitionVisual() override;

private:
    Weak<CurrencyDisplay> _CurrencyDisplay;
};

/// Also shows what the product gives, freshly made.
class RewardDisplayPurchaseController final : public BasePurchaseController<PurchaseDefinition> {
    REFLECTED(RewardDisplayPurchaseController);

public:
    void RefreshDefinitionVisual() override;

private:
    Weak<ARewardInstanceDisplayController> _RewardDisplay;
};

}  // namespace Entities
