/*
 * Shows a reward or an offer with its price, and lets a button exchange it for currency. An offer
 * goes from id to definition to instance, held in three fields that the SetOffer overloads reset
 * together; UpdateOffer then draws either the definition or the instance and hides the display of
 * the other. On a click, the buttons check the currency first, then whether the reward can be
 * fully claimed, and only then call HandleExchange. Too little currency leads to the offer window
 * instead.
 */
#include "Korrin/Offers/Views/ExchangeDisplays.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Offers/IOfferManager.h"
#include "Korrin/Rewards/Claiming/GlobalCurrencyClaimer.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/Views/RewardDefinitionDisplayController.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Korrin {

REFLECT(ABaseVCExchangeDisplay, ParentViewBehaviour) {
    FIELD(PriceCurrencyDisplay);
    FIELD(_FreeToggle);
    FIELD(RewardInstanceDisplay);
    FIELD(RewardDefinitionDisplay);
}

REFLECT(BaseVCExchangeDisplay, ABaseVCExchangeDisplay) {}

REFLECT(ABaseVCExchangeButton, BaseVCExchangeDisplay) {
    FIELD(_Button);
}

REFLECT(VCOfferExchangeDisplay, ABaseVCExchangeDisplay) {
    FIELD(_exchangeOfferID).Alias("_ExchangeOfferID");
    FIELD(_CreateAndShowInstance);
    FIELD(_RecreateInstance);
}

REFLECT(AVCOfferExchangeButton, VCOfferExchangeDisplay) {
    FIELD(_Button);
    FIELD(Free);
}

REFLECT(VCOfferExchangeButton, AVCOfferExchangeButton) {
    FIELD(OpenClaimWindow);
    FIELD(ClaimWindowDefinition);
}

// The price and the reward.

void ABaseVCExchangeDisplay::SetPrice(const CurrencyAmount& price) {
    // A price that tests false changes nothing: the earlier price stays on display and is the one
    // that a click checks.
    if (!price) return;
    _price = price;
    UpdatePriceGraphic();
}

void ABaseVCExchangeDisplay::UpdatePriceGraphic() {
    if (_FreeToggle) _FreeToggle->SetState(_price.IsFree());
    if (PriceCurrencyDisplay) PriceCurrencyDisplay->SetAmount(_price);
}

void ABaseVCExchangeDisplay::ShowRewardInstanceGraphic(const Ref<IRewardInstance>& reward) {
    if (!RewardInstanceDisplay) return;
    // Cleaned before the null check, so a null reward leaves an empty display and not the previous
    // reward.
    RewardInstanceDisplay->CleanDisplay();
    if (reward) RewardInstanceDisplay->SetRewardInstance(reward);
}

void ABaseVCExchangeDisplay::ShowRewardDefinitionGraphic(IRewardDefinition& definition) {
    if (!RewardDefinitionDisplay) return;
    RewardDefinitionDisplay->CleanDisplay();
    RewardDefinitionDisplay->SetRewardDefinition(definition);
}

void ABaseVCExchangeDisplay::HideRewardInstanceGraphic() {
    if (RewardInstanceDisplay) RewardInstanceDisplay->Hide();
}

void ABaseVCExchangeDisplay::HideRewardDefinitionGraphic() {
    if (RewardDefinitionDisplay) RewardDefinitionDisplay->Hide();
}

// A reward for a price.

void ABaseVCExchangeButton::SetReward(Ref<IRewardInstance> reward, bool updateGraphic) {
    _rewardInstance = std::move(reward);
    // Only one of instance and definition is held at a time, so the button never acts on a reward
    // that was replaced.
    _rewardDefinition = nullptr;
    if (updateGraphic) {
        HideRewardDefinitionGraphic();
        ShowRewardInstanceGraphic(_rewardInstance);
    }
    UpdateButton();
}

