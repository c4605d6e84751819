/*
 * Runs a rotating chain of offers on top of a saved position and a named timer. Loading either
 * starts the chain or waits for the unlock requirement, and both ways lead to Initialize. From
 * then on two events move the chain: a purchase of the next offer raises the saved count, and the
 * timer's expiry turns to the next track and clears that count. Changes to the save go through
 * setters that mark it dirty, raise StateChanged and set the badges again. The requirement at the
 * end lets other conditions wait for the chain's start.
 */
#include "Entities/OfferChain/OfferChainManager.h"

#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/UniversalOffers/OfferManager.h"

namespace Entities {

REFLECT(OfferChainManager, ALoadableServiceManager<>) {
    FIELD(_Config).Required();
    FIELD(_OfferChainVariable).Required();
    FIELD(_FreeOfferAvailableNotification);
    FIELD(_NewTrackAvailableNotification);
}

REFLECT(OfferChainUnlockedRequirement, ABoolRequirement) {}

Task<> OfferChainManager::LoadRoutine(ProgressCallback) {
    // Both badges stay off while the chain is locked; UpdateNotifications first runs once
    // Initialize has been called.
    if (_FreeOfferAvailableNotification) _FreeOfferAvailableNotification->SetOwnNotificationEnabled(false);
    if (_NewTrackAvailableNotification) _NewTrackAvailableNotification->SetOwnNotificationEnabled(false);
    // Without tracks there is nothing to turn to: the chain stays locked.
    if (OfferChainTracks().empty()) {
        Debug::LogErrorFormat("[OfferChainManager] '{}' has no tracks, so the offer chain stays locked",
                              _Config->Key());
        return {};
    }
    const Ref<IRequirement>& unlock = _Config->UnlockRequirement();
    if (!unlock || unlock->Evaluate()) {
        Initialize();
    } else {
        // Set before listening starts, so that StopWaitingForUnlock would also work if the
        // callback came during registration.
        _waitingForUnlock = true;
        unlock->StartListening({this, &OfferChainManager::OnUnlockRequirementChanged});
    }
    // Loading ends here even when the chain is still locked; it does not wait for the unlock.
    return {};
}

void OfferChainManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<OfferManager, ITimerManager>();
}

void OfferChainManager::OnDestroy() {
    StopWaitingForUnlock();
    // A chain that never unlocked has neither the service nor the timer, hence the checks.
    if (_offers) _offers->OfferPurchased.RemoveListener(this, &OfferChainManager::OnOfferPurchased);
    if (_expirationTimer) _expirationTimer->Dispose();
    ALoadableServiceManager::OnDestroy();
}

void OfferChainManager::OnUnlockRequirementChanged() {
    // A change may leave the requirement unmet, and then the manager goes on listening.
    if (!_Config->UnlockRequirement()->Evaluate()) return;
    Initialize();
    StopWaitingForUnlock();
}

void OfferChainManager::StopWaitingForUnlock() {
    // The requirement may be shared, so only what this manager registered is taken back.
    if (std::exchange(_waitingForUnlock, false))
        _Config->UnlockRequirement()->StopListening({this, &OfferChainManager::OnUnlockRequirementChanged});
}

void OfferChainManager::Initialize() {
    // The timer doubles as the mark that the start has begun. _initialized is set only at the end,
    // too late to stop a second call made by a listener during ResolveOffers.
    if (_expirationTimer) return;
    _offers = AGame::Service<OfferManager>();
    if (_offers) _offers->OfferPurchased.AddListener(this, &OfferChainManager::OnOfferPurchased);
    _expirationTimer = New<TimerHandler>(OFFER_CHAIN_EXPIRATION_TIMER_NAME);
    _expirationTimer->Enable();
    // Deals with the state the timer already has, such as a track that ran out earlier; the
    // listener added next is for later changes.
    ResolveOffers();
    _expirationTimer->SignalOnTimerStateChange.AddListener(this, &OfferChainManager::OnTimerStateChanged);
    // ResolveOffers returns early for a running timer without touching the badges, so they are set
    // here as well.
    UpdateNotifications();
    // Set before the promise is dispatched, so that a listener that evaluates
    // OfferChainUnlockedRequirement already finds it met.
    _initialized = true;
    _initializationPromise->Dispatch();
}

void OfferChainManager::ResolveOffers() {
    OfferChainSaveData* save = SaveData();
    // Without a save the timer isn't started either, so no track ever turns.
    if (!save) return;
    switch (_expirationTimer->State()) {
        case TimerState::Running:
        // The current track still has time left, so its index, purchases and seen mark stay as
        // saved.
        case TimerState::Paused: return;
        case TimerState::Expired:
            // However long it has been, the track turns once, and the new one counts from now.
            _expirationTimer->StartTimer(Duration());
            // Raised before the count is cleared, because SetCurrentPurchasedOffers already tells
            // the listeners and they must find the new track. With three tracks, an index going
            // from 2 to 3 leads back to the first, as 3 % 3 is 0.
            ++save->CurrentTrackIndex;
            SetCurrentPurchasedOffers(0);
            break;
        case TimerState::Undefined:
        case TimerState::NotRunning: _expirationTimer->StartTimer(Duration()); break;
    }
    save->SeenCurrentTrack = false;
    SetDirty();
    InvokeChanges();
}

