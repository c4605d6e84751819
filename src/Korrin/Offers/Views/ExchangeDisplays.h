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

public:
    const Weak<AToggleableBehaviour>& FreeToggle() const { return _FreeToggle; }

    virtual void UpdatePriceGraphic();
    virtual void ShowRewardInstanceGraphic(const Ref<IRewardInstance>& reward);
    virtual void ShowRewardDefinitionGraphic(IRewardDefinition& definition);
    virtual void HideRewardInstanceGraphic();
    virtual void HideRewardDefinitionGraphic();

protected:
    /// Nothing changes for no price.
    void SetPrice(const CurrencyAmount& price);

    Weak<CurrencyDisplay> PriceCurrencyDisplay;
    Weak<AToggleableBehaviour> _FreeToggle;  ///< On for a free price.
    Weak<ARewardInstanceDisplayController> RewardInstanceDisplay;
    Weak<ARewardDefinitionDisplayController> RewardDefinitionDisplay;
    CurrencyAmount _price;
};

/// A reward, or what a definition would give, shown with a price.
class BaseVCExchangeDisplay : public ABaseVCExchangeDisplay {
    REFLECTED(BaseVCExchangeDisplay);

protected:
    Ref<IRewardInstance> _rewardInstance;
    Ref<IRewardDefinition> _rewardDefinition;
};

/// Takes a price for a reward that it holds; a kind of reward supplies how it is handed over.
class ABaseVCExchangeButton : public BaseVCExchangeDisplay {
    REFLECTED(ABaseVCExchangeButton);

public:
    void SetReward(Ref<IRewardInstance> reward, bool updateGraphic = true);
    void SetReward(Ref<IRewardDefinition> definition, bool updateGraphic = true);
    void ClearDisplays();
    virtual void HandleExchange(IRewardInstance& reward, const CurrencyAmount& price) = 0;
    virtual bool CanBeFullyClaimed(IRewardInstance& reward) = 0;
    virtual void HandleNotEnoughCurrency();

protected:
    void OnShow() override;
    void OnHide() override;

    Weak<Button> _Button;

private:
    void OnClick();
    void UpdateButton();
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
    bool CreateAndShowInstance() const { return _CreateAndShowInstance; }
    /// A fresh reward at every update, rather than the one already shown.
    bool RecreateInstance() const { return _RecreateInstance; }
    virtual void CreateOfferInstance();

protected:
    void OnShow() override;
    Ref<VirtualCurrencyOfferDefinition> FindDefinition(const std::string& offerID) const;

    std::string _exchangeOfferID;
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
    void UpdatePriceGraphic() override;
    virtual void OnClick();
    virtual void HandleExchange(VirtualCurrencyOfferDefinition* definition, VirtualCurrencyOfferInstance& instance) = 0;
    virtual bool CanBeFullyClaimed(IRewardInstance& reward) = 0;
    virtual void HandleHasEnoughCurrency();
    virtual void HandleNotEnoughCurrency();
    virtual void OnOfferConsumed();

protected:
    void OnShow() override;
    void OnHide() override;

    Weak<Button> _Button;
    Weak<Button> Free;  ///< Takes over from Button while the price is free.
};

class VCOfferExchangeButton final : public AVCOfferExchangeButton {
    REFLECTED(VCOfferExchangeButton);

public:
    void HandleExchange(VirtualCurrencyOfferDefinition* definition, VirtualCurrencyOfferInstance& instance) override;
    bool CanBeFullyClaimed(IRewardInstance& reward) override;

private:
    bool OpenClaimWindow = true;
    Ref<WindowDefinition> ClaimWindowDefinition;
};

/// What a second claim for an advert adds.
enum class BonusClaimForAdType { none = 0, doubleCurrencies = 1, doubleAll = 2, getFromPool = 3 };

struct BaseExchangeButtonParams {
    Ref<IRewardInstance> RewardInstance;
    CurrencyAmount Price;
};

struct OfferExchangeButtonParams {
    Ref<VirtualCurrencyOfferDefinition> CurrentOfferDefinition;
    Ref<IRewardInstance> RewardInstance;
};

/// What a claim window needs of an exchanged offer.
struct ClaimRewardParams {
    ClaimRewardParams() = default;
    /// For an offer whose instance is made when it is claimed: no instance and no keys price yet.
    ClaimRewardParams(Ref<VirtualCurrencyOfferDefinition> offerDefinition, bool canClaimAgain,
                      Ref<IRewardInstance> originalReward, BonusClaimForAdType bonusType, std::string bonusAdID)
        : OfferDefinition(std::move(offerDefinition)),
          CanClaimAgain(canClaimAgain),
          OriginalReward(std::move(originalReward)),
          BonusType(bonusType),
          BonusAdID(std::move(bonusAdID)) {}

    Ref<IOfferDefinition> OfferDefinition;
    Ref<IOfferInstance> OfferInstance;
    bool CanClaimAgain = false;
    Ref<IRewardInstance> OriginalReward;
    CurrencyAmount KeysUnlockPrice;
    BonusClaimForAdType BonusType = BonusClaimForAdType::none;
    std::string BonusAdID;
};

}  // namespace Korrin