// A reward set as a definition is for display only: UpdateButton needs an instance, so the button
// is turned off, and OnClick would return without an exchange.
void ABaseVCExchangeButton::SetReward(Ref<IRewardDefinition> definition, bool updateGraphic) {
    _rewardDefinition = std::move(definition);
    _rewardInstance = nullptr;
    if (updateGraphic && _rewardDefinition) {
        HideRewardInstanceGraphic();
        ShowRewardDefinitionGraphic(*_rewardDefinition);
    }
    UpdateButton();
}

void ABaseVCExchangeButton::ClearDisplays() {
    if (RewardInstanceDisplay) RewardInstanceDisplay->CleanDisplay();
    if (RewardDefinitionDisplay) RewardDefinitionDisplay->CleanDisplay();
}

void ABaseVCExchangeButton::OnShow() {
    if (_Button) _Button->ClickedSignal.AddListener({this, &ABaseVCExchangeButton::OnClick});
    if (_Button) _Button->SetHeldOnAppearing(true);
}

void ABaseVCExchangeButton::OnHide() {
    if (_Button) _Button->ClickedSignal.RemoveListener({this, &ABaseVCExchangeButton::OnClick});
}

void ABaseVCExchangeButton::UpdateButton() {
    if (_Button) _Button->SetInteractable(_rewardInstance && !_rewardInstance->IsClaimed());
}

void ABaseVCExchangeButton::OnClick() {
    const auto currencies = AGame::TryGetService<ICurrencyManager>();
    if (!currencies) return Log::Error("[{}] OnClick - ICurrencyManager is null", TypeName());
    // Checked before the reward, so a shortfall leads to the offer window whatever the state of
    // the reward.
    if (!currencies->HasEnoughCurrency(_price)) return HandleNotEnoughCurrency();
    if (!_rewardInstance) return;
    if (_rewardInstance->IsClaimed()) return Log::Warning("[{}] RewardInstance is already claimed!", TypeName());
    // Asked before the exchange, so that the price is not taken for a reward that could be claimed
    // only in part.
    if (!CanBeFullyClaimed(*_rewardInstance)) {
        return Log::Warning("[{}] RewardInstance cannot be fully claimed!", TypeName());
    }
    HandleExchange(*_rewardInstance, _price);
    // The exchange may have claimed the reward, and a claimed reward must turn the button off.
    UpdateButton();
}

void ABaseVCExchangeButton::HandleNotEnoughCurrency() {
    // Takes the full price, not the difference; what the wallet lacks is worked out there.
    DisplayOfferForShortfall(_price);
}

// The offer.

std::string VCOfferExchangeDisplay::ExchangeOfferID() const {
    // The configured id comes first, then the definition's, then the instance's. OnShow reads an
    // empty result as no offer being set.
    if (!_exchangeOfferID.empty()) return _exchangeOfferID;
    if (_offerDefinition) return _offerDefinition->OfferID();
    if (_offerInstance) return _offerInstance->OfferID();
    return "";
}

void VCOfferExchangeDisplay::SetOffer(Ref<VirtualCurrencyOfferDefinition> definition, bool createAndShowInstance,
                                      bool updateGraphic) {
    // A leftover id would win in ExchangeOfferID and name the wrong offer.
    _exchangeOfferID.clear();
    // An instance of the earlier offer must go, since CreateOfferInstance keeps an existing one
    // while _RecreateInstance is off, and the old reward would be shown for the new offer.
    _offerInstance = nullptr;
    _offerDefinition = std::move(definition);
    _CreateAndShowInstance = createAndShowInstance;
    if (updateGraphic) UpdateOffer();
}

void VCOfferExchangeDisplay::SetOffer(Ref<VirtualCurrencyOfferInstance> instance, bool updateGraphic) {
    _exchangeOfferID.clear();
    // With neither id nor definition left, UpdateOffer has nothing to look up or create and draws
    // the given instance, whatever _CreateAndShowInstance says.
    _offerDefinition = nullptr;
    _offerInstance = std::move(instance);
    if (updateGraphic) UpdateOffer();
}

