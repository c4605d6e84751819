/*
 * Declares the level-up window, the row for one rewarded level and the controller that fills a
 * list with such rows. A row only displays its data and reports clicks; the controller owns the
 * claiming and asks the profile for levels, rewards and states whenever a cell is needed.
 */
#pragma once

#include "Engine/UI/ListView.h"
#include "Entities/Prelude.h"
#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Korrin {
class AMultiStateBehaviour;
class ARewardInstanceDisplayController;
class RewardInstanceDisplayController;
}  // namespace Korrin

namespace Entities {

class RewardSummaryRevealController;

/// The level whose reward the window shows.
struct ProfileLevelUpWindowContext {
    int Level = 0;
};

/// Celebrates one level, and pays its reward.
class ProfileLevelUpWindow final : public WindowController<ProfileLevelUpWindowContext> {
    REFLECTED(ProfileLevelUpWindow);
    void OnWindowOpening() override;
    void OnWindowClosed(bool onPreload) override;
    void Claim();

    Weak<ARewardInstanceDisplayController> _RewardDisplayController;
    Weak<RewardSummaryRevealController> _RewardSummaryRevealController;
    Weak<Button> _ClaimButton;
    Weak<Text> _LevelText;
    std::string _SoundEffectToPlayOnOpen = "UI_LevelUp";
    // Set while the window opens and paid by Claim, so it must not be used before opening.
    Ref<IRewardInstance> _reward;
};

// Chosen per level by StateOf and handed to the row's state behaviour.
enum class ProfileLvlUpRewardState { Locked, AvailableToClaim, Claimed };

/// One level on the road of rewards.
class ProfileLvlUpRewardRowDisplay final : public ListCell {
    REFLECTED(ProfileLvlUpRewardRowDisplay);

public:
    int Level() const { return _level; }
    const Ref<IRewardInstance>& Reward() const { return _reward; }
    void SetData(int level, Ref<IRewardInstance> reward, ProfileLvlUpRewardState state);

    // Carries the row itself, from which the listener takes the level and the reward.
    Signal<ProfileLvlUpRewardRowDisplay&> OnClaimButtonClickedSignal;

private:
    void OnWake() override;

    Weak<RewardInstanceDisplayController> _RewardDisplay;
    Weak<Text> _LevelText;
    Weak<AMultiStateBehaviour> _StateBehaviour;
    Weak<Button> _ClaimButton;
    int _level = 0;
    Ref<IRewardInstance> _reward;
};

/// The road of rewards: every level from 2 to some way beyond the player's.
class ProfileLvlUpRewardScrollerController final : public AViewBehaviour, public IListDataSource {
    REFLECTED(ProfileLvlUpRewardScrollerController);

public:
    int GetNumberOfCells(ListView& list) override;
    // Each row is as high as the template, whatever its level, so the list can lay out rows that
    // it hasn't created.
    float GetCellViewSize(ListView&, int) override { return _RowTemplate->Size().y; }
    ListCell* GetCellView(ListView& list, int dataIndex) override;

private:
    void OnWake() override;
    void OnShow() override {
        AViewBehaviour::OnShow();
        // Levels may have been gained or claimed while the view was hidden, so each show refreshes
        // the rows.
        UpdateData(DestroyToken());
    }
    // Sets the data source and jumps to the first unclaimed level the first time; afterwards it
    // reloads in place.
    Task<> UpdateData(CancellationToken token);
    void JumpToFirstUnclaimed();
    void Claim(ProfileLvlUpRewardRowDisplay& row);

    Weak<ListView> _Scroller;
    // Added to the player's level to get the number of rows, so locked rewards ahead are visible
    // too.
    int _UnlockedLvlUpRewardsDisplayCount = 10;
    // Serves both as the prototype for the cells and as the measure of their height.
    Ref<ProfileLvlUpRewardRowDisplay> _RowTemplate;
};

}  // namespace Entities
