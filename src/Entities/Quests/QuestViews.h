#pragma once

#include "Engine/Tweens/Ease.h"
#include "Entities/Prelude.h"
#include "Entities/Quests/ProgressiveQuests.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Animator;
class Button;
class Tween;
class RectTransform;
class Image;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class AProgressBarController;
class AToggleableBehaviour;
class RewardGeneratorDisplayController;
class RewardInstanceDisplayController;
class SimpleTimerView;
class VideoButton;
class VideoButtonWithSkip;
}  // namespace Korrin

namespace Entities::inline Quests::inline Scripts {
class GameQuestManager;
}  // namespace Entities::inline Quests::inline Scripts

namespace Entities {

class MultiTrackQuestGenerateStrategy;
class RewardsInfoBubbleButton;

/// The view of one quest: its title, reward, progress and state. Each part is optional.
class AQuestDisplayController : public Component {
    REFLECTED(AQuestDisplayController);

public:
    enum class QuestDisplayState { InProgress, Claimable, Claimed };

    /// Only the game's cards are made; this is their common part.
    ~AQuestDisplayController() override = 0;

    /// Shows the quest, and clears its new flag: the player has seen it.
    virtual void Initialize(const Ref<AQuestInstance<>>& quest);
    virtual void UpdateDisplay();
    void ClearNewFlag();
    const Ref<AQuestInstance<>>& QuestInstance() const { return _questInstance; }

protected:
    void OnDestroy() override;

private:
    void Listen(bool listen);
    /// Glides the bar to the progress over the tween's duration, or sets it at once when that is 0.
    void ShowProgress(float progress);
    void JumpToProgress(float progress);

    Weak<Text> _TitleText;
    Weak<Text> _ProgressPercentageText;
    Weak<AProgressBarController> _ProgressBar;
    float _SliderTweenDuration = 0.5f;  ///< Seconds.
    Ease _SliderEase = Ease::Unset;
    Weak<Text> _ProgressText;
    Weak<RewardInstanceDisplayController> _RewardDisplay;
    Weak<AMultiStateBehaviour> _StateBehaviour;
    Weak<AToggleableBehaviour> _CanProgressToggle;
    Ref<AQuestInstance<>> _questInstance;
    Weak<Tween> _sliderValueTween;
    bool _isInitialized = false;
};

/// The game's quest card: its picture and quest points, the claim and swap buttons and their animations.
class ABaseQuestDisplayController : public AQuestDisplayController {
    REFLECTED(ABaseQuestDisplayController);

public:
    enum class QuestDisplayState { Disabled, Normal, Expired, Claimable, Completed };
    /// The states of the card's animator: the claim plays before the reward goes, the swap's out before the quest
    /// changes and its in after.
    static constexpr std::string_view CLAIM_ANIMATION = "QuestClaimAnimation";
    static constexpr std::string_view SWITCH_OUT_ANIMATION = "QuestSwitchOutAnimation";
    static constexpr std::string_view SWITCH_IN_ANIMATION = "QuestSwitchInAnimation";

    /// The binding of a category's view: a card without a quest shows a placeholder numbered by `displayOffset`.
    virtual void Initialize(const Ref<AQuestCategoryDefinition>& category, const Ref<AQuestInstance<>>& quest,
                            int displayOffset, bool enableSwapButton);
    void Initialize(const Ref<AQuestInstance<>>& quest) override;
    void UpdateDisplay() override;
    void OnClaimClicked();
    void OnClaimAnimationFinished();
    void OnSwapQuestButtonClicked();
    void OnSwitchOutAnimationFinished();
    void OnQuestSwapTimerUpdated(bool canSwap);

protected:
    void OnDestroy() override;
    IBaseQuestInstance* GameQuest() const { return _gameQuest; }
    const Ref<AQuestCategoryDefinition>& Category() const { return _category; }

private:
    Task<> ClaimAfterAnimation();
    Task<> SwapAfterAnimation();
    void ApplyState(QuestDisplayState state);