void OfferChainManager::OnTimerStateChanged(TimerState state) {
    if (state == TimerState::Expired) ResolveOffers();
}

OfferChainSaveData* OfferChainManager::SaveData() const {
    return _OfferChainVariable ? &_OfferChainVariable->Data() : nullptr;
}

void OfferChainManager::SetDirty() const {
    if (OfferChainSaveData* save = SaveData()) save->SetDirty(DirtyFlag::OnEndOfFrame);
}

int OfferChainManager::CurrentPurchasedOffers() const {
    const OfferChainSaveData* save = SaveData();
    return save ? save->CurrentPurchasedOffers : 0;
}

// Stores the count without a range check and raises StateChanged even when it is the same;
// OnOfferPurchased checks the range before it calls.
void OfferChainManager::SetCurrentPurchasedOffers(int count) {
    OfferChainSaveData* save = SaveData();
    if (!save) return;
    save->CurrentPurchasedOffers = count;
    SetDirty();
    InvokeChanges();
}

bool OfferChainManager::SeenCurrentTrack() const {
    const OfferChainSaveData* save = SaveData();
    return save && save->SeenCurrentTrack;
}

void OfferChainManager::SetSeenCurrentTrack(bool seen) {
    OfferChainSaveData* save = SaveData();
    // Repeating the same value neither marks the save nor raises StateChanged.
    if (!save || save->SeenCurrentTrack == seen) return;
    save->SeenCurrentTrack = seen;
    SetDirty();
    InvokeChanges();
}

Ref<OfferChainTrackDefinition> OfferChainManager::GetCurrentTrack() const {
    const std::vector<Ref<OfferChainTrackDefinition>>& tracks = OfferChainTracks();
    if (tracks.empty()) return nullptr;
    const int count = static_cast<int>(tracks.size());
    // The stored index only grows, but a save from elsewhere may hold anything.
    return tracks[((SaveData() ? SaveData()->CurrentTrackIndex : 0) % count + count) % count];
}

int OfferChainManager::CurrentOfferCount() const {
    const Ref<OfferChainTrackDefinition> track = GetCurrentTrack();
    return track ? track->OfferCount() : 0;
}

void OfferChainManager::InvokeChanges() {
    StateChanged.Dispatch();
    UpdateNotifications();
}

void OfferChainManager::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>&) {
    const Ref<OfferChainTrackDefinition> track = GetCurrentTrack();
    const int next = CurrentPurchasedOffers();
    // Once the whole track is bought, next equals the offer count, for example 3 of 3, and further
    // purchases are ignored until the track turns.
    if (!offer || !track || next < 0 || next >= track->OfferCount()) return;
    const Ref<OfferDefinitionProvider>& provider = track->OfferDefinitions()[next];
    // Only the provider at the next position is asked, so buying a later offer of the track does
    // not skip ahead.
    if (provider && provider->ContainsOffer(offer->OfferID())) SetCurrentPurchasedOffers(next + 1);
}

void OfferChainManager::UpdateNotifications() {
    if (_NewTrackAvailableNotification) _NewTrackAvailableNotification->SetOwnNotificationEnabled(!SeenCurrentTrack());
    if (!_FreeOfferAvailableNotification) return;
    const Ref<OfferChainTrackDefinition> track = GetCurrentTrack();
    const int next = CurrentPurchasedOffers();
    bool free = false;
    // After the last offer next is past the end, so free stays false and the badge goes off.
    if (track && next >= 0 && next < track->OfferCount() && track->OfferDefinitions()[next]) {
        const Ref<IBaseOffer> offer = track->OfferDefinitions()[next]->GetCurrentBaseOffer();
        free = offer && offer->GetPricingType() == PricingType::Free;
    }
    _FreeOfferAvailableNotification->SetOwnNotificationEnabled(free);
}

bool OfferChainUnlockedRequirement::GetValue() const {
    const Weak<OfferChainManager> manager = AGame::TryGetService<OfferChainManager>();
    // A manager that exists but is still locked counts as unmet, just like one that isn't there.
    return manager && manager->Initialized();
}

void OfferChainUnlockedRequirement::RegisterListeners() {
    // Listening takes two steps, as the manager may not exist yet: first wait for the service,
    // then for its promise in OnManager.
    AGame::AddOnServiceCallback<OfferChainManager>({this, &OfferChainUnlockedRequirement::OnManager});
}

void OfferChainUnlockedRequirement::OnManager(const Weak<OfferChainManager>& manager) {
    if (manager) manager->InitializationPromise().Then(this, &ARequirement::DispatchStateChanged);
}

void OfferChainUnlockedRequirement::UnregisterListeners() {
    AGame::RemoveOnServiceCallback<OfferChainManager>({this, &OfferChainUnlockedRequirement::OnManager});
    // Takes back the second step too, if the manager is still there.
    if (const Weak<OfferChainManager> manager = AGame::TryGetService<OfferChainManager>())
        manager->InitializationPromise().RemoveListener(this, &ARequirement::DispatchStateChanged);
}

}  // namespace Entities