bool VCOfferExchangeDisplay::SetOffer(const std::string& offerID, bool createAndShowInstance, bool updateGraphic) {
    Ref<VirtualCurrencyOfferDefinition> definition = FindDefinition(offerID);
    if (definition) SetOffer(std::move(definition), createAndShowInstance, updateGraphic);
    return definition != nullptr;
}

Ref<VirtualCurrencyOfferDefinition> VCOfferExchangeDisplay::FindDefinition(const std::string& offerID) const {
    const auto offers = AGame::TryGetService<IOfferManager>();
    if (!offers) return Log::Error("[{}].GetOfferDefinition() - IOfferManager not found", TypeName()), nullptr;
    // The cast accepts this concrete class alone; a currency offer of another class is logged as
    // not found, too.
    auto definition = Cast<VirtualCurrencyOfferDefinition>(offers->GetVirtualCurrencyOffer(offerID));
    if (!definition) Log::Error("[{}] Offer '{}' not found", TypeName(), offerID);
    return definition;
}

void VCOfferExchangeDisplay::OnShow() {
    // Without an offer, UpdateOffer would log an error each time an empty display appears.
    if (!ExchangeOfferID().empty()) UpdateOffer();
}

void VCOfferExchangeDisplay::CreateOfferInstance() {
    // Needs a definition, which both callers check. Keeping the instance means that a redraw shows
    // the same reward again, and that a click gives the reward on display; with _RecreateInstance
    // on, each call makes a new one.
    if (_offerInstance && !_RecreateInstance) return;
    const Ref<IOfferInstance> created = _offerDefinition->CreateOfferInstance(true);
    _offerInstance = Cast<VirtualCurrencyOfferInstance>(created);
    // The definition's MakeInstance must return the currency type, because the price is read from
    // the instance.
    if (!_offerInstance) throw Exception("[{}] A currency offer made no currency offer instance", TypeName());
}

void VCOfferExchangeDisplay::UpdateOffer() {
    // The definition is looked up once, and kept.
    if (!_offerDefinition && !_exchangeOfferID.empty()) _offerDefinition = FindDefinition(_exchangeOfferID);
    // Shows what the offer may give without creating a reward; the instance is then made on the
    // click.
    if (_offerDefinition && !_CreateAndShowInstance) {
        HideRewardInstanceGraphic();
        if (const Ref<IRewardDefinition> reward = _offerDefinition->RewardDefinition()) {
            ShowRewardDefinitionGraphic(*reward);
        }
        return SetPrice(_offerDefinition->Price);
    }
    if (_offerDefinition) CreateOfferInstance();
    // Reached with no instance when the lookup failed or no offer was ever set.
    if (!_offerInstance) {
        return Log::Error("[{}].UpdateOffer() OfferDefinition nor OfferInstance are available", TypeName());
    }
    HideRewardDefinitionGraphic();
    ShowRewardInstanceGraphic(_offerInstance->RewardInstance());
    SetPrice(_offerInstance->Price);
}

// The exchange.

void AVCOfferExchangeButton::OnShow() {
    // Added before the base call, which may draw the offer and swap _Button for Free. The swap
    // moves the listener along; in the other order, the listener would be added to Free again
    // here.
    if (_Button) _Button->ClickedSignal.AddListener({this, &AVCOfferExchangeButton::OnClick});
    if (_Button) _Button->SetHeldOnAppearing(true);
    VCOfferExchangeDisplay::OnShow();
}

void AVCOfferExchangeButton::OnHide() {
    // _Button may be Free by now; the swap left the listener on that one alone.
    if (_Button) _Button->ClickedSignal.RemoveListener({this, &AVCOfferExchangeButton::OnClick});
    VCOfferExchangeDisplay::OnHide();
}

