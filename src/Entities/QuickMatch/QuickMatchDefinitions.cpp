/*
 * Decides whether a quick match is open, which offer pays for its entry and what it gives.
 * Unlocked and CanEnter are separate questions: the first looks at the configuration and progress,
 * the second at the offer that applies now. The run-rewards kind describes a won run in
 * _runRewardContext and lets a campaign stage generate its reward from that, then takes out the
 * unwanted currencies.
 */
#include "Entities/QuickMatch/QuickMatchDefinitions.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Entities/Economy/Periodic/PeriodicOfferSelectorDefinitionProvider.h"
#include "Entities/Vip/VipManager.h"
#include "Entities/WorldProgress/RunRewards.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Entities {

REFLECT(AQuickMatchDefinition, AUniqueDefinition) {
    FIELD(_TitleSprite);
    FIELD(_EntryOfferDefinition).Required();
    FIELD(_VipEntryOfferDefinition);
    FIELD(_ProgressRequirement).Json("UnlockReq");
}

REFLECT(QuickMatchConfig, EnhancedDataAsset) {
    FIELD(_Enabled).Json("enabled");
    FIELD(_GiveXHoursOfOfflineEarnings).Json("oeHours").Min(0).Max(366 * 24);  // a year of earnings at most
}

REFLECT(QuickMatchRunRewardsDefinition, AQuickMatchDefinition) {
    FIELD(_Config).Required();
    FIELD(_OffsetForStageReward);
    FIELD(_CurrencyToRemove);
}

namespace {

/// A quick match is over in the time a short won run would take.
constexpr float QUICK_RUN_SECONDS = 180;
/// A won run is whole; the stage's reward counts any win as complete.
constexpr float QUICK_RUN_PERCENTAGE = 100;

}  // namespace

Ref<IRewardInstance> AQuickMatchDefinition::GetDisplayReward() {
    // Asks GetReward afresh, so for a run-rewards match showing the reward also replaces
    // _runRewardContext.
    Ref<IRewardInstance> reward = GetReward();
    return reward ? reward : New<EmptyRewardInstance>();
}

bool AQuickMatchDefinition::Unlocked() const {
    // A disabled match does not evaluate its requirement, and one without a requirement is open as
    // soon as it is enabled.
    return IsEnabled() && (!_ProgressRequirement || _ProgressRequirement->Evaluate());
}

const Ref<PeriodicOfferSelectorDefinitionProvider>& AQuickMatchDefinition::EntryOfferDefinition() const {
    const Weak<VipManager> vip = AGame::TryGetService<VipManager>();
    const bool premium = _VipEntryOfferDefinition && vip && vip->IsPremiumActive();
    // Both branches are members, so the returned reference lives as long as the definition.
    // Without a VIP offer or a VIP service the ordinary entry applies, even to a premium player.
    return premium ? _VipEntryOfferDefinition : _EntryOfferDefinition;
}

bool AQuickMatchDefinition::CanEnter() const {
    const Ref<PeriodicOfferSelectorDefinitionProvider>& entry = EntryOfferDefinition();
    // A missing provider and a provider without a current offer both end in a null offer, which
    // means no entry.
    const Ref<IBaseOffer> offer = entry ? entry->GetCurrentBaseOffer() : nullptr;
    return offer && offer->IsAvailable();
}

bool QuickMatchRunRewardsDefinition::IsEnabled() const {
    return _Config && _Config->Enabled();
}

Ref<IRewardInstance> QuickMatchRunRewardsDefinition::GetReward() {
    const Weak<WorldManager> world = AGame::TryGetService<WorldManager>();
    if (!world) return New<EmptyRewardInstance>();
    const Ref<StageInstance> current = world->GetCurrentStage();
    // The offset picks the stage that pays, held at the first one: stage 12 with an offset of -2
    // pays as stage 10, and stage 1 with the same offset as stage 0. The context below still
    // carries the current index, 12 or 1.
    const int rewardingIndex = std::max(current->StageIndex() + _OffsetForStageReward, 0);
    const Ref<StageInstance> rewarding = world->GetOrCreateStageInstance(rewardingIndex);
    _runRewardContext =
        New<RunRewardContext>(current->StageIndex(), RunResultType::Win, QUICK_RUN_PERCENTAGE, QUICK_RUN_SECONDS, 0);
    const auto campaign = Cast<CampaignStageDefinition>(rewarding->Definition());
    // Only campaign stages can generate a run reward; for others the result is empty, though the
    // context has been replaced by then.
    if (!campaign) return New<EmptyRewardInstance>();
    const Ref<IRewardInstance> reward = campaign->GenerateRunReward(*_runRewardContext, StageDiffMode::Normal);
    // Left-over parts vanish, so that the entry shows no empty slots.
    const Ref<IRewardInstance> kept =
        CurrencyRewardsExtensionMethods::RemoveCurrencyDefinitions(reward, _CurrencyToRemove, false);
    // Filtering may leave nothing, and an empty reward then stands in, so that no path through
    // this method returns null from here.
    return kept ? kept : New<EmptyRewardInstance>();
}

}  // namespace Entities
