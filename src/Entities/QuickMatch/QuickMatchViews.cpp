/*
 * Shows the quick match entry and pays out when its entry offer is bought. The button controller
 * holds the definition and hands it to the view, which fills its title, offer and reward from it.
 * Which entry offer applies is asked of the definition anew at each refresh, so the controller
 * refreshes the view after a purchase and after a membership change. Signals drive the rest: a
 * completed purchase goes to the controller, which claims the reward and triggers a
 * QuickMatchEvent, while a failed one goes to the view, which shows a bubble. Listeners added on
 * show or on the first frame are removed on hide or destroy.
 */
#include "Entities/QuickMatch/QuickMatchViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Image.h"
#include "Entities/Economy/Periodic/PeriodicOfferViews.h"
#include "Entities/QuickMatch/QuickMatchDefinitions.h"
#include "Entities/Vip/VipManager.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/SoundEffectDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/InfoBubbles/InfoBubbleManager.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"

namespace Entities {

REFLECT(QuickMatchEntryView, AViewBehaviour) {
    FIELD(_TitleHeader);
    FIELD(_OfferController);
    FIELD(_RewardDisplay);
    FIELD(_OfferDisplay);
    FIELD(_NotEnoughEnergyInfoBubble);
}

REFLECT(QuickMatchEntryButtonController, AViewBehaviour) {
    FIELD(_Definition).Required();
    FIELD(_View).Required();
    FIELD(_UnlockedToggle);
    FIELD(_ClaimMetaData);
    FIELD(_OnTriggeredSoundEffect);
}

// Called again on each refresh, so the old reward is cleaned off the display before the new one is
// set. Each widget is optional, and one that is not assigned is skipped.
void QuickMatchEntryView::SetRaidEntry(AQuickMatchDefinition& definition) {
    if (_TitleHeader) _TitleHeader->SetSprite(definition.TitleSprite());
    if (_OfferController) _OfferController->SetDefinition(definition.EntryOfferDefinition());
    if (_RewardDisplay) {
        _RewardDisplay->CleanDisplay();
        _RewardDisplay->SetRewardInstance(definition.GetDisplayReward());
    }
}

void QuickMatchEntryView::OnFirstFrame() {
    AViewBehaviour::OnFirstFrame();
    if (_OfferDisplay) _OfferDisplay->SignalPurchaseResult.AddListener(this, &QuickMatchEntryView::OnPurchaseResult);
    // The manager arrives through the callback. Until then _infoBubbles is null, and a failed
    // purchase shows no bubble.
    AGame::OnServiceWeak<InfoBubbleManager>({this, &QuickMatchEntryView::OnInfoBubbleManager});
}

// The bubble comes from the manager and may still be showing when this view goes, so its signal
// must let go of this view too.
void QuickMatchEntryView::OnDestroy() {
    AViewBehaviour::OnDestroy();
    if (_OfferDisplay) _OfferDisplay->SignalPurchaseResult.RemoveListener(this, &QuickMatchEntryView::OnPurchaseResult);
    if (_shownBubble)
        _shownBubble->VisibilityChanged.RemoveListener(this, &QuickMatchEntryView::OnBubbleVisibilityChanged);
}

void QuickMatchEntryView::OnPurchaseResult(const Ref<PurchaseContext>& context) {
    if (!context || !context->HasFailed() || !_NotEnoughEnergyInfoBubble || !_infoBubbles) return;
    // Repeated failed attempts keep the one visible bubble instead of stacking new ones.
    if (_shownBubble && _shownBubble->IsVisible()) return;
    _shownBubble = _infoBubbles->ShowBubble(*_NotEnoughEnergyInfoBubble, Owner(), InfoBubblePlacement::TopMiddle);
    if (_shownBubble)
        _shownBubble->VisibilityChanged.AddListener(this, &QuickMatchEntryView::OnBubbleVisibilityChanged);
}

// Drops the bubble once it hides, so that ShownBubble() is null again and the next failed purchase
// can show and follow a new one.
void QuickMatchEntryView::OnBubbleVisibilityChanged(bool visible) {
    if (visible || !_shownBubble) return;
    _shownBubble->VisibilityChanged.RemoveListener(this, &QuickMatchEntryView::OnBubbleVisibilityChanged);
    _shownBubble = nullptr;
}

// Refreshes the view at once but leaves the toggle and the listeners alone; those depend on
// Unlocked(), which OnShow reads.
void QuickMatchEntryButtonController::SetDefinition(Ref<AQuickMatchDefinition> definition) {
    _Definition = std::move(definition);
    if (_Definition && _View) _View->SetRaidEntry(*_Definition);
}

void QuickMatchEntryButtonController::OnShow() {
    AViewBehaviour::OnShow();
    const bool unlocked = _Definition && _Definition->Unlocked();
    if (_UnlockedToggle) _UnlockedToggle->SetState(unlocked);
    // A locked entry neither fills the view nor listens for purchases. Progress made while it is
    // shown counts from the next OnShow.
    if (!unlocked) return;
    if (_View) _View->SetRaidEntry(*_Definition);
    if (const Weak<OfferManager> offers = AGame::TryGetService<OfferManager>())
        offers->OfferPurchased.AddListener(this, &QuickMatchEntryButtonController::OnOfferPurchased);
    // Members have an entry of their own, from the moment the membership starts to the moment it ends.
    if (const Weak<VipManager> vip = AGame::TryGetService<VipManager>())
        vip->VipChangedSignal.AddListener(this, &QuickMatchEntryButtonController::OnVipChanged);
}

// Also runs after an OnShow that stopped at the lock and added no listeners, so the removals can't
// assume that there is one.
void QuickMatchEntryButtonController::OnHide() {
    AViewBehaviour::OnHide();
    if (const Weak<OfferManager> offers = AGame::TryGetService<OfferManager>())
        offers->OfferPurchased.RemoveListener(this, &QuickMatchEntryButtonController::OnOfferPurchased);
    if (const Weak<VipManager> vip = AGame::TryGetService<VipManager>())
        vip->VipChangedSignal.RemoveListener(this, &QuickMatchEntryButtonController::OnVipChanged);
}

void QuickMatchEntryButtonController::OnVipChanged(VipType) {
    if (_Definition && _View && _Definition->Unlocked()) _View->SetRaidEntry(*_Definition);
}

void QuickMatchEntryButtonController::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>&) {
    // The nullptr branch makes this a temporary Ref, which the const reference keeps alive until
    // the method ends.
    const Ref<PeriodicOfferSelectorDefinitionProvider>& entry =
        _Definition ? _Definition->EntryOfferDefinition() : nullptr;
    // The signal reports purchases of other offers too; only one that the current entry offer
    // contains pays here.
    if (!offer || !entry || !entry->ContainsOffer(offer->OfferID())) return;
    // Reported as paid: a reward drawn again could differ from the one that the player got.
    const Ref<IRewardInstance> reward = _Definition->GetReward();
    if (const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>())
        claimer->TryClaim(*reward, _ClaimMetaData, true);
    // An entry paid by advert reports AdWatched 1, one with any other pricing type 0.
    AGame::GlobalEventAggregator().Trigger(QuickMatchEvent{
        offer->GetPricingData().AllPrices(), offer->GetPricingType() == PricingType::Advert ? 1 : 0, reward});
    if (_OnTriggeredSoundEffect && AGame::IsServiceRegistered<ISoundManager>())
        Sounds::Play(_OnTriggeredSoundEffect.Get(), 1);
    // The reward of the next entry may differ; the view shows it.
    if (_View) _View->SetRaidEntry(*_Definition);
}

}  // namespace Entities
