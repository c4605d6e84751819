/*
 * Gives the game's quests their shared behaviour: rewards are generated from a definition,
 * navigation walks its destinations, and a claim pays a reward once. ABaseQuestInstance generates
 * its reward through the definition when it is constructed, and ClaimSingleReward later pays that
 * stored reward and marks the quest claimed. Services are looked up through AGame on each call and
 * tested, so a missing window manager or claimer turns the call into a no-op. The window listener
 * added by SetNotificationPending is removed by a successful claim or by an event from an allowed
 * window.
 */
#include "Entities/Quests/GameQuests.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Entities/Quests/QuestManager.h"
#include "Entities/View/Navigation/NavigationDestinations.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/View/Components/ViewIdentifier.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(ABaseQuestDefinition, AQuestDefinition) {
    FIELD(_TitleLocalized);
    FIELD(_QuestGraphic);
    // Zero is a valid value: QuestPointProgressiveQuestInstance::OnQuestClaimed passes over a
    // quest that is worth no points.
    FIELD(_QuestPointsForCompletion).Min(0);
    FIELD(_QuestNotificationIcon);
    FIELD(_QuestNotificationTitleColor);
    FIELD(_ShowPartialProgressNotifications);
    FIELD(_ShowNotification);
    FIELD(_ClaimViewIdentifier);
    FIELD(_RequireWindowsClosed);
}

REFLECT(ANavigatableQuestDefinition, ABaseQuestDefinition) {
    FIELD(_navigationDestinations).Alias("_NavigationDestinations");
}
REFLECT(ASingleRewardQuestDefinition, ANavigatableQuestDefinition) {
    FIELD(_RewardGenerator);
}
REFLECT(PermanentQuestCategoryDefinition, AQuestCategoryDefinition) {}

Ref<IRewardInstance> ABaseQuestDefinition::GenerateReward() {
    const Ref<ARewardGenerator> generator = RewardGenerator();
    return OrEmpty(generator ? generator->GenerateReward(true) : nullptr);
}

bool ANavigatableQuestDefinition::HasValidNavigation() const {
    return std::ranges::any_of(_navigationDestinations, [](const auto& d) { return d && d->IsValid(); });
}

Task<> ANavigatableQuestDefinition::Navigate() {
    // The coroutine walks its own copy, which keeps the destinations referenced while it is
    // suspended in co_await, so a change to the field meanwhile cannot invalidate the loop.
    const std::vector<Ref<ANavigationDestination>> destinations = _navigationDestinations;
    for (const Ref<ANavigationDestination>& destination : destinations)
        if (destination && destination->IsValid()) co_await destination->Navigate();
}

void ABaseQuestInstanceCommon::SetNotificationPending() {
    // The listener is identified by this object and OnWindowEvent, and ClearNotificationListeners
    // must name the same pair to remove it.
    if (const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>())
        windows->WindowEventSignal().AddListener(this, &ABaseQuestInstanceCommon::OnWindowEvent);
}

void ABaseQuestInstanceCommon::ClearNotificationListeners() {
    if (const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>())
        windows->WindowEventSignal().RemoveListener(this, &ABaseQuestInstanceCommon::OnWindowEvent);
}

void ABaseQuestInstanceCommon::OnWindowEvent(WindowEventType type, WindowDetail* window) {
    if (type == WindowEventType::AllClosed || !window) return;
    const auto quests = AGame::TryGetService<QuestManager>();
    const auto* game = dynamic_cast<const GameQuestManager*>(quests.Get());
    if (!game) return;
    const auto& allowed = game->NotificationsAllowedWindows();
    // An allowed window ends the wait, whichever event it raised; events of other windows leave
    // the listener in place.
    if (std::ranges::find(allowed, window->GetWindowDefinition()) != allowed.end()) ClearNotificationListeners();
}

// A refused claim leaves the quest claimable: the player may try again once there is room for the reward.
void ABaseQuestInstanceCommon::ClaimSingleReward(SceneObject* source) {
    AQuestInstance<>& quest = Quest();
    if (quest.IsClaimed() || !quest.IsClaimable() || !quest.Reward()) return;
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!claimer) return;
    // Payment comes before any change to the quest, so the early return on refusal has nothing to
    // undo.
    const SilentClaim claim = claimer->TryClaimSilently(*quest.Reward(), true);
    if (!claim) return;
    // Paid once on all installs: the same quest of the same round of its category is the same claim. Its entry sets
    // the claim too, so that where the other device's copy is kept the quest is not claimed and paid again.
    if (const Weak<AQuestCategoryDefinition> category = quest.Category(); category && quest.Definition()) {
        // For example, category "daily" with a resets count of 3 and quest "q7" gives
        // "quest:daily/3/q7". With a count of 4 the key differs, so the same quest can be paid
        // again in that round.
        const std::string key = fmt::format("quest:{}/{}/{}", category->UniqueID(), category->ResetsCount(),
                                            quest.Definition()->UniqueID());
        CurrencyRewardsExtensionMethods::FileInLedger(key, quest.Reward());
        const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
        const Weak<QuestManager> quests = AGame::TryGetService<QuestManager>();
        // An empty path, also used when there is no QuestManager, skips the ledger entry of the
        // claim; the reward has been filed under the key by then.
        if (const std::string path = quests ? quests->ClaimLedgerPath(quest) : ""; currencies && !path.empty()) {
            const LedgerKey claim(currencies, key);
            currencies->RecordLedgerOnce(path, {});
        }
    }
    quest.SetClaimed();
    ClearNotificationListeners();
    // The visuals run last, when the quest already counts as claimed. A claim without a context is
    // paid all the same and shows nothing.
    if (claim.Context) {
        if (source) {
            claimer->PerformVisualClaim(*claim.Context, VisualSourcePosition(*source));
        } else {
            claimer->PerformVisualClaim(*claim.Context);
        }
    }
}

void PermanentQuestCategoryDefinition::InitializeInternal() {
    AQuestCategoryDefinition::InitializeInternal();
    // Archived quests count as well: a category whose quests have all moved to the archive is not
    // given a new set.
    if (GetCurrentQuests().empty() && GetArchivedQuests().empty()) ResetQuests();
}

}  // namespace Entities
