#pragma once

#include <optional>
#include <vector>

#include "Engine/Time/DateTime.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Rewards/Claiming/WalletRewardClaimers.h"
#include "Korrin/SpecialOffers/SpecialOffersSO.h"
#include "Korrin/Timer/ITimerListener.h"

namespace Korrin {

class BaseTimerController;
class IDirtyFlag;
class StoreProduct;
class WindowDefinition;
class WindowDetail;

/// Discounted store products that come one at a time, each for a while, with a pause between them. The next offer is
/// drawn from a ladder: each step opens once the one below has been shown and bought, and the higher steps, and those
/// that sell best, weigh more. A game derives one manager, which says where the ladder, the delays and the records
/// live.
class ASpecialOffersManager : public AServiceManager<ASpecialOffersManager> {
    REFLECTED(ASpecialOffersManager);

public:
    // Timers. Only a running timer counts as running: a purchase in progress pauses it.
    BaseTimerController* SpecialOfferTimer() const { return _specialOfferTimer.Get(); }
    BaseTimerController* SpecialOfferCooldownTimer() const { return _specialOfferCooldownTimer.Get(); }
    bool IsOfferTimerRunning() const;
    void PauseTimer();
    void ResumeTimer();
    /// Removes the offer's timer if it is paused.
    void ClearPauseData();

    // Offers. Each answers with the window that it opened, or null.
    Ref<ISpecialOfferRewardPack> GetActiveOffer();
    bool IsOfferActive() { return static_cast<bool>(GetActiveOffer()); }
    /// The first step of the ladder with that id.
    Ref<ISpecialOfferDefinition> TryGetOfferByID(const std::string& id) const;
    Ref<WindowDetail> TryStartOffer();
    virtual Ref<WindowDetail> TryStartOrShowOffer();
    Ref<WindowDetail> ShowActiveOffer();
    virtual Ref<WindowDetail> DisplayOffer(const Ref<ISpecialOfferRewardPack>& pack);

    // Records. Each marks the save dirty.
    void RegisterSpecialOfferShown(const std::string& id);
    void RegisterSpecialOfferBought(const std::string& id);
    int GetNumTimesSpecialOfferBought(const std::string& id);
    std::optional<DateTime> TryGetSpecialOfferLastBoughtTime(const std::string& id);
    std::optional<DateTime> TryGetSpecialOfferLastShownTime(const std::string& id);
    int GetTotalTimesSpecialOfferBought();
    /// Forgets all but the expiries, and ends both timers.
    void ResetAll();

    // Rewards.
    /// Ends the running offer and claims what it holds.
    virtual bool GrantActiveOfferRewards();
    bool IsClaimRewardWindowAvailable() const { return static_cast<bool>(ClaimRewardWindow); }
    Ref<WindowDetail> ShowClaimRewardWindow(const DisplayUpdates& updates);
    Ref<WindowDetail> ShowClaimRewardWindow(const Ref<IRewardInstance>& reward);
    /// After the store has delivered the running offer's product. It grants nothing: the purchase does that.
    virtual void OnSpecialOfferBought(const Ref<ISpecialOfferRewardPack>& pack, const Ref<StoreProduct>& product);

    // Selection.
    /// The earliest date when nothing has been shown yet.
    DateTime GetNextSpecialOfferTime();
    Ref<ISpecialOfferRewardPack> ChooseNewActiveOffer();
    /// One weight for each step; true when any is above 0.
    bool GetOfferWeights(std::vector<float>& weights);
    std::vector<float> GetOfferSuccessRates();
    /// 1 for an offer that never ran out unsold.
    float GetOfferSuccessRate(int index);
    /// -1 when none.
    int GetHighestShownOfferIndex();
    int GetHighestBoughtOfferIndex();

    /// The window that shows a pack, with the pack as its context.
    Ref<WindowDefinition> SpecialOfferWindow;
    /// The window that shows what a pack paid, with its currency updates or its reward as its context.
    Ref<WindowDefinition> ClaimRewardWindow;

protected:
    /// The ladder, lowest step first.
    virtual const std::vector<Ref<ISpecialOfferDefinition>>& SpecialOfferGenerators() const = 0;
    virtual double MinDelayHours() const = 0;
    virtual double MinShowDelayHours() const = 0;
    virtual ISpecialOffersSO& SpecialOffersSO() = 0;
    /// The flag of the save that holds the records.
    virtual IDirtyFlag& RootSaveObject() = 0;
    virtual bool IsGlobalConditionMet() const { return true; }
    virtual void LogSpecialOffersData(const std::vector<float>& weights, const std::vector<float>& successRates) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOfferTimerStateChanged(TimerState state);
    void StartCooldown();
    void MarkDirty(DirtyFlag flag = DirtyFlag::OnEndOfFrame);

    Weak<BaseTimerController> _specialOfferTimer;
    Weak<BaseTimerController> _specialOfferCooldownTimer;
};

}  // namespace Korrin
