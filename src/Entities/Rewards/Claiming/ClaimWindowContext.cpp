/*
 * Carries a claimed reward to its window and holds a queued window back until no other claim
 * window is open.
 */
#include "Entities/Rewards/Claiming/ClaimWindowContext.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(ClaimWindowDefinition, WindowDefinition) {}

REFLECT(ClaimWindowContext, Object) {
    FIELD(_Reward);
    FIELD(_MetaData);
}

namespace {

// Recognises claim windows by the class of their definition, so one opened with a plain
// WindowDefinition does not count. Without a window manager the answer is false.
bool IsAnyClaimWindowOpen() {
    const auto windows = AGame::Service<WindowManager>();
    return windows && std::ranges::any_of(windows->OpenedWindows(), [](const Ref<WindowDetail>& window) {
               return static_cast<bool>(Cast<ClaimWindowDefinition>(window->GetWindowDefinition()));
           });
}

}  // namespace

ClaimWindowContext::ClaimWindowContext(Ref<IRewardInstance> reward, Ref<ClaimResultContext> claimContext,
                                       Ref<OpenWindowClaimMetaData> metaData)
    : ClaimContext(std::move(claimContext)),
      _Reward(std::move(reward)),
      _MetaData(metaData ? metaData : New<OpenWindowClaimMetaData>()) {}

OpenWindowClaimMetaData& ClaimWindowContext::MetaData() const {
    // A context can be authored with no metadata, which leaves the field null whatever the
    // constructor put there.
    if (!_MetaData) _MetaData = New<OpenWindowClaimMetaData>();
    return *_MetaData;
}

Task<> DelayedWindowClaimResultContextPart::OpenClaimWindowWhenReady() {
    const auto claimer = Cast<GlobalRewardClaimer>(AGame::Service<IGlobalRewardClaimer>());
    if (!claimer) {
        Debug::LogError("GlobalRewardClaimer not found");
        co_return;
    }
    // Bound to the claimer's destroy token, as the claimer is used again after the wait.
    co_await While(IsAnyClaimWindowOpen, claimer->DestroyToken());
    const Ref<WindowDefinition> window = _context->MetaData().ClaimWindowOverride();
    claimer->OpenClaimWindow(_context, window ? window : claimer->DefaultClaimWindow());
}

}  // namespace Entities
