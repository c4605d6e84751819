#pragma once

#include "Engine/UI/Button.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Offers/OfferDefinitions.h"
#include "Korrin/Purchasing/Views/PurchaseDisplays.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {

class AToggleableBehaviour;
class CurrencyDisplay;
class WindowDefinition;

/// Shows a price in currency and what it buys.
class ABaseVCExchangeDisplay : public ParentViewBehaviour {
    REFLECTED(ABaseVCExchangeDisplay);

protected:
    void SetPrice(const CurrencyAmount& price);
    virtual void UpdatePriceGraphic();
    virtual void ShowRewardInstanceGraphic(const Ref<IRewardInstance>& reward);
    virtual void ShowRewardDefinitionGraphic(IRewardDefinition& definition);
    virtual void HideRewardInstanceGraphic();
    virtual void HideRewardDefinitionGraphic();

    Weak<CurrencyDisplay> _PriceCurrencyDisplay;
    Weak<AToggleableBehaviour> _FreeToggle;  ///< On for a free price.
    Weak<ARewardInstanceDisplayController> _RewardInstanceDisplay;
    Weak<ARewardDefinitionDisplayController> _RewardDefinitionDisplay;
    CurrencyAmount _price;
};

/// A basic offer for currency, named by its id or handed over.
class VCOfferExchangeDisplay : public ABaseVCExchangeDisplay {
    REFLECTED(VCOfferExchangeDisplay);

public:
    /// The authored id, else the held offer's.
    std::string ExchangeOfferID() const;
    void SetOffer(Ref<VirtualCurrencyOfferDefinition> definition, bool createAndShowInstance,
                  bool updateGraphic = true);
    void SetOffer(Ref<VirtualCurrencyOfferInstance> instance, bool updateGraphic = true);
    bool SetOffer(const std::string& offerID, bool createAndShowInstance, bool updateGraphic = true);
    virtual void UpdateOffer();

protected:
    void OnShow() override;
    virtual void CreateOfferInstance();
    Ref<VirtualCurrencyOfferDefinition> FindDefinition(const std::string& offerID) const;

    std::string _ExchangeOfferID;
    bool _CreateAndShowInstance = true;
    bool _RecreateInstance = false;
    Ref<VirtualCurrencyOfferDefinition> _offerDefinition;
    Ref<VirtualCurrencyOfferInstance> _offerInstance;
};

/// Takes the price and gives the offer; when the player is short of currency, it shows the real-money offer that
/// covers the shortfall best.
class AVCOfferExchangeButton : public VCOfferExchangeDisplay, public IOfferConsumer {
    REFLECTED(AVCOfferExchangeButton);

public:
    void UpdateOffer() override;

protected:
    void OnShow() override;
    void OnHide() override;
    void UpdatePriceGraphic() override;
    virtual void OnClick();
    virtual void HandleExchange(VirtualCurrencyOfferDefinition* definition, VirtualCurrencyOfferInstance& instance) = 0;
    virtual bool CanBeFullyClaimed(IRewardInstance& reward) = 0;
    virtual void HandleHasEnoughCurrency();
    virtual void HandleNotEnoughCurrency();
    virtual void OnOfferConsumed();

    Weak<Button> _Button;
    Weak<Button> _Free;  ///< Takes over from Button while the price is free.
};

class VCOfferExchangeButton final : public AVCOfferExchangeButton {
    REFLECTED(VCOfferExchangeButton);

protected:
    void HandleExchange(VirtualCurrencyOfferDefinition* definition, VirtualCurrencyOfferInstance& instance) override;
    bool CanBeFullyClaimed(IRewardInstance& reward) override;

private:
    bool _OpenClaimWindow = true;
    Ref<WindowDefinition> _ClaimWindowDefinition;
};

}  // namespace Korrin
