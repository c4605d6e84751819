#pragma once

#include <string>
#include <vector>

#include "Entities/Base/Bestiary/BestiaryManager.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Korrin/CustomUI/AtomicDisplay.h"
#include "Korrin/CustomUI/DynamicButtonList.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/CustomUI/IClickableComponent.h"
#include "Korrin/InfoBubbles/InfoBubbleButtons.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AProgressBarController;
class AToggleableBehaviour;
class RewardInstanceDisplayController;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class EnemyClassDefinition;

/// What a bestiary entry shows of one enemy and how far its next tier is.
class BestiaryEntryView final : public Component {
    REFLECTED(BestiaryEntryView);

public:
    void SetVisible(bool visible);
    /// Off for an enemy whose class has no group: only its kills show.
    void SetHasGroup(bool hasGroup);
    void SetMaxTier(bool maxTier);
    void SetClaimable(bool claimable);
    void SetTotalKills(int kills);
    void SetTierNumber(int tier);
    /// A full bar when nothing is required.
    void SetProgress(int current, int required);
    /// None: an empty reward display.
    void SetReward(const Ref<IRewardInstance>& reward);
    /// The reward display, where a claimed reward flies from; null without one.
    SceneObject* RewardSource() const;

    Signal<> OpenWindowClickedSignal;
    Signal<> ClaimRewardClickedSignal;

private:
    void OnWake() override;
    void OnOpenWindow() { OpenWindowClickedSignal.Dispatch(); }
    void OnClaim() { ClaimRewardClickedSignal.Dispatch(); }

    Weak<RewardInstanceDisplayController> _RewardInstanceDisplayController;
    Weak<AProgressBarController> _ProgressBarController;
    Weak<Text> _TotalKillsText;
    Weak<Text> _CurrentTierKillsText;
    Weak<Text> _RequiredKillsText;
    Weak<Text> _TierNumberText;
    Weak<AToggleableBehaviour> _IsMaxTierToggle;
    Weak<AToggleableBehaviour> _IsClaimableToggle;
    Weak<AToggleableBehaviour> _IsVisibleToggle;
    Weak<AToggleableBehaviour> _HasGroupToggle;
    Weak<Button> _OpenWindowButton;
    Weak<Button> _ClaimRewardButton;
};

/// One enemy of the bestiary: its kills, its next tier and the claim of it. A tap raises the list's click.
class BestiaryEntryController final : public Component, public IClickableComponent {
    REFLECTED(BestiaryEntryController);

public:
    /// What an entry's click tells its overview.
    struct EnemyDefinitionEventArgs {
        Ref<EnemyDefinition> EnemyDefinition;
    };

    /// Null: an empty place in the grid.
    void SetEnemy(const Ref<EnemyDefinition>& enemy);
    const Ref<EnemyDefinition>& Enemy() const { return _enemy; }
    EnemyDefinitionEventArgs ClickedArgs() const { return {_enemy}; }
    void Refresh();

private:
    void OnWake() override;
    void OnOpenWindow();
    void OnClaim();

    Weak<BestiaryEntryView> _View;
    Weak<ParentAtomicDisplay> _EnemyAtomicDisplay;
    Ref<EnemyDefinition> _enemy;
};

/// Hands the enemy that a parent display shows to a bestiary entry.
class EnemyBestiaryAtomicDisplay final : public AChildAtomicDisplay<EnemyDefinition> {
    REFLECTED(EnemyBestiaryAtomicDisplay);

public:
    void DisplayTargetType(EnemyDefinition& enemy) override;

private:
    Weak<BestiaryEntryController> _BestiaryEntryController;
};

/// One tab of the bestiary: an enemy class.
class BestiarySelectionButton final : public Component {
    REFLECTED(BestiarySelectionButton);

public:
    void SetIsSelected(bool selected);
    void SetHasUnclaimedReward(bool unclaimed);
    void SetVisuals(const VisualPresetBundle& visuals);

    Signal<> OnButtonClickedSignal;

private:
    void OnWake() override;
    void OnClicked() { OnButtonClickedSignal.Dispatch(); }

