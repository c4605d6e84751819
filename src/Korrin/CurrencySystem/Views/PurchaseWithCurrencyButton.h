#pragma once

#include "Engine/UI/Button.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"

namespace Korrin {

class AToggleableBehaviour;
class CurrencyDisplay;
class ICurrencyManager;
class TweenAnimationController;

/// A button with a price. Pressing it takes the payment from the global wallet, and then tells how that went.
class PurchaseWithCurrencyButton final : public Component {
    REFLECTED(PurchaseWithCurrencyButton);

public:
    Button& PurchaseButton() const { return *_PurchaseButton; }
    const CurrencyAmount& PurchaseCost() const { return _PurchaseCost; }
    void SetPurchaseCost(const CurrencyAmount& cost);
    bool CanAfford() const;

    Signal<> SignalOnPurchaseSuccess;
    Signal<> SignalOnPurchaseFailed;

private:
    void OnWake() override;
    void Watch(const Weak<ICurrencyManager>& currencies);
    void Purchase();
    void RefreshAffordable();

    Weak<Button> _PurchaseButton;
    Weak<CurrencyDisplay> _CostDisplay;
    Weak<AToggleableBehaviour> _AffordableToggle;
    Weak<TweenAnimationController> _RefusedAnimation;
    CurrencyAmount _PurchaseCost;
};

}  // namespace Korrin
