/*
 * Grants rewards and then shows the grant, in that order. The claims here funnel into
 * TryClaimSilently, which asks the combined claimer, announces the outcome and hands back a result
 * context. That context drives the presentation: a fly-in from a source position, or a window
 * queued on the global sequencer. A missing context means that the claim was refused, so nothing
 * is shown. Loading must finish before the first claim, since it builds the combined claimer.
 */
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"
#include "Entities/Rewards/Claiming/ClaimWindowContext.h"
#include "Entities/View/WindowSequenceAction.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/SequenceActions/Sequencer.h"

namespace Entities {

REFLECT(GlobalRewardClaimer, ALoadableServiceManager<>) {
    FIELD(_DefaultClaimWindow).Required();
    FIELD(_DefaultSimpleOverlayClaimWindow).Required();
    FIELD(_Claimers);
    FIELD(_ClaimSound);
}

// The claimers are initialized before they are combined. CanBeFullyClaimed and TryClaimSilently
// dereference the combined claimer without a check, so neither may run earlier.
Task<> GlobalRewardClaimer::LoadRoutine(ProgressCallback) {
    for (const Ref<IRewardClaimer>& claimer : _Claimers) claimer->Initialize();
    MultiRewardSilentClaimer = New<MultiRewardClaimer>(_Claimers);
    return {};
}

void GlobalRewardClaimer::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<ICurrencyManager>();
}

// Registers twice, through the base and under the concrete class, so UnregisterService has to undo
// both.
void GlobalRewardClaimer::RegisterService() {
    ALoadableServiceManager::RegisterService();
    RegisterService<GlobalRewardClaimer>();
}

void GlobalRewardClaimer::UnregisterService() {
    ALoadableServiceManager::UnregisterService();
    UnregisterService<GlobalRewardClaimer>();
}

bool GlobalRewardClaimer::CanBeFullyClaimed(IRewardInstance& reward) const {
    return MultiRewardSilentClaimer->IsFullyClaimable(reward);
}

// Three outcomes: a refusal logs, sends no signal and returns no context; a failed or a successful
// claim sends the signal and returns one. Without requireClaimAll the check is skipped.
SilentClaim GlobalRewardClaimer::TryClaimSilently(IRewardInstance& reward, bool requireClaimAll) {
    if (requireClaimAll && !CanBeFullyClaimed(reward)) {
        Debug::LogError("[GlobalClaimer] Unable to claim entire reward!");
        return {};
    }
    const auto context = New<ClaimResultContext>();
    const bool success = MultiRewardSilentClaimer->TryClaim(reward, *context);
    RewardClaimedSignal.Dispatch(&reward, success, context);
    return {success, context};
}

// Window metadata takes the window path. Otherwise the fly-in's position is used, or a default
// source when there is none.
bool GlobalRewardClaimer::TryClaim(IRewardInstance& reward, const Ref<IClaimMetaData>& claimMetaData,
                                   bool requireClaimAll) {
    if (const auto window = Cast<OpenWindowClaimMetaData>(claimMetaData))
        return TryClaimWithWindow(reward, window, requireClaimAll);
    const auto flyIn = Cast<FlyInClaimMetaData>(claimMetaData);
    return TryClaim(reward, flyIn ? flyIn->SourcePosition : VisualSourcePosition(), requireClaimAll);
}

bool GlobalRewardClaimer::TryClaim(IRewardInstance& reward, const VisualSourcePosition& source, bool requireClaimAll) {
    const SilentClaim claim = TryClaimSilently(reward, requireClaimAll);
    if (claim.Context) PerformVisualClaim(*claim.Context, source);
    return claim.Success;
}

bool GlobalRewardClaimer::TryClaimWithWindow(IRewardInstance& reward, Ref<OpenWindowClaimMetaData> metaData,
                                             bool requireClaimAll) {
    // Read before the claim, which may change it. A reward that was already claimed opens no
    // window, yet the result of the new attempt is still returned.
    const bool wasClaimed = reward.IsClaimed();
    const SilentClaim claim = TryClaimSilently(reward, requireClaimAll);
    if (!claim.Context || wasClaimed) return claim.Success;
    const auto context = New<ClaimWindowContext>(&reward, claim.Context, metaData);
    // Asks the context for the metadata, because the parameter is null by default.
    OpenClaimWindow(context, WindowFor(context->MetaData()));
    return claim.Success;
}

// An override wins over the behavior, which just chooses between the two defaults.
Ref<WindowDefinition> GlobalRewardClaimer::WindowFor(const OpenWindowClaimMetaData& metaData) const {
    if (metaData.ClaimWindowOverride()) return metaData.ClaimWindowOverride();
    const bool simple = metaData.ClaimWindowBehavior() == ClaimWindowBehavior::ShowSimpleClaimSummary;
    return simple ? _DefaultSimpleOverlayClaimWindow : _DefaultClaimWindow;
}

void GlobalRewardClaimer::PerformVisualClaim(ClaimResultContext& context, const VisualSourcePosition& source) {
    Sounds::Play(_ClaimSound);
    // A point on the screen wins over an object; with neither, the claim comes from the middle of the screen.
    if (source._SourceScreenPosition) return context.PerformVisualClaim(*source._SourceScreenPosition);
    if (source._SourceTransform) return context.PerformVisualClaim(*source._SourceTransform);
    // On a 1920 by 1080 screen this is (960, 540, 0).
    context.PerformVisualClaim(Vector3(Vector2(Screen::Size()) * 0.5f, 0));
}

void GlobalRewardClaimer::OpenClaimWindow(Ref<IClaimWindowContext> context) {
    OpenClaimWindow(std::move(context), _DefaultClaimWindow);
}

void GlobalRewardClaimer::OpenClaimWindow(Ref<IClaimWindowContext> context, Ref<WindowDefinition> window) {
    // The window is queued, not opened here; the reward has been granted by then.
    AGame::Service<IGlobalSequencer>()->Append(New<WindowSequenceAction>(std::move(window), std::move(context)));
}

void GlobalRewardClaimer::DebugClaim(ARewardGenerator& generator, const Ref<IClaimMetaData>& metaData) {
    DebugClaim(*generator.GenerateReward(), metaData);
}

// Claiming the copy leaves the caller's reward unclaimed.
void GlobalRewardClaimer::DebugClaim(const IRewardInstance& reward, const Ref<IClaimMetaData>& metaData) {
    TryClaim(*reward.GetCopy(), metaData);
}

}  // namespace Entities
