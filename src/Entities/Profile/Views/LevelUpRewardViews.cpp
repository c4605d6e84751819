/*
 * Shows and pays the rewards for profile levels, in a window for one level and in a scrolling list
 * of many. Both pay through TryClaimLevel, which asks the profile whether the level is claimable,
 * hands the reward to the global claimer and then marks the level as claimed. The list is its
 * scroller's data source: it binds reused rows to levels, listens to their claim buttons, and
 * reloads after a successful claim.
 */
#include "Entities/Profile/Views/LevelUpRewardViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Profile/ILevelableProfileManager.h"
#include "Entities/Rewards/Claiming/RewardSummaryRevealController.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Entities {

REFLECT(ProfileLevelUpWindow, AWindowController) {
    FIELD(_RewardDisplayController).Required();
    FIELD(_RewardSummaryRevealController).Required();
    FIELD(_ClaimButton).Required();
    FIELD(_LevelText).Required();
    FIELD(_SoundEffectToPlayOnOpen);
}

REFLECT(ProfileLvlUpRewardRowDisplay, ListCell) {
    FIELD(_RewardDisplay);
    FIELD(_LevelText);
    FIELD(_StateBehaviour);
    FIELD(_ClaimButton).Required();
}

REFLECT(ProfileLvlUpRewardScrollerController, AViewBehaviour) {
    FIELD(_Scroller).Required();
    FIELD(_UnlockedLvlUpRewardsDisplayCount);
    FIELD(_RowTemplate).Required().Alias("_RewardsConfig");
}

namespace {

// Data index 0 stands for this level, so an index is turned into a level by adding 2 and back by
// subtracting 2.
constexpr int FIRST_REWARDED_LEVEL = 2;

// Looked up at each call and dereferenced at once, so the service must be registered before any of
// these views is used.
ILevelableProfileManager& Profile() {
    return *AGame::Service<ILevelableProfileManager>();
}

// Claimed is tested first, so a paid level shows as claimed whatever the claimable test would say.
ProfileLvlUpRewardState StateOf(int level) {
    if (Profile().IsLvlUpRewardClaimed(level)) return ProfileLvlUpRewardState::Claimed;
    return Profile().IsLvlUpRewardClaimable(level) ? ProfileLvlUpRewardState::AvailableToClaim
                                                   : ProfileLvlUpRewardState::Locked;
}

/// A level whose reward is refused stays claimable.
bool TryClaimLevel(int level, IRewardInstance& reward, const SceneObject& source) {
    // Keeps a second click from paying the same level twice.
    if (!Profile().IsLvlUpRewardClaimable(level)) return false;
    // The reward's flight starts at the screen position of the view that was clicked.
    const auto flyIn = New<FlyInClaimMetaData>(VisualSourcePosition::FromTransformScreenPosition(source));
    if (!AGame::Service<IGlobalRewardClaimer>()->TryClaim(reward, flyIn)) return false;
    Profile().SetLvlUpClaimed(level);
    return true;
}

}  // namespace

void ProfileLevelUpWindow::OnWindowOpening() {
    WindowController::OnWindowOpening();
    _ClaimButton->ClickedSignal.AddListener(this, &ProfileLevelUpWindow::Claim);
    // Kept in the field so that Claim pays the very instance that is on display.
    _reward = Profile().GetRewardForLevelUp(CurrentContext().Level);
    // Cleared first, so nothing from an earlier opening stays beside the new reward.
    _RewardDisplayController->CleanDisplay();
    _RewardDisplayController->SetRewardInstance(_reward);
    // All at once and from the first frame: one by one they would only start once the window stands, and until then
    // the tray would be empty.
    _RewardSummaryRevealController->PlayRevealEffect(true);
    _LevelText->SetText(std::to_string(CurrentContext().Level));
    Sounds::Play(_SoundEffectToPlayOnOpen);
}

void ProfileLevelUpWindow::OnWindowClosed(bool onPreload) {
    _ClaimButton->ClickedSignal.RemoveListener(this, &ProfileLevelUpWindow::Claim);
    WindowController::OnWindowClosed(onPreload);
}

