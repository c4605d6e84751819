/*
 * Runs the buttons that buy a store product and keeps their price, state and description up to
 * date. Two refreshes work side by side: RefreshDefinitionVisual draws what the definition holds,
 * and OnStateChange draws what the store reports and decides whether the button can be pressed. A
 * click starts the purchase by product id, and its outcome comes back through the purchasing
 * manager's result event. The click listener lasts from OnWake to OnDestroy, the store listeners
 * from OnShow to OnHide.
 */
#include "Entities/Economy/Purchases/PurchaseControllers.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Purchasing/PriceText.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"

namespace Entities {

REFLECT(APurchaseController<>, AViewBehaviour) {
    FIELD(_PurchaseButton);
    FIELD(_DisableInteractionWhenPurchasing);
    FIELD(_PriceText);
}

REFLECT(CurrencyPurchaseController, BasePurchaseController) {
    FIELD(_CurrencyDisplay);
}

REFLECT(RewardDisplayPurchaseController, BasePurchaseController) {
    FIELD(_RewardDisplay);
}

namespace PurchaseViews {

// The type named is the dynamic one of the object given, so a derived definition appears under its
// own name.
void RefuseDefinition(const APurchaseDefinition* given, const std::string& wanted) {
    Log::Error("[PurchaseController] Cannot set definition of type {} to controller requiring type {}",
               given ? ShortTypeName(typeid(*given)) : std::string("null"), wanted);
}

// A null definition leaves the earlier name, description and icon in place.
void ShowDefinition(const PurchaseDefinition* definition, Text* name, Text* description, Image* icon) {
    if (!definition) return;
    if (name) name->SetString(definition->NameLocalized());
    if (description) description->SetString(definition->DescriptionLocalized());
    if (icon) icon->SetSprite(definition->Icon());
}

}  // namespace PurchaseViews

void APurchaseController<>::OnWake() {
    AViewBehaviour::OnWake();
    if (_PurchaseButton) {
        _PurchaseButton->ClickedSignal.AddListener(this, &APurchaseController<>::OnPurchaseButtonClicked);
        _PurchaseButton->SetHeldOnAppearing(true);
    }
    // A definition loaded into the field has not passed through SetDefinition, so it is drawn here
    // for the first time.
    RefreshDefinitionVisual();
}

void APurchaseController<>::OnDestroy() {
    AViewBehaviour::OnDestroy();
    if (_PurchaseButton)
        _PurchaseButton->ClickedSignal.RemoveListener(this, &APurchaseController<>::OnPurchaseButtonClicked);
}

void APurchaseController<>::OnShow() {
    AViewBehaviour::OnShow();
    // Looked up on every show, so a manager that appeared while the view was hidden is picked up.
    PurchasingManager = AGame::TryGetService<IPurchasingManager>();
    if (PurchasingManager) {
        PurchasingManager->OnStateChange.AddListener(this, &APurchaseController<>::OnStateChange);
        PurchasingManager->OnPurchaseResultEvent.AddListener(this, &APurchaseController<>::OnPurchaseResultCheck);
    }
    // Also runs without a manager: the button is then disabled and the price text emptied.
    OnStateChange();
}

void APurchaseController<>::OnHide() {
    AViewBehaviour::OnHide();
    // A view may be hidden while the game shuts down, so the instance is checked before any
    // service is requested.
    PurchasingManager = AGame::HasInstance() ? AGame::TryGetService<IPurchasingManager>() : nullptr;
    if (!PurchasingManager) return;
    PurchasingManager->OnStateChange.RemoveListener(this, &APurchaseController<>::OnStateChange);
    PurchasingManager->OnPurchaseResultEvent.RemoveListener(this, &APurchaseController<>::OnPurchaseResultCheck);
}

void APurchaseController<>::OnApplicationFocus(bool focused) {
    // A player back from the store's own app, or from the phone's settings, sees fresh prices.
    if (focused && IsVisible()) OnStateChange();
}

void APurchaseController<>::OnStateChange() {
    // Comes before the button check, so a controller without a button still shows its price.
    RefreshProductVisual();
    if (!_PurchaseButton) return;
    const IPurchasingManager* purchasing = PurchasingManager.Get();
    bool interactable = purchasing && purchasing->Initialized();
    // With the flag off, an initialized store is enough, and the button stays active during a
    // purchase or restore.
    if (interactable && _DisableInteractionWhenPurchasing)
        interactable = !purchasing->PurchaseInProgress() && !purchasing->RestoringTransactions();
    _PurchaseButton->SetInteractable(interactable);
}

// Ends in exactly one of three handlers: unavailable when the definition or a running store is
// missing, not found when the store does not know the product, otherwise the product itself.
// Derived classes can override each one separately.
void APurchaseController<>::RefreshProductVisual() {
    const APurchaseDefinition* definition = BaseDefinition();
    if (!definition || !PurchasingManager || !PurchasingManager->Initialized()) return HandlePurchasingUnavailable();
    if (const Ref<StoreProduct> product = PurchasingManager->GetProduct(definition->ProductID()))
        return ShowProduct(*product);
    HandleProductNotFound();
}

void APurchaseController<>::HandlePurchasingUnavailable() {
    if (!_PriceText) return;
    // Asks for the service again instead of using the member, which is null when OnShow found no
    // manager.
    const Weak<IPurchasingManager> purchasing = AGame::TryGetService<IPurchasingManager>();
    _PriceText->SetText(purchasing ? purchasing->UnavailablePrice() : std::string());
}

void APurchaseController<>::HandleProductNotFound() {
    if (_PriceText && PurchasingManager) _PriceText->SetText(PurchasingManager->MissingProductPrice());
}

void APurchaseController<>::ShowProduct(const StoreProduct& product) {
    if (!_PriceText || !PurchasingManager) return;
    // A deferred purchase shows the pending text in place of the price.
    _PriceText->SetText(PurchasingManager->IsProductDeferred(product.ID) ? PurchasingManager->PendingPurchase()
                                                                         : FormatPrice(product.Metadata));
}

// Only starts the purchase; nothing is granted here. Without a definition or a manager the click
// does nothing.
void APurchaseController<>::OnPurchaseButtonClicked() {
    const APurchaseDefinition* definition = BaseDefinition();
    const Weak<IPurchasingManager> purchasing = AGame::TryGetService<IPurchasingManager>();
    if (definition && purchasing) purchasing->InitiatePurchase(definition->ProductID());
}

void APurchaseController<>::OnPurchaseResultCheck(const Ref<StoreProduct>& product, bool successful, bool,
                                                  PurchaseFailureReason reason) {
    const APurchaseDefinition* definition = BaseDefinition();
    // The event is not tied to this button's product, so results with another id are dropped here
    // before OnPurchaseResult is called.
    if (definition && product && product->ID == definition->ProductID().ID())
        OnPurchaseResult(product, successful, reason);
}

void CurrencyPurchaseController::RefreshDefinitionVisual() {
    BasePurchaseController::RefreshDefinitionVisual();
    if (!_CurrencyDisplay || !_Definition || !_Definition->RewardGenerator()) return;
    // The reward is generated just to read its amounts; this method does not grant it.
    const CurrencyRewardList currencies = CurrencyRewardsExtensionMethods::ExtractAndSumUpCurrencyInstances(
        _Definition->RewardGenerator()->GenerateReward(true, nullptr), false);
    // Further currencies are not shown, and a reward without currency leaves the previous amount
    // standing.
    if (!currencies.empty()) _CurrencyDisplay->SetAmount(currencies.front()->GetCurrencyAmount());
}

void RewardDisplayPurchaseController::RefreshDefinitionVisual() {
    BasePurchaseController::RefreshDefinitionVisual();
    if (!_RewardDisplay) return;
    // Cleared before the definition is checked, so a product without a reward leaves an empty
    // display and not the previous product's reward.
    _RewardDisplay->CleanDisplay();
    if (_Definition && _Definition->RewardGenerator())
        _RewardDisplay->SetRewardInstance(_Definition->RewardGenerator()->GenerateReward(true, nullptr));
}

}  // namespace Entities
