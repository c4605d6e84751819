#pragma once

#include "Engine/Signals/Promise.h"
#include "Entities/OfferChain/OfferChainData.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Timer/ITimerListener.h"

namespace Korrin {
class GlobalNotificationHolder;
class IBaseOffer;
class OfferManager;
class PurchaseContext;
class TimerHandler;
}  // namespace Korrin

namespace Entities {

/// Runs the offer chain: the current track, how far the player has bought along it, the turn to the next track when
/// its timer runs out, and the badges for a new track and for a free next offer. Locked until its requirement holds.
class OfferChainManager final : public ALoadableServiceManager<OfferChainManager> {
    REFLECTED(OfferChainManager);

public:
    static constexpr const char* OFFER_CHAIN_EXPIRATION_TIMER_NAME = "OfferChainExpiration";

    /// Null without a variable.
    OfferChainSaveData* SaveData() const;
    int CurrentPurchasedOffers() const;
    void SetCurrentPurchasedOffers(int count);
    bool SeenCurrentTrack() const;
    void SetSeenCurrentTrack(bool seen);
    /// Null when the chain has no tracks.
    Ref<OfferChainTrackDefinition> GetCurrentTrack() const;
    /// Of the current track; 0 without one.
    int CurrentOfferCount() const;
    const std::vector<Ref<OfferChainTrackDefinition>>& OfferChainTracks() const { return _Config->OfferChainTracks(); }
    TimeSpan Duration() const { return _Config->Duration(); }

    /// Tells everybody, and sets the badges again.
    void InvokeChanges();

    bool Initialized() const { return _initialized; }
    /// Fulfilled once the chain has started.
    Promise<>& InitializationPromise() const { return *_initializationPromise; }

    /// Starts the chain: follows purchases and the track's timer. Once only.
    void Initialize();
    /// Starts the first track's timer, or turns the track when its time has run out.
    void ResolveOffers();
    /// A purchase of the current track's next offer moves the track on.
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    void UpdateNotifications();

    /// Any change of the chain's state.
    Signal<> StateChanged;

    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The offer service and the timer service.
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    void OnDestroy() override;

    void OnUnlockRequirementChanged();
    void StopWaitingForUnlock();
    void OnTimerStateChanged(TimerState state);
    void SetDirty() const;

    Ref<OfferChainConfig> _Config;
    Ref<OfferChainVariable> _OfferChainVariable;
    Ref<GlobalNotificationHolder> _FreeOfferAvailableNotification;
    Ref<GlobalNotificationHolder> _NewTrackAvailableNotification;

    Weak<OfferManager> _offers;
    Ref<TimerHandler> _expirationTimer;
    Ref<Promise<>> _initializationPromise = New<Promise<>>();
    bool _waitingForUnlock = false;
    bool _initialized = false;
};

/// Met once the offer chain has started.
class OfferChainUnlockedRequirement final : public ABoolRequirement {
    REFLECTED(OfferChainUnlockedRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    bool GetValue() const override;
    void OnManager(const Weak<OfferChainManager>& manager);
};

}  // namespace Entities