// It closes whatever comes of the claim, since it has no other way out.
void ProfileLevelUpWindow::Claim() {
    TryClaimLevel(CurrentContext().Level, *_reward, _RewardDisplayController->Owner());
    CloseWindow();
}

void ProfileLvlUpRewardRowDisplay::OnWake() {
    // Connected once per row object, not per level. The row passes itself along, so the listener
    // reads whichever level it is bound to at the click.
    _ClaimButton->ClickedSignal.AddListener(this, [this] { OnClaimButtonClickedSignal.Dispatch(*this); });
}

// Rebinds the row completely, since the list reuses it for other levels as it scrolls.
void ProfileLvlUpRewardRowDisplay::SetData(int level, Ref<IRewardInstance> reward, ProfileLvlUpRewardState state) {
    _level = level;
    _reward = std::move(reward);
    if (_LevelText) _LevelText->SetText(std::to_string(level));
    if (_RewardDisplay) _RewardDisplay->ReplaceRewardInstance(_reward);
    if (_StateBehaviour) _StateBehaviour->ApplyState(state);
}

void ProfileLvlUpRewardScrollerController::OnWake() {
    AViewBehaviour::OnWake();
    // The counterpart of AddListener in GetCellView: a row gives up its claim listener before
    // reuse, or one click could reach Claim several times.
    _Scroller->CellWillRecycleSignal.AddListener(this, [this](ListCell& cell) {
        if (auto* row = dynamic_cast<ProfileLvlUpRewardRowDisplay*>(&cell)) {
            row->OnClaimButtonClickedSignal.RemoveListener(this, &ProfileLvlUpRewardScrollerController::Claim);
        }
    });
    UpdateData(DestroyToken());
}

Task<> ProfileLvlUpRewardScrollerController::UpdateData(CancellationToken token) {
    co_await AfterUpdate(token);  // The rows hold views, which cannot join a window that is still being shown.
    // Once this is the data source, later calls only refresh the rows and leave the player's place
    // in the list alone.
    if (_Scroller->DataSource() == this) co_return _Scroller->ReloadKeepingPosition();
    _Scroller->SetDataSource(this);
    // The list gets a frame to take in its new data source before it is asked to jump.
    co_await NextFrame(token);
    JumpToFirstUnclaimed();
}

void ProfileLvlUpRewardScrollerController::JumpToFirstUnclaimed() {
    // With level 4 as the highest claimed, 4 + 1 - 2 gives index 3, which is level 5. With 0
    // claimed the result is -1, raised to 0, the row of level 2.
    _Scroller->JumpToDataIndex(std::max(Profile().MaxLvlUpClaimedLevel() + 1 - FIRST_REWARDED_LEVEL, 0),
                               {.UseSpacing = true});
}

int ProfileLvlUpRewardScrollerController::GetNumberOfCells(ListView&) {
    // At level 5 with a count of 10 there are 15 rows, for levels 2 to 16.
    return Profile().Level() + _UnlockedLvlUpRewardsDisplayCount;
}

ListCell* ProfileLvlUpRewardScrollerController::GetCellView(ListView& list, int dataIndex) {
    const int level = dataIndex + FIRST_REWARDED_LEVEL;
    ProfileLvlUpRewardRowDisplay& row = list.GetCellView(*_RowTemplate);
    row.SetData(level, Profile().GetRewardForLevelUp(level), StateOf(level));
    row.OnClaimButtonClickedSignal.AddListener(this, &ProfileLvlUpRewardScrollerController::Claim);
    return &row;
}

void ProfileLvlUpRewardScrollerController::Claim(ProfileLvlUpRewardRowDisplay& row) {
    // After a refused claim the list stays as it is, and the row can be clicked again.
    if (!TryClaimLevel(row.Level(), *row.Reward(), row.Owner())) return;
    // The reload reads every visible state anew and may rebind the rows, so the row passed in is
    // not used after this point.
    _Scroller->ReloadKeepingPosition();
    JumpToFirstUnclaimed();
}

}  // namespace Entities
