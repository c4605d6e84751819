/*
 * Draws an offer and carries a click on its button through to the purchase. A refresh runs the
 * base's part, locks the button of a real-money offer that the store cannot sell yet, fills the
 * texts, icon, rewards, timer and decorators, and then dispatches SignalVisualRefreshed. A click
 * buys at once unless an advert could also be skipped; then a bubble asks first, and its answer
 * arrives in OnSkipChoice. The smaller classes at the end add a currency amount or supply the
 * offer to show.
 */
#include "Entities/Economy/Views/OfferDisplays.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Entities/Economy/OfferDecoratorViews.h"
#include "Entities/Economy/OfferUtility.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/Skipits/SkipitsManager.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinitionProvider.h"
#include "Korrin/UniversalOffers/OfferInstance.h"

namespace Entities {

REFLECT(OfferDisplay<>, AOfferDisplay<>) {
    // Content names the view of any of the game's offers without its argument.
    type.FormerName("OfferDisplay");
    FIELD(_NameText);
    FIELD(_DescriptionText);
    FIELD(_IconImage);
    FIELD(_TimerToggle);
    FIELD(_TimerDisplay);
    FIELD(_DecoratorPresets);
    FIELD(_AdditiveDecorators);
    FIELD(_RewardInstanceDisplay);
    FIELD(_RewardGeneratorDisplay);
}

REFLECT(OfferPurchaseDisplay, AOfferDisplay<>) {}

REFLECT(CurrencyOfferDisplay, OfferDisplay<>) {
    FIELD(_CurrencyDisplay);
}

REFLECT(OfferController, ABaseOfferController<>) {}

REFLECT(OfferInfoBubbleButton, BaseInfoBubbleButton) {
    FIELD(_OfferController);
}

REFLECT(OfferInfoBubbleController, AInfoBubbleController<>) {
    // Required, because SetDefinition uses the display without a null check.
    FIELD(_OfferDisplay).Required();
}

void OfferDisplay<>::OnWake() {
    // Every localized text below the display takes the offer's values, the name and the description as well. They
    // are gathered first: the base's wake shows the display at once when its parent is already shown.
    for (Text* text : Owner().GetComponentsInChildren<Text>(Inactive::Include))
        _localizationParamsManagers.emplace_back(text);
    AOfferDisplay<>::OnWake();
}

void OfferDisplay<>::OnDestroy() {
    AOfferDisplay<>::OnDestroy();
    CleanDisplays();
}

void OfferDisplay<>::RefreshVisual() {
    AOfferDisplay<>::RefreshVisual();
    // A pack for money cannot be bought while the store does not know it, and says so with its price.
    const Ref<IOffer> offer = Offer();
    // This block only turns the button off. In every other case the state left by the base's
    // refresh stands, so the base has to run first.
    if (offer && offer->GetPricingType() == PricingType::RealCurrency && PurchaseButton()) {
        const Weak<IPurchasingManager> store =
            AGame::HasInstance() ? AGame::TryGetService<IPurchasingManager>() : nullptr;
        // A store that is absent or still starting counts the same as one that lacks the product.
        // The test is made only here, so the button is judged again at the next refresh.
        if (!store || !store->Initialized() || !store->GetProduct(offer->GetProductID()))
            PurchaseButton()->SetInteractable(false);
    }
    ShowOffer();
    SignalVisualRefreshed.Dispatch();
}

void OfferDisplay<>::ShowOffer() {
    const Ref<IOffer> offer = Offer();
    // RefreshVisual still dispatches its signal after this return, so listeners must cope with a
    // null Offer().
    if (!offer) return CleanDisplays();
    const std::vector<std::pair<std::string, std::string>> parameters =
        OfferUtility::ToStringDictionary(offer->LocalizationParameters());
    // Takes the string by value, so the values are set on the lambda's own copy, which it then
    // returns.
    const auto withParameters = [&](LocalizedString string) {
        for (const auto& [key, value] : parameters) string.Set(key, value);
        return string;
    };
    if (_NameText) _NameText->SetString(withParameters(offer->NameLocalized()));
    if (_DescriptionText) _DescriptionText->SetString(withParameters(offer->DescriptionLocalized()));
    if (_IconImage) _IconImage->SetSprite(offer->Icon());
    PopulateDisplays();
    const std::string timerID = offer->DurationTimerID();
    if (_TimerToggle) _TimerToggle->SetState(!timerID.empty());
    // Passed on even when empty, so that a display reused for another offer is not left with the
    // previous offer's timer.
    if (_TimerDisplay) _TimerDisplay->SetTimerID(timerID);
    const OfferDecoratorList decorators = offer->Decorators();
    for (const Ref<OfferDecoratorPreset>& preset : _DecoratorPresets) {
        if (preset) preset->ApplyDecorators(decorators);
    }
    for (const Weak<OfferDecoratorsController>& controller : _AdditiveDecorators) {
        if (controller) controller->SetDecorators(decorators);
    }
    // Comes last, because the steps above may give new strings to texts below this display, and a
    // string set after this pass would lack the values.
    ApplyLocalizationParameters(parameters);
}

// Works on the list gathered in OnWake, so a text created under the display later is not reached.
void OfferDisplay<>::ApplyLocalizationParameters(const std::vector<std::pair<std::string, std::string>>& parameters) {
    if (parameters.empty()) return;
    for (const Weak<Text>& text : _localizationParamsManagers) {
        // Skips texts destroyed since the wake and those with no localized string to take the
        // values.
        if (!text || text->GetString().IsEmpty()) continue;
        // All values first and one refresh after, so that no text is drawn with half of them.
        LocalizedString string = text->GetString();
        for (const auto& [key, value] : parameters) string.Set(key, value);
        text->SetString(std::move(string));
    }
}

void OfferDisplay<>::CleanDisplays() {
    if (_RewardInstanceDisplay) _RewardInstanceDisplay->CleanDisplay();
    if (_RewardGeneratorDisplay) _RewardGeneratorDisplay->CleanDisplay();
}

void OfferDisplay<>::PopulateDisplays() {
    // Clears both displays first, since the code below fills at most one of them. When a
    // definition gives way to an instance, the generator's view would otherwise stay beside the
    // new reward.
    CleanDisplays();
    const Ref<IOffer> offer = Offer();
    if (!offer) return;
    if (Cast<AOfferInstance<>>(offer)) {
        if (_RewardInstanceDisplay) _RewardInstanceDisplay->SetRewardInstance(offer->GenerateReward(true, nullptr));
        // Returns even without an instance display, so an instance never reaches the definition's
        // branch below.
        return;
    }
    const Ref<Economy::IOfferDefinition> definition = Cast<Economy::IOfferDefinition>(offer);
    if (!definition) return;
    // The generator display wins when both are wired up. A definition without a generator then
    // shows no reward, and the instance display is not tried instead.
    if (_RewardGeneratorDisplay) {
        if (const Ref<ARewardGenerator> generator = definition->RewardGenerator())
            _RewardGeneratorDisplay->DisplayRewardGenerator(*generator);
    } else if (_RewardInstanceDisplay) {
        Debug::LogWarning(
            "Displaying offer definition with reward instance display. Consider adding RewardGeneratorDisplay");
        // Shows one reward generated for this refresh in place of the generator itself.
        _RewardInstanceDisplay->SetRewardInstance(definition->GenerateReward(true, nullptr));
    }
}

// Ignores clicks while the bubble's answer is pending. The question needs all three: an advert
// price, the skip-it service, and VideoOrSkip as the skip now available. Otherwise the purchase
// starts at once.
void OfferDisplay<>::OnPurchaseButtonClicked() {
    const Ref<IOffer> offer = Offer();
    if (!offer || _askingForSkip) return;
    const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>();
    if (offer->GetPricingType() != PricingType::Advert || !skipits ||
        skipits->CurrentSkipAvailable() != VideoWithSkipType::VideoOrSkip)
        return OnPurchaseButtonInternal();
    // Set before the bubble is shown. If the answer came at once, setting it afterwards would undo
    // the reset in OnSkipChoice and block every later click.
    _askingForSkip = true;
    // The bubble points at the button, or at the display itself when there is no button.
    SceneObject* target = PurchaseButton() ? &PurchaseButton()->Owner() : &Owner();
    skipits->ShowInfoBubbleWithSkipOption(target)->Then(this, &OfferDisplay<>::OnSkipChoice);
}

void OfferDisplay<>::OnSkipChoice(SkipitsBubbleController::Result choice) {
    // Cleared before any return or throw below, so that the next click can ask again whatever the
    // outcome.
    _askingForSkip = false;
    // Read again here, since the display may have lost its offer while the bubble was open.
    const Ref<IOffer> offer = Offer();
    if (!offer) return;
    switch (choice) {
        case SkipitsBubbleController::Result::Video: offer->SetAdSkipOverride(AdSkipOverride::Video); break;
        case SkipitsBubbleController::Result::Skip: offer->SetAdSkipOverride(AdSkipOverride::Skip); break;
        // Closing the bubble without a choice returns here, so nothing is bought.
        case SkipitsBubbleController::Result::Nothing: offer->SetAdSkipOverride(AdSkipOverride::NoOverride); return;
        default: offer->SetAdSkipOverride(AdSkipOverride::NoOverride); throw std::out_of_range("type");
    }
    // The handler reads the choice as the purchase starts, and it holds for this purchase only.
    try {
        OnPurchaseButtonInternal();
    } catch (...) {
        // Rethrowing skips the reset at the end of the method, so it is repeated here.
        offer->SetAdSkipOverride(AdSkipOverride::NoOverride);
        throw;
    }
    offer->SetAdSkipOverride(AdSkipOverride::NoOverride);
}

void OfferDisplay<>::OnPurchaseButtonInternal() {
    const Ref<IOffer> offer = Offer();
    if (!offer) return;
    if (const Ref<FlyInClaimMetaData> flyIn = Cast<FlyInClaimMetaData>(offer->ClaimMetaData());
        flyIn && PurchaseButton()) {
        // Taken as the purchase starts, so the reward flies from where the button is now, even if
        // the layout has moved since the last refresh.
        flyIn->SourcePosition = VisualSourcePosition(PurchaseButton()->Owner());
    }
    // Names the base explicitly. A plain virtual call would go back through the override above,
    // which leads here again, and would not reach the purchase.
    AOfferDisplay<>::OnPurchaseButtonClicked();
}

void OfferDisplay<>::OnPurchaseResult(const Ref<PurchaseContext>& context) {
    // The base deals with the result first. After a failure the view stays as it is; otherwise it
    // is redrawn, because buying can change what the offer shows. The context must not be null.
    AOfferDisplay<>::OnPurchaseResult(context);
    if (!context->HasFailed()) RefreshVisual();
}

void CurrencyOfferDisplay::RefreshVisual() {
    // The base dispatches SignalVisualRefreshed inside this call, so its listeners run before the
    // currency amount below is set.
    OfferDisplay<>::RefreshVisual();
    const Ref<IOffer> offer = Offer();
    if (!offer || !_CurrencyDisplay) return;
    if (const std::optional<CurrencyAmount> total = OfferUtility::FirstCurrencySum(*offer))
        _CurrencyDisplay->SetAmount(*total);
}

Ref<IOffer> OfferController::CurrentOffer() const {
    const Ref<ABaseOfferDefinitionProvider<>>& provider = BaseOfferDefinitionProvider();
    return provider ? provider->GetCurrentOffer<IOffer>() : nullptr;
}

Ref<IInfoBubbleDefinition> OfferInfoBubbleButton::TryGetBubbleDefinition() {
    // Read at each request, so that the bubble follows a provider whose offer has changed. An
    // offer that is no IOfferDefinition leaves Data null; without a controller, Data keeps what
    // code put there.
    if (_OfferController) Data = Cast<Economy::IOfferDefinition>(_OfferController->CurrentOffer());
    return BaseInfoBubbleButton::TryGetBubbleDefinition();
}

void OfferInfoBubbleController::SetDefinition(RuntimeInfoBubbleDefinition<Ref<Economy::IOfferDefinition>>& definition) {
    AInfoBubbleController::SetDefinition(definition);
    _OfferDisplay->SetInstance(definition.Data);
}

}  // namespace Entities
