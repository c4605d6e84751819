/*
 * Loads the saved profile, turns experience into levels and reports changes of avatar and level.
 * Experience comes in through the pocket's display signal: OnExperienceShown calls
 * HandleExperience, which spends it in BuyLevels, dispatches the signals and refreshes the badge.
 * What must last is kept in Data(); the manager itself holds handles to the wallet, the
 * requirements it waits for and a guard flag. Loading has two steps: LoadRoutine repairs the save
 * and buys overdue levels, and OnLoaded unlocks avatars.
 */
#include "Entities/Profile/LocalProfileManager.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Profile/AvatarDefinition.h"
#include "Entities/Profile/ProfileLeveling.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Entities {

REFLECT(LocalProfileManager, ALoadableServiceManager) {
    FIELD(_ProfileVariable).Required();
    FIELD(_DefaultAvatar).Required();
    FIELD(_DefaultName);
    FIELD(_LevelablePricingDefinition).Required();
    FIELD(_ExperienceCurrency).Required();
    FIELD(_LvlUpRewardsConfig).Required();
    FIELD(_IsLvlUpRewardAvailableNotification);
}

LocalProfileManager* LocalProfileManager::Find() {
    return Cast<LocalProfileManager>(AGame::TryGetService<IProfileManager>().Get());
}

void LocalProfileManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // LoadRoutine takes the experience pocket from this service, so the wallet has to come first.
    dependencies.Add<ICurrencyManager>();
}

Task<> LocalProfileManager::LoadRoutine(ProgressCallback) {
    if (!GetAvatar() || !GetAvatar()->IsValid()) Data().SetAvatar(_DefaultAvatar);
    // Must come before BuyLevels, which prices Level() + 1: from a saved level of 0 it would
    // charge for level 1.
    Data().RepairLevels();

    _currencyManager = AGame::Service<ICurrencyManager>();
    _experience = _currencyManager->GetCurrencyPocket(_ExperienceCurrency);
    // BuyLevels is called directly, not through HandleExperience, so levels bought during loading
    // raise neither OnLevelChanged nor ProfileLvlUpEvent; UpdateBadge below still counts them.
    if (_experience) {
        // The game may have been closed while a gain was still on its way to the bar.
        BuyLevels();
        _experience->SignalOnCurrencyDisplayValueChange.AddListener(this, &LocalProfileManager::OnExperienceShown);
    }
    UpdateBadge();
    co_return;
}

// The avatars' requirements may ask for the level, so they wait until the profile can be found.
void LocalProfileManager::OnLoaded() {
    ALoadableServiceManager::OnLoaded();
    // Runs before the loop, so that only requirements of avatars that are still locked are
    // listened to.
    UnlockEarnedAvatars();
    for (const Ref<AvatarDefinition>& avatar : GetAllAvatars()) {
        const Ref<IRequirement> requirement = avatar->AutoUnlockRequirement();
        if (!requirement || IsAvatarUnlocked(avatar)) continue;
        requirement->StartListening({this, &LocalProfileManager::UnlockEarnedAvatars});
        _awaitedRequirements.push_back(requirement);
    }
}

void LocalProfileManager::RegisterService() {
    ALoadableServiceManager::RegisterService();
    RegisterService<IAvatarManager>();
    RegisterService<ILevelableProfileManager>();
}

void LocalProfileManager::UnregisterService() {
    UnregisterService<ILevelableProfileManager>();
    UnregisterService<IAvatarManager>();
    ALoadableServiceManager::UnregisterService();
}

void LocalProfileManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    if (_experience)
        _experience->SignalOnCurrencyDisplayValueChange.RemoveListener(this, &LocalProfileManager::OnExperienceShown);
    // The exchange empties the member first, so a second call would find nothing left to stop.
    for (const Ref<IRequirement>& requirement : std::exchange(_awaitedRequirements, {})) {
        requirement->StopListening({this, &LocalProfileManager::UnlockEarnedAvatars});
    }
}

