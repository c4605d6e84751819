#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/Conditions/RequirementBases.h"

namespace Korrin {
class PersistentBoolVariable;
class PersistentIntVariable;
}  // namespace Korrin

namespace Entities {

/// Remove-ads has just been bought or granted.
struct AdsRemovedEvent {};

/// The game's ads service. Remove-ads is owned once bought, for good, and it is saved; it withdraws interstitials and
/// banners. The base's forced flag is no part of it: forced, the videos alone give way to skip-its, for the session.
class AdsManager final : public MultiSourceAdsManager {
    REFLECTED(AdsManager);

public:
    /// The owned flag alone.
    bool HasRemoveAds() const override { return OwnsRemoveAds(); }
    /// Turning it on the first time is announced as AdsRemovedEvent, and takes the banner down at once.
    void SetHasRemoveAds(bool owned) override;
    bool OwnsRemoveAds() const;
    /// Since the game was installed; 0 when nothing counts them.
    int InterstitialsShown() const;
    bool ShowInterstitialIfReady(const std::string& placementID, bool ignoreRemoveAds = false) override;

    /// A banner is set to show, has loaded and is not withdrawn by remove-ads.
    bool IsBannerOnScreen() const;

    /// The networks load in turn; then the banner's strip follows whether the banner is set to show.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// May come on a network's thread: the count goes up on the main thread, before the completion is passed on.
    void OnRewardedVideoCompleted(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo) override;

protected:
    /// The screens keep the banner's strip free exactly while it is on the screen. The networks tell of a load only
    /// to their banner, so the service looks once a frame.
    void OnFrameUpdate() override;
    void OnDestroy() override;
    /// The game wants the strip kept while its banner is set to show; the screens keep it only while one is there.
    void OnBannerSetToVisible(bool visible);

private:
    Ref<PersistentBoolVariable> _HasRemoveAdsVariable;
    Ref<PersistentIntVariable> _RewardedAdsWatched;
    Ref<PersistentIntVariable> _InterstitialAdsWatched;

    bool _loaded = false;
};

/// Met while remove-ads is owned, not while it is only forced; looks again when it is bought.
class HasRemoveAdsRequirement final : public ABoolRequirement {
    REFLECTED(HasRemoveAdsRequirement);

public:
    /// Not met without an ads service.
    bool GetValue() const override;
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    void OnAdsRemoved(const AdsRemovedEvent&) { StateChangedSignal().Dispatch(); }
};

}  // namespace Entities