    Weak<Button> _Button;
    Weak<AToggleableBehaviour> _IsSelectedToggle;
    Weak<AToggleableBehaviour> _HasUnclaimedReward;
    VisualSwitcherBundle _Visuals;
};

/// The bestiary: a tab per enemy class, and a grid of the selected class's enemies.
class BestiaryOverviewController final : public AViewBehaviour {
    REFLECTED(BestiaryOverviewController);

public:
    class BestiarySelection {
    public:
        REFLECTED_STRUCT(BestiarySelection);

        bool operator==(const BestiarySelection& other) const { return _ButtonView == other._ButtonView; }

        const Weak<BestiarySelectionButton>& ButtonView() const { return _ButtonView; }
        const Ref<EnemyClassDefinition>& Class() const { return _Class; }
        int MinimumEnemiesToShow() const { return _MinimumEnemiesToShow; }

    private:
        Weak<BestiarySelectionButton> _ButtonView;
        Ref<EnemyClassDefinition> _Class;
        int _MinimumEnemiesToShow = 12;  ///< Empty entries fill the grid up to this count.
    };

    void SetCurrentClass(const Ref<EnemyClassDefinition>& enemyClass);

private:
    void OnWake() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override { _entries.Dispose(); }
    void Refresh();
    void SetEntries(const std::vector<Ref<EnemyDefinition>>& enemies, int minimum);
    void OnEntryClicked(BestiaryEntryController& entry);

    Ref<SceneObject> _EntryTemplate;
    Weak<SceneObject> _EntriesContainer;
    std::vector<BestiarySelection> _SelectionButtons;
    Ref<WindowDefinition> _UnitDetailWindow;

    DynamicButtonList<BestiaryEntryController> _entries;
    Weak<BestiaryManager> _bestiaryManager;
    Ref<EnemyClassDefinition> _currentClass;
};

/// An affinity's value as the bestiary writes it: "+25%", "-2x"; zero is "+0".
std::string FormatAffinityValue(ValueScalingType type, float value);

using AffinityInfoBubbleDefinition = RuntimeInfoBubbleDefinition<Ref<DamageTypeDefinition>>;

/// Explains the damage type of an affinity.
class ElementAffinityInfoBubbleButton final : public BaseInfoBubbleButton<Ref<DamageTypeDefinition>> {
    REFLECTED(ElementAffinityInfoBubbleButton);

public:
    void SetData(Ref<DamageTypeDefinition> damageType) { _damageTypeDefinition = std::move(damageType); }
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    Ref<DamageTypeDefinition> _damageTypeDefinition;
};

/// The bubble that it opens: the damage type's name, colour and what it is good against.
class AffinityInfoBubbleController final : public AInfoBubbleController<AffinityInfoBubbleDefinition> {
    REFLECTED(AffinityInfoBubbleController);

    void SetDefinition(AffinityInfoBubbleDefinition& definition) override;

    VisualSwitcherBundle _VisualPresetDisplay;
};

/// One damage type that hurts an enemy more or less.
class EnemyAffinityView final : public Component {
    REFLECTED(EnemyAffinityView);

public:
    void SetAffinity(const UnitAffinityRecord& affinity);

private:
    Weak<Text> _Value;
    VisualSwitcherBundle _DamageTypeVisual;
    Weak<AToggleableBehaviour> _IsPositiveToggle;
    Weak<ElementAffinityInfoBubbleButton> _ElementAffinityInfoBubbleButton;
};

/// An enemy's affinities.
class EnemyAffinitiesDisplay final : public AChildAtomicDisplay<EnemyDefinition> {
    REFLECTED(EnemyAffinitiesDisplay);

public:
    void DisplayTargetType(EnemyDefinition& enemy) override;

private:
    void OnDestroy() override { _affinities.Dispose(); }

    Ref<SceneObject> _AffinityViewTemplate;
    Weak<SceneObject> _AffinitiesContainer;
    Weak<AToggleableBehaviour> _HasAffinitiesToggle;

    DynamicObjectList<EnemyAffinityView> _affinities;
    bool _made = false;
};

}  // namespace Entities