void AVCOfferExchangeButton::UpdatePriceGraphic() {
    VCOfferExchangeDisplay::UpdatePriceGraphic();
    // For a free price, the Free button takes over the click. Once it has, the last test ends
    // later calls here, so a redraw does not add the listener again.
    if (!_price.IsFree() || !Free || Free == _Button) return;
    if (_Button) _Button->ClickedSignal.RemoveListener({this, &AVCOfferExchangeButton::OnClick});
    _Button = Free;
    _Button->ClickedSignal.AddListener({this, &AVCOfferExchangeButton::OnClick});
}

void AVCOfferExchangeButton::UpdateOffer() {
    VCOfferExchangeDisplay::UpdateOffer();
    // Set after the base call, which may find the definition and swap the button; earlier, it
    // could reach the wrong button or miss the offer.
    if (_Button) _Button->SetInteractable(_offerDefinition || _offerInstance);
}

void AVCOfferExchangeButton::OnClick() {
    const auto currencies = AGame::TryGetService<ICurrencyManager>();
    if (!currencies) return Log::Error("[{}] OnClick - ICurrencyManager is null", TypeName());
    currencies->HasEnoughCurrency(_price) ? HandleHasEnoughCurrency() : HandleNotEnoughCurrency();
}

void AVCOfferExchangeButton::HandleHasEnoughCurrency() {
    // When only the definition is shown, this is where the reward is first created.
    if (!_offerInstance && _offerDefinition) CreateOfferInstance();
    if (!_offerInstance || !_offerInstance->RewardInstance()) {
        return Log::Warning("[{}] RewardInstance is null!", TypeName());
    }
    if (CanBeFullyClaimed(*_offerInstance->RewardInstance())) {
        // The definition is null for an offer that was set as an instance, hence a pointer here
        // and a reference for the instance.
        HandleExchange(_offerDefinition.Get(), *_offerInstance);
        OnOfferConsumed();
    } else {
        Log::Warning("[{}] RewardInstance cannot be fully claimed!", TypeName());
    }
    // An offer set as an instance cannot be made anew, so it stays. With a definition, the
    // instance is dropped after either branch, and the next draw or click creates a new reward
    // even with _RecreateInstance off.
    if (!_offerDefinition) return;
    _offerInstance = nullptr;
    if (_CreateAndShowInstance) UpdateOffer();
}

void AVCOfferExchangeButton::HandleNotEnoughCurrency() {
    DisplayOfferForShortfall(_price);
}

void AVCOfferExchangeButton::OnOfferConsumed() {
    OnOfferConsumedEvent.Dispatch(*this, OfferConsumedArgs{ExchangeOfferID()});
}

bool VCOfferExchangeButton::CanBeFullyClaimed(IRewardInstance& reward) {
    const auto claimer = AGame::TryGetService<IGlobalCurrencyClaimer>();
    // Without a claimer the answer is false, which stops the click before any currency is spent.
    if (!claimer) return Log::Error("[{}] OnClick - IGlobalCurrencyClaimer is null", TypeName()), false;
    return claimer->CanBeFullyClaimed(reward);
}

// Relies on the caller's check that the instance holds a reward. The price spent is the instance's
// own, set when it was created.
void VCOfferExchangeButton::HandleExchange(VirtualCurrencyOfferDefinition*, VirtualCurrencyOfferInstance& instance) {
    const auto currencies = AGame::Service<ICurrencyManager>();
    // All or nothing: what was checked a moment ago is taken, or nothing is given.
    if (!currencies->TrySpendCurrency(instance.Price)) return;
    const auto rewards = AGame::Service<IGlobalRewardClaimer>();
    Ref<IClaimMetaData> metaData;
    // Both settings are needed: with the flag or the window alone, the metadata stays null and the
    // claim carries no window override.
    if (OpenClaimWindow && ClaimWindowDefinition) {
        const auto window = New<OpenWindowClaimMetaData>();
        window->SetClaimWindowOverride(ClaimWindowDefinition);
        metaData = window;
    }
    rewards->TryClaim(*instance.RewardInstance(), metaData, false);
}

}  // namespace Korrin
