#pragma once

#include <string>

#include "Engine/Signals/AuthoredEvent.h"
#include "Engine/UI/Button.h"
#include "Korrin/Purchasing/ProductID.h"
#include "Korrin/Purchasing/StoreProduct.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Text;
}

namespace Korrin {

class IAPOfferDefinition;
class IRewardInstance;
class ARewardInstanceDisplayController;
class ARewardDefinitionDisplayController;

/// Which offer was bought or exchanged.
struct OfferConsumedArgs {
    std::string OfferID;
};

/// Tells when the offer that it shows was taken.
class IOfferConsumer : public virtual Object {
public:
    Signal<Object&, const OfferConsumedArgs&> OnOfferConsumedEvent;
};

/// Shows one store product: its title, description and price as the store gives them, the service's texts while the
/// store is not there, and the missing-product texts for a product that the store does not sell.
class AIAPPurchaseDisplay : public ParentViewBehaviour {
    REFLECTED(AIAPPurchaseDisplay);

public:
    std::string ProductID() const { return _productID.ID(); }
    void SetProductID(Korrin::ProductID productID);

    /// The store answered a purchase of this product.
    Signal<const Ref<StoreProduct>&, bool, PurchaseFailureReason> OnPurchaseResult;

    virtual bool TitleEnabled() const = 0;
    virtual bool DescriptionEnabled() const = 0;
    virtual bool PriceEnabled() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    virtual std::string Price() const = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetDescription(const std::string& text) = 0;
    virtual void SetPrice(const std::string& text) = 0;

    virtual void OnStateChange();
    virtual void HandlePurchasingUnavailable();
    virtual void HandleProductNotFound();
    virtual void ShowProduct(const StoreProduct& product);
    virtual void HandlePurchaseResult(const Ref<StoreProduct>& product, bool purchased, PurchaseFailureReason reason) {}
    virtual void OnProductIDChanged() {}

protected:
    void OnShow() override;
    void OnHide() override;
    /// A player back from the store's own app, or from the phone's settings, sees fresh prices.
    void OnApplicationFocus(bool focused) override;

private:
    void OnPurchaseResultCheck(const Ref<StoreProduct>& product, bool purchased, bool consumed,
                               PurchaseFailureReason reason);

    Korrin::ProductID _productID;
    /// The calls that content wires to a result of this product, made after OnPurchaseResult.
    AuthoredEvent _OnPurchaseResult;
};

/// The texts go to the labels that are set.
class IAPPurchaseDisplay : public AIAPPurchaseDisplay {
    REFLECTED(IAPPurchaseDisplay);

public:
    bool TitleEnabled() const override { return static_cast<bool>(TitleText); }
    bool DescriptionEnabled() const override { return static_cast<bool>(DescriptionText); }
    bool PriceEnabled() const override { return static_cast<bool>(PriceText); }
    /// Empty where no label is set.
    std::string Title() const override;
    std::string Description() const override;
    std::string Price() const override;
    void SetTitle(const std::string& text) override;
    void SetDescription(const std::string& text) override;
    void SetPrice(const std::string& text) override;

private:
    Weak<Text> TitleText;        ///< Optional: the store's title.
    Weak<Text> DescriptionText;  ///< Optional: the store's description.
    Weak<Text> PriceText;        ///< Optional: the store's price.
};

/// Buys its product. It can be pressed only while the store is there and, unless told otherwise, while no other
/// purchase or restore runs.
class IAPPurchaseButton : public IAPPurchaseDisplay {
    REFLECTED(IAPPurchaseButton);

public:
    void OnStateChange() override;
    bool UninteractiveWhenPurchasing() const { return _UninteractiveWhenPurchasing; }

protected:
    void OnWake() override;
    void OnShow() override;
    void OnHide() override;
    virtual void OnClick();

    Weak<Button> _Button;
    bool _UninteractiveWhenPurchasing = true;
};

/// Buys a basic real-money offer and shows what it gives.
class IAPOfferPurchaseButton final : public IAPPurchaseButton, public IOfferConsumer {
    REFLECTED(IAPOfferPurchaseButton);

public:
    void OnStateChange() override;
    const Ref<IAPOfferDefinition>& OfferDefinition() const { return _offerDefinition; }
    const Ref<IRewardInstance>& CurrentRewardInstance() const { return _currentRewardInstance; }
    /// Shows a fresh reward of the offer rather than what its definition promises.
    bool ShowInstance() const { return _ShowInstance; }
    void HandlePurchaseResult(const Ref<StoreProduct>& product, bool purchased, PurchaseFailureReason reason) override;

protected:
    void OnProductIDChanged() override { _offerDefinition = nullptr; }

private:
    void UpdateGraphic();

    Weak<ARewardInstanceDisplayController> RewardInstanceDisplay;
    Weak<ARewardDefinitionDisplayController> RewardDefinitionDisplay;
    bool _ShowInstance = true;
    Ref<IAPOfferDefinition> _offerDefinition;
    Ref<IRewardInstance> _currentRewardInstance;
};

/// Asks the store to deliver again what the player owns. It hides itself where there is no purchasing.
class RestorePurchasesButton final : public Component {
    REFLECTED(RestorePurchasesButton);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void OnClick();

    Weak<Button> _button;
};

}  // namespace Korrin
