/*
 * Puts name, avatar and level behind three service interfaces that share one saved profile. Simple
 * getters read through Data(), so there is no second copy to keep in step. The reflected fields
 * are configuration and must be filled before loading, while the wallet handles are set in
 * LoadRoutine and used from then on. OnDestroy ends the listening that loading began.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Entities/Profile/ILevelableProfileManager.h"
#include "Entities/Profile/IProfileManager.h"
#include "Entities/Profile/LocalProfileSO.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {
class CurrencyPocket;
struct CurrencyChange;
class GlobalNotificationHolder;
class ICurrencyManager;
class IRequirement;
}  // namespace Korrin

namespace Entities {

class ProfileLvlUpCost;
class ProfileLvlUpRewardsConfig;

/// The player's name, avatars and level, kept on the device.
class LocalProfileManager final : public ALoadableServiceManager<IProfileManager>,
                                  public IProfileManager,
                                  public IAvatarManager,
                                  public ILevelableProfileManager {
    REFLECTED(LocalProfileManager);

public:
    /// Null until the profile has loaded.
    static LocalProfileManager* Find();
    // Changes made through this reach the save but raise none of the manager's signals; use
    // TrySetAvatar when views must follow.
    LocalProfileSO& Data() const { return _ProfileVariable->Data(); }

    /// It takes any name: the rules are the window's.
    Task<std::optional<std::string>> TryChangeName(std::string newName) override;
    // Refers to the stored string, so the text changes with the next TryChangeName; copy it to
    // keep the old one.
    const std::string& GetName() const override { return Data().Name(); }
    LocalizedString ShownName() const override;

    const Ref<AvatarDefinition>& GetAvatar() const override { return Data().Avatar(); }
    Task<bool> TrySetAvatar(Ref<AvatarDefinition> avatar) override;
    std::vector<Ref<AvatarDefinition>> GetAllAvatars() const override;
    // False for null as well.
    bool IsAvatarUnlocked(const Ref<AvatarDefinition>& avatar) const { return Data().IsAvatarUnlocked(avatar); }
    /// False when it was unlocked already.
    bool TryUnlockAvatar(const Ref<AvatarDefinition>& avatar) { return Data().UnlockAvatar(avatar); }

    const Ref<CurrencyDefinitionInt>& ExperienceCurrency() const override { return _ExperienceCurrency; }
    int Level() const override { return Data().ProfileLevel(); }
    int CurrentExperience() const override;
    int NextLevelRequiredExperience() const override;
    int MaxLvlUpClaimedLevel() const override { return Data().MaxClaimedLvlUpReward(); }
    void SetLvlUpClaimed(int level) override;
    Ref<IRewardInstance> GetRewardForLevelUp(int level) const override;

private:
    void PopulateDependencies(TypeSet& dependencies) const override;
    Task<> LoadRoutine(ProgressCallback progress) override;
    void OnLoaded() override;
    using ABaseService<>::RegisterService;
    using ABaseService<>::UnregisterService;
    // This override would hide the base's templated overloads of the same name, hence the using
    // lines above.
    void RegisterService() override;
    void UnregisterService() override;
    void OnDestroy() override;

    void HandleExperience();
    void OnExperienceShown(CurrencyPocket& pocket, CurrencyChange change);
    // True when at least one level was bought. It uses _currencyManager, so LoadRoutine must have
    // set that first.
    bool BuyLevels();
    void UpdateBadge();
    // Also the listener given to the awaited requirements; repeated calls do no harm, since
    // unlocked avatars are skipped.
    void UnlockEarnedAvatars();

    Ref<LocalProfileVariable> _ProfileVariable;
    Ref<AvatarDefinition> _DefaultAvatar;
    LocalizedString _DefaultName;
    Ref<ProfileLvlUpCost> _LevelablePricingDefinition;
    Ref<CurrencyDefinitionInt> _ExperienceCurrency;
    Ref<ProfileLvlUpRewardsConfig> _LvlUpRewardsConfig;
    // Optional: without it UpdateBadge does nothing.
    Ref<GlobalNotificationHolder> _IsLvlUpRewardAvailableNotification;

    Weak<ICurrencyManager> _currencyManager;
    // Null when the wallet has no pocket for the experience currency; CurrentExperience is then 0
    // and no levels are bought.
    Weak<CurrencyPocket> _experience;
    // The requirements being listened to, kept so that OnDestroy can stop each one.
    std::vector<Ref<IRequirement>> _awaitedRequirements;
    // True while BuyLevels spends. The spending changes the pocket too, and without the flag its
    // signal could start HandleExperience again in the middle of the loop.
    bool _isBuyingLevels = false;
};

}  // namespace Entities