void LocalProfileManager::OnExperienceShown(CurrencyPocket&, CurrencyChange) {
    HandleExperience();
}

LocalizedString LocalProfileManager::ShownName() const {
    if (!Data().HasChosenName()) return _DefaultName;
    LocalizedString chosen;
    chosen.SetFallback(GetName());
    return chosen;
}

// Stores the name unchecked, even an empty one; HasChosenName takes that as no choice, and
// ShownName then gives the default.
Task<std::optional<std::string>> LocalProfileManager::TryChangeName(std::string newName) {
    Data().SetName(newName);
    co_return newName;
}

Task<bool> LocalProfileManager::TrySetAvatar(Ref<AvatarDefinition> avatar) {
    // Also turns away null, which never counts as unlocked, so the dereference below has an
    // avatar.
    if (!IsAvatarUnlocked(avatar)) co_return false;
    Data().SetAvatar(avatar);
    OnAvatarChanged.Dispatch(*avatar);
    co_return true;
}

std::vector<Ref<AvatarDefinition>> LocalProfileManager::GetAllAvatars() const {
    return AvatarDefinitionTranslator::Instance()->Definitions();
}

// Called once at load and again whenever an awaited requirement changes. An avatar with neither
// the default flag nor a requirement stays locked until TryUnlockAvatar is called for it.
void LocalProfileManager::UnlockEarnedAvatars() {
    for (const Ref<AvatarDefinition>& avatar : GetAllAvatars()) {
        if (IsAvatarUnlocked(avatar)) continue;
        const Ref<IRequirement> requirement = avatar->AutoUnlockRequirement();
        if (avatar->UnlockedByDefault() || (requirement && requirement->Evaluate())) TryUnlockAvatar(avatar);
    }
}

int LocalProfileManager::CurrentExperience() const {
    return _experience ? _experience->DisplayValue() : 0;
}

int LocalProfileManager::NextLevelRequiredExperience() const {
    return _LevelablePricingDefinition->GetPrice(Level() + 1);
}

// Levels are bought before anything is dispatched, so listeners already read the new level and the
// next price. However many levels a gain buys, OnLevelChanged and the event go out once.
void LocalProfileManager::HandleExperience() {
    if (_isBuyingLevels) return;  // It is our own spending that has changed the pocket.
    const bool leveled = BuyLevels();
    OnExperienceChanged.Dispatch();
    if (leveled) {
        OnLevelChanged.Dispatch(Level());
        AGame::GlobalEventAggregator().Trigger(ProfileLvlUpEvent{Level()});
    }
    UpdateBadge();
}

// Buys as many levels as the pocket can pay for. With 60 experience at level 1 and prices of 20,
// 30 and 50, it buys levels 2 and 3, fails to spend 50 with 10 left, and returns true.
bool LocalProfileManager::BuyLevels() {
    _isBuyingLevels = true;
    const ScopeExit done([this] { _isBuyingLevels = false; });
    const int before = Level();
    while (true) {
        const int price = NextLevelRequiredExperience();
        // A price below 1 marks the end of the levels; without this test a free level could be
        // bought forever.
        if (price < 1 || !_currencyManager->TrySpendCurrency(CurrencyAmount(_ExperienceCurrency, price))) break;
        Data().SetProfileLevel(Level() + 1);
    }
    return Level() > before;
}

void LocalProfileManager::SetLvlUpClaimed(int level) {
    Data().SetMaxClaimedLvlUpReward(level);
    UpdateBadge();
}

Ref<IRewardInstance> LocalProfileManager::GetRewardForLevelUp(int level) const {
    return _LvlUpRewardsConfig->GenerateRewards(level);
}

void LocalProfileManager::UpdateBadge() {
    if (!_IsLvlUpRewardAvailableNotification) return;
    // With level 3 and rewards claimed up to 2 the badge is on; claiming 3 turns it off.
    _IsLvlUpRewardAvailableNotification->SetOwnNotificationEnabled(MaxLvlUpClaimedLevel() < Level());
}

}  // namespace Entities