    Weak<AMultiStateBehaviour> _MultiStatePreset;
    Weak<Image> _QuestGraphic;
    Weak<Button> _ClaimCompletedQuestButton;
    Weak<Animator> _Animator;  ///< None: claims and swaps are at once.
    Weak<Text> _QuestPointsText;
    Weak<Button> _SwapQuestButton;
    Weak<AToggleableBehaviour> _CanSwapState;
    Ref<AQuestCategoryDefinition> _category;
    IBaseQuestInstance* _gameQuest = nullptr;
    bool _swapPending = false;
    bool _swapEnabled = false;
    bool _claimPending = false;
};

/// A card whose text counts the category's quests.
class SimpleQuestDisplayController final : public ABaseQuestDisplayController {
    REFLECTED(SimpleQuestDisplayController);

public:
    void Initialize(const Ref<AQuestCategoryDefinition>& category, const Ref<AQuestInstance<>>& quest,
                    int displayOffset, bool enableSwapButton) override;
    using ABaseQuestDisplayController::Initialize;

private:
    Weak<Text> _ParamsManager;
};

enum class ProgressDotState { Locked, InProgress, Claimable, Completed };

/// One step of a track.
class MultiTrackQuestProgressDot final : public Component {
    REFLECTED(MultiTrackQuestProgressDot);

public:
    void SetState(ProgressDotState state);

private:
    Weak<AMultiStateBehaviour> _StateBehaviour;
};

/// The steps of the quest's track: done, this one, and those to come.
class MultiTrackQuestProgressDisplayController final : public AViewBehaviour {
    REFLECTED(MultiTrackQuestProgressDisplayController);

public:
    void SetQuestInstance(const Ref<AQuestInstance<>>& quest);
    void UpdateDisplay();
    void SetPipsCount(int count);

private:
    void OnShow() override {
        AViewBehaviour::OnShow();
        UpdateDisplay();
    }

    std::vector<Weak<MultiTrackQuestProgressDot>> _ProgressDots;
    Ref<AQuestInstance<>> _questInstance;
};

class MultiTrackQuestDisplayController final : public ABaseQuestDisplayController {
    REFLECTED(MultiTrackQuestDisplayController);

public:
    using ABaseQuestDisplayController::Initialize;
    void UpdateDisplay() override;

private:
    Weak<MultiTrackQuestProgressDisplayController> _ProgressDisplayController;
};

/// A card that can take the player where the quest is done, and offer a video for a video quest.
class NavigatableQuestDisplayController final : public ABaseQuestDisplayController {
    REFLECTED(NavigatableQuestDisplayController);

public:
    using ABaseQuestDisplayController::Initialize;
    void Initialize(const Ref<AQuestInstance<>>& quest) override;
    /// Goes where the quest is done, as a routine of the view extensions, so that a card closed on the way does not
    /// stop it. Nothing without a definition that can, or without that service.
    void TryStartNavigation();

protected:
    void OnDestroy() override;

private:
    Weak<Button> _NavigateButton;
    Weak<VideoButton> _VoluntaryVideoButton;  ///< Shown only for a quest that asks for a video.
};

/// One threshold of a quest-point achievement: its points, its reward and its claim.
class QuestPointProgressiveRewardDisplay final : public Component {
    REFLECTED(QuestPointProgressiveRewardDisplay);

public:
    void UpdateSetup(QuestPointProgressiveQuestInstance& quest, int index);
    QuestPointProgressiveQuestInstance* Quest() const { return _quest.Get(); }
    /// Asks for this step's claim, as a tap on its button does.
    void OnClick();

    Signal<SceneObject*, int> OnClickSignal;

private:
    void OnWake() override;
    void OnDestroy() override;

    Weak<Text> _ProgressionNumber;
    Weak<RewardGeneratorDisplayController> _RewardDisplay;
    Weak<AToggleableBehaviour> _IsAvailable;
    Weak<AToggleableBehaviour> _IsClaimed;
    Weak<Button> _Button;
    Weak<AMultiStateBehaviour> _State;
    Weak<RewardsInfoBubbleButton> _InfoBubbleButton;  ///< Tells what the step's reward is.
    int _index = 0;
    Weak<QuestPointProgressiveQuestInstance> _quest;
};

/// The card of a quest-point achievement, with a row of its thresholds.
class QuestPointProgressiveQuestDisplayController final : public ABaseQuestDisplayController {
    REFLECTED(QuestPointProgressiveQuestDisplayController);

public:
    using ABaseQuestDisplayController::Initialize;
    void Initialize(const Ref<AQuestInstance<>>& quest) override;
    void UpdateDisplay() override;

protected:
    void OnDestroy() override;

private:
    void Unbind();
    void OnRewardClicked(SceneObject* source, int index);

