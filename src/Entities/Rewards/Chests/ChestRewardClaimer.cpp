/*
 * Pays out a chest by generating its content, unpacking the chests nested in it, and claiming the
 * lot silently before a window shows it. Claim does the work: GetCompletelyUnpackedReward gives it
 * a reward with nested chests replaced, and a list of the chests opened on the way. The result
 * then goes to a gem core window that is already open, or into the claim's context as a window for
 * later. Last, one EventChestClaimed is triggered for each listed chest, which the analytics
 * module logs.
 */
#include "Entities/Rewards/Chests/ChestRewardClaimer.h"

#include <typeinfo>

#include "Engine/Reflection/Reflect.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Entities/Rewards/Claiming/ClaimWindowContext.h"
#include "Entities/Rewards/GemCores/GemCoresClaimWindowController.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/RewardsAnalytics.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(ChestRewardClaimer, Object) {
    FIELD(_GemCoreClaimWindowDefinition);
}
REFLECT(RewardsClaimingAnalyticsModule, AAnalyticsModule) {}

namespace {

Ref<OpenWindowClaimMetaData> MetaDataOf(const ChestDefinition& chest) {
    const Ref<IClaimMetaData> authored = chest.ClaimMetaData();
    // A chest always opens in a window: metadata of any other kind is a mistake of whoever set it.
    const auto* window = dynamic_cast<const OpenWindowClaimMetaData*>(authored.Get());
    if (authored && !window) throw std::bad_cast();
    // Works on a copy, because the visual preset is written into it and the chest's authored
    // metadata must not change. A chest without metadata gets a new default.
    const auto metaData =
        window ? Cast<OpenWindowClaimMetaData>(window->GetCopy()) : ChestRewardClaimer::DefaultClaimMetaData();
    metaData->SetVisualPreset(chest.VisualPreset());
    return metaData;
}

}  // namespace

Ref<IRewardInstance> ChestRewardClaimer::GetCompletelyUnpackedReward(Ref<IRewardInstance> reward) {
    std::vector<EventChestClaimed> opened;
    reward = GetCompletelyUnpackedReward(std::move(reward), opened);
    for (const EventChestClaimed& event : opened) AGame::GlobalEventAggregator().Trigger(event);
    return reward;
}

Ref<IRewardInstance> ChestRewardClaimer::GetCompletelyUnpackedReward(Ref<IRewardInstance> reward,
                                                                     std::vector<EventChestClaimed>& opened) {
    if (const auto chest = Cast<ChestRewardInstance>(reward)) reward = chest->GetChestDefinition()->GenerateReward();
    const auto multi = Cast<MultiRewardInstance>(reward);
    if (!multi) return reward;

    const auto unpacked = New<MultiRewardInstance>();
    for (const Ref<IRewardInstance>& element : multi->Rewards()) {
        const auto chest = Cast<ChestRewardInstance>(element);
        if (!chest) {
            unpacked->AddReward(element);
            continue;
        }
        const Ref<IRewardInstance> content = chest->GetChestDefinition()->GenerateReward();
        // The recursion comes before the push, so inner chests are listed first. If chest A holds
        // coins and chest B, and B holds gems and chest C, the list is C, B, and Claim then adds
        // A.
        unpacked->AddReward(GetCompletelyUnpackedReward(content, opened));
        opened.push_back({chest->GetChestDefinition(), content});
    }
    return unpacked;
}

bool ChestRewardClaimer::Claim(ChestRewardInstance& reward, ClaimResultContext& context) {
    const Ref<ChestDefinition>& chest = reward.GetChestDefinition();
    const Ref<OpenWindowClaimMetaData> metaData = MetaDataOf(*chest);
    const Ref<IRewardInstance> content = chest->GenerateReward();
    std::vector<EventChestClaimed> opened;
    const Ref<IRewardInstance> unpacked = GetCompletelyUnpackedReward(content, opened);

    const auto claimer = AGame::Service<IGlobalRewardClaimer>();
    // Checked before SetClaimed and before the events, so a refusal leaves the chest unclaimed and
    // unannounced.
    if (!claimer->CanBeFullyClaimed(*unpacked)) {
        Debug::LogError("[ChestClaimer] Unable to claim all rewards");
        return false;
    }
    // Whatever comes of the claim: the chest has been opened, and must not pay again.
    reward.SetClaimed(true);
    const SilentClaim claim = claimer->TryClaimSilently(*unpacked);
    // The window gets the silent claim's context and plays it on closing, so the visuals come
    // after the claim itself.
    const auto window = New<ClaimWindowContext>(unpacked, claim.Context, metaData);
    if (!TryShowInOpenGemCoreWindow(*chest, window))
        context.AddContextPart(New<DelayedWindowClaimResultContextPart>(window));

    opened.push_back({chest, content});
    for (const EventChestClaimed& event : opened) AGame::GlobalEventAggregator().Trigger(event);
    return claim.Success;
}

bool ChestRewardClaimer::TryShowInOpenGemCoreWindow(const ChestDefinition& chest,
                                                    const Ref<ClaimWindowContext>& window) const {
    if (!dynamic_cast<const GemCoreChestDefinition*>(&chest) || !_GemCoreClaimWindowDefinition) return false;
    const auto windows = AGame::Service<WindowManager>();
    // No window manager, no open window or a controller of another class all end in false, and
    // Claim then queues a window instead.
    const WindowDetail* opened = windows ? windows->GetOpenedWindow(*_GemCoreClaimWindowDefinition) : nullptr;
    auto* controller = opened ? dynamic_cast<GemCoresClaimWindowController*>(opened->GetWindowController()) : nullptr;
    if (!controller) return false;
    controller->Reinitialize(window);
    return true;
}

void RewardsClaimingAnalyticsModule::OnChestClaimed(const EventChestClaimed& claimed) {
    AnalyticsEvent& event =
        LogEvent(EVENT_CHEST_CLAIMED).Param(PARAM_CHEST_ID, claimed.ChestDefinition->GetAnalyticsID().ToString());
    // This is the reward as generated, so a nested chest's content belongs to that chest's own
    // event and not to this one.
    RewardsAnalytics::ParamRewards(event, claimed.Reward);
    CurrencyRewardsAnalytics::ParamsCurrenciesGainedFromReward(event, claimed.Reward);
}

}  // namespace Entities