    std::vector<Weak<QuestPointProgressiveRewardDisplay>> _RewardDisplays;
    Weak<QuestPointProgressiveQuestInstance> _quest;
};

/// A category's quests on the quest screen: ABaseQuestCategoryDisplay<TDisplay> shows them in cards of TDisplay, and
/// ABaseQuestCategoryDisplay<> is any category's view.
template <class TDisplay = void>
class ABaseQuestCategoryDisplay;

template <>
class ABaseQuestCategoryDisplay<void> : public Component {
    REFLECTED(ABaseQuestCategoryDisplay);

public:
    virtual void Initialize() {}
    virtual void Terminate() {}

protected:
    Ref<AQuestCategoryDefinition> _CategoryDefinition;
    Weak<SimpleTimerView> _SwapCooldownTimer;
    Weak<AToggleableBehaviour> _SwapCooldownToggle;
    Weak<AToggleableBehaviour> _HasActiveQuestsToggle;
    Weak<AToggleableBehaviour> _IsCompletedAndClaimedToggle;
};

/// One card per chosen quest, authored or spawned from a template.
template <class TDisplay>
class ABaseQuestCategoryDisplay : public ABaseQuestCategoryDisplay<> {
    REFLECTED_TEMPLATE(ABaseQuestCategoryDisplay, ABaseQuestCategoryDisplay<>) {
        FIELD(_QuestDisplays);
        FIELD(_ShouldDynamicallySpawn);
        FIELD(_QuestDisplayTemplate);
        FIELD(_QuestDisplayParent);
    }

    void Initialize() override;
    void Terminate() override;
    /// Valid, visible, unclaimed first, completed first among those.
    virtual QuestList GetCurrentQuests() const;
    virtual void SpawnDisplays();
    virtual void UpdateDisplay();
    virtual void UpdateSubDisplays(const QuestList& quests);

protected:
    void OnDestroy() override {
        Terminate();
        ABaseQuestCategoryDisplay<>::OnDestroy();
    }
    /// The quests in the order of the cards as they stand, a quest that has come in the place of one that has gone.
    QuestList KeepShownOrder(const QuestList& quests) const;

    std::vector<Weak<TDisplay>> _QuestDisplays;
    bool _ShouldDynamicallySpawn = false;
    Ref<TDisplay> _QuestDisplayTemplate;
    Weak<SceneObject> _QuestDisplayParent;

    /// The cards keep their places while the list is open, so that a claimed card does not move under the finger; it
    /// goes to the end when the list is next opened.
    std::vector<Weak<AQuestInstance<>>> _shownOrder;
};

/// The category's quests in the game's cards.
class SimpleQuestCategoryDisplay : public ABaseQuestCategoryDisplay<ABaseQuestDisplayController> {
    REFLECTED(SimpleQuestCategoryDisplay);
};

/// Also shows how long the category's period has left.
class TimedQuestCategoryDisplay final : public SimpleQuestCategoryDisplay {
    REFLECTED(TimedQuestCategoryDisplay);

public:
    void Initialize() override;

private:
    Weak<SimpleTimerView> _TimerView;
};

/// One quest per track: the open step, or the last one once the track is done.
class MultiTrackQuestCategoryDisplay final : public SimpleQuestCategoryDisplay {
    REFLECTED(MultiTrackQuestCategoryDisplay);

public:
    void Initialize() override;
    void Terminate() override;
    QuestList GetCurrentQuests() const override;

private:
    void OnQuestClaimed(Ref<AQuestInstance<>>, Ref<AQuestCategoryDefinition>) { UpdateDisplay(); }
};

/// Sizes a parent to whichever of two children is not shrinking, as one card scales out and the next scales in.
class TwoChildrenSizeChanger final : public Component {
    REFLECTED(TwoChildrenSizeChanger);

private:
    void OnWake() override;
    /// Scales change without a signal: they are compared once a frame.
    void OnLateUpdate() override;

    Weak<RectTransform> _Parent;
    Weak<RectTransform> _Child1;
    Weak<RectTransform> _Child2;
    Vector2 _Padding{0, 0};
    Vector3 _child1Scale{1};
    Vector3 _child2Scale{1};
    float _parentHeight = 0;
};

/// Starts the category views when the quest screen is shown.
class QuestsViewController final : public AViewBehaviour {
    REFLECTED(QuestsViewController);

private:
    void OnShow() override;
    void OnHide() override;
    Task<> InitializeDisplays(int showing);

    std::vector<Weak<ABaseQuestCategoryDisplay<>>> _CategoryDisplays;
    Weak<GameQuestManager> _questManager;  ///< Found when shown; null when the quest service is another.
    int _showings = 0;
};

}  // namespace Entities
