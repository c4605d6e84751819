/*
 * Fills the bestiary's widgets from the bestiary service and turns taps into claims, class changes
 * and detail windows. The overview chooses a class, asks the manager for its group and enemies,
 * and hands each enemy to an entry, which works out its own tier state and pushes it into its
 * view. Clicks travel the other way, from button to view signal to controller. Nothing here stores
 * kills or tiers: a claim goes to the manager, whose signal makes a shown overview redraw itself.
 * An enemy's affinities are drawn separately, straight from its definition.
 */
#include "Entities/Base/Bestiary/Views/BestiaryViews.h"

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(BestiaryEntryView, Component) {
    FIELD(_RewardInstanceDisplayController);
    FIELD(_ProgressBarController);
    FIELD(_TotalKillsText);
    FIELD(_CurrentTierKillsText);
    FIELD(_RequiredKillsText);
    FIELD(_TierNumberText);
    FIELD(_IsMaxTierToggle);
    FIELD(_IsClaimableToggle);
    FIELD(_IsVisibleToggle);
    FIELD(_HasGroupToggle);
    FIELD(_OpenWindowButton);
    FIELD(_ClaimRewardButton);
}

REFLECT(BestiaryEntryController, Component) {
    // Required here does not replace the null checks: the controller still tests the view before
    // each use.
    FIELD(_View).Required();
    FIELD(_EnemyAtomicDisplay);
}

REFLECT(EnemyBestiaryAtomicDisplay, AChildAtomicDisplay<>) {
    FIELD(_BestiaryEntryController).Required();
}

REFLECT(BestiarySelectionButton, Component) {
    FIELD(_Button);
    FIELD(_IsSelectedToggle);
    FIELD(_HasUnclaimedReward);
    FIELD(_Visuals);
}

REFLECT_STRUCT(BestiaryOverviewController::BestiarySelection) {
    // The grid takes the larger of this minimum and the number of enemies, so 0 means no empty
    // places.
    FIELD(_ButtonView).Required();
    FIELD(_Class).Required();
    FIELD(_MinimumEnemiesToShow).Min(0);
}

REFLECT(BestiaryOverviewController, AViewBehaviour) {
    FIELD(_EntryTemplate).Required();
    FIELD(_EntriesContainer).Required();
    FIELD(_SelectionButtons);
    FIELD(_UnitDetailWindow);
}

REFLECT(ElementAffinityInfoBubbleButton, BaseInfoBubbleButton) {}

REFLECT(AffinityInfoBubbleController, AInfoBubbleController<>) {
    FIELD(_VisualPresetDisplay);
}

REFLECT(EnemyAffinityView, Component) {
    FIELD(_Value);
    FIELD(_DamageTypeVisual);
    // The alias differs from the field's name by one capital letter on purpose; it is a second
    // lookup name, not a typo to tidy away.
    FIELD(_IsPositiveToggle).Alias("_IsPositiveTOggle");
    FIELD(_ElementAffinityInfoBubbleButton);
}

REFLECT(EnemyAffinitiesDisplay, AChildAtomicDisplay<>) {
    FIELD(_AffinityViewTemplate).Required();
    FIELD(_AffinitiesContainer).Required();
    FIELD(_HasAffinitiesToggle);
}

namespace {

// Lets the setters below run without their own checks: a widget that is unassigned or already gone
// is simply passed over.
void SetToggle(const Weak<AToggleableBehaviour>& toggle, bool state) {
    if (toggle) toggle->SetState(state);
}

void SetNumber(const Weak<Text>& text, int number) {
    if (text) text->SetText(std::to_string(number));
}

/// Takes over the container's authored children, which only show the layout.
void ClearChildren(SceneObject* container) {
    if (!container) return;
    const auto& children = container->Children();
    // Loops over a copy, so that destroying a child cannot disturb the iteration, and the copied
    // references keep each child alive until its turn.
    for (const Ref<SceneObject>& child : std::vector<Ref<SceneObject>>(children.begin(), children.end()))
        child->Destroy();
}

}  // namespace

// --- The entry's view ---

void BestiaryEntryView::OnWake() {
    if (_OpenWindowButton) _OpenWindowButton->ClickedSignal.AddListener(this, &BestiaryEntryView::OnOpenWindow);
    if (_ClaimRewardButton) _ClaimRewardButton->ClickedSignal.AddListener(this, &BestiaryEntryView::OnClaim);
}

void BestiaryEntryView::SetVisible(bool visible) {
    SetToggle(_IsVisibleToggle, visible);
}

void BestiaryEntryView::SetHasGroup(bool hasGroup) {
    SetToggle(_HasGroupToggle, hasGroup);
}

void BestiaryEntryView::SetMaxTier(bool maxTier) {
    SetToggle(_IsMaxTierToggle, maxTier);
}

// The toggle changes the look and the button's interactable state blocks the click; both must
// follow the same flag.
void BestiaryEntryView::SetClaimable(bool claimable) {
    SetToggle(_IsClaimableToggle, claimable);
    if (_ClaimRewardButton) _ClaimRewardButton->SetInteractable(claimable);
}

void BestiaryEntryView::SetTotalKills(int kills) {
    SetNumber(_TotalKillsText, kills);
}

void BestiaryEntryView::SetTierNumber(int tier) {
    SetNumber(_TierNumberText, tier);
}

// The cast keeps the division from truncating: 15 of 20 gives 0.75, where integers would give 0.
// The ratio is not capped here, so surplus kills such as 35 of 20 pass 1.75 to the bar, while the
// texts show the two plain numbers.
void BestiaryEntryView::SetProgress(int current, int required) {
    if (_ProgressBarController)
        _ProgressBarController->SetProgress(required > 0 ? static_cast<float>(current) / required : 1.0f);
    SetNumber(_CurrentTierKillsText, current);
    SetNumber(_RequiredKillsText, required);
}

void BestiaryEntryView::SetReward(const Ref<IRewardInstance>& reward) {
    if (!_RewardInstanceDisplayController) return;
    // Cleaned before the null check, so that a null reward also removes the one shown before.
    _RewardInstanceDisplayController->CleanDisplay();
    if (reward) _RewardInstanceDisplayController->SetRewardInstance(reward);
}

SceneObject* BestiaryEntryView::RewardSource() const {
    return _RewardInstanceDisplayController ? &_RewardInstanceDisplayController->Owner() : nullptr;
}

// --- The entry ---

void BestiaryEntryController::OnWake() {
    if (!_View) return;
    _View->OpenWindowClickedSignal.AddListener(this, &BestiaryEntryController::OnOpenWindow);
    _View->ClaimRewardClickedSignal.AddListener(this, &BestiaryEntryController::OnClaim);
}

void BestiaryEntryController::OnOpenWindow() {
    // An empty place is clicked too; the overview opens details only for an entry that carries an enemy.
    RaiseClicked();
}

// Does not check whether the tier is claimable; it relies on the manager to refuse a claim that is
// not due. Without a reward display the claim is still made, only with no starting position for
// the fly-in.
void BestiaryEntryController::OnClaim() {
    const auto bestiary = AGame::TryGetService<BestiaryManager>();
    if (!bestiary || !_enemy) return;
    SceneObject* source = _View ? _View->RewardSource() : nullptr;
    bestiary->TryClaimReward(
        _enemy, source ? New<FlyInClaimMetaData>(VisualSourcePosition(*source)) : New<FlyInClaimMetaData>());
    // Needed for entries outside the overview, such as one fed by a parent display: no other code
    // here redraws them after a claim.
    Refresh();
}

void BestiaryEntryController::SetEnemy(const Ref<EnemyDefinition>& enemy) {
    _enemy = enemy;
    // For a null enemy the display keeps its last content; the refresh below hides the entry
    // instead.
    if (_EnemyAtomicDisplay && _enemy) _EnemyAtomicDisplay->DisplayObject(_enemy.Get());
    Refresh();
}

// Recomputes the whole entry from the manager, so it can be called at any time and in any state.
// Tiers count from 0 in the manager, so the number of claimed tiers is also the index of the next
// one to claim.
void BestiaryEntryController::Refresh() {
    if (!_View) return;
    BestiaryEntryView& view = *_View;
    const auto bestiary = AGame::TryGetService<BestiaryManager>();
    if (!_enemy || !bestiary) return view.SetVisible(false);
    const int kills = bestiary->GetTotalKills(*_enemy);
    view.SetTotalKills(kills);
    // An enemy that was never killed stays hidden, though the rest of its state is still filled
    // in.
    view.SetVisible(kills > 0);
    const BestiaryGroupConfig* group = bestiary->GetEnemyGroup(*_enemy);
    view.SetHasGroup(group != nullptr);
    // An enemy of a class without a group (reached from an enemy's details) is counted, never rewarded.
    if (!group) {
        view.SetMaxTier(false);
        view.SetClaimable(false);
        view.SetReward(nullptr);
        return;
    }
    const int claimed = bestiary->GetClaimedTiers(*_enemy);
    // With three tiers the valid indices are 0 to 2, so three claims leave no next tier to look
    // up.
    const bool maxTier = claimed >= group->GetTiersCount();
    view.SetMaxTier(maxTier);
    view.SetTierNumber(claimed + 1);
    if (maxTier) {
        // A requirement of 0 gives a full bar, with the total kills as the current number.
        view.SetProgress(kills, 0);
        view.SetClaimable(false);
        view.SetReward(nullptr);
        return;
    }
    const int required = group->GetRequiredKillsForReward(claimed);
    // Kills are a lifetime total, so those spent on earlier tiers are subtracted. With thresholds
    // 10, 20 and 50, one claimed tier and 25 kills, progress is 25 - 10 = 15 of 20; at 30 kills it
    // reaches 20 and the tier can be claimed. With nothing claimed the index is -1, which
    // subtracts 0.
    const int progress = kills - group->GetTotalKillsRequiredForReward(claimed - 1);
    view.SetProgress(progress, required);
    view.SetClaimable(progress >= required);
    view.SetReward(group->TryGetRewardForKills(claimed));
}

void EnemyBestiaryAtomicDisplay::DisplayTargetType(EnemyDefinition& enemy) {
    if (_BestiaryEntryController) _BestiaryEntryController->SetEnemy(&enemy);
}

// --- Tabs ---

void BestiarySelectionButton::OnWake() {
    if (_Button) _Button->ClickedSignal.AddListener(this, &BestiarySelectionButton::OnClicked);
}

void BestiarySelectionButton::SetIsSelected(bool selected) {
    SetToggle(_IsSelectedToggle, selected);
}

void BestiarySelectionButton::SetHasUnclaimedReward(bool unclaimed) {
    SetToggle(_HasUnclaimedReward, unclaimed);
}

void BestiarySelectionButton::SetVisuals(const VisualPresetBundle& visuals) {
    _Visuals.ApplyPresets(visuals);
}

// --- The overview ---

void BestiaryOverviewController::OnWake() {
    AViewBehaviour::OnWake();
    for (const BestiarySelection& selection : _SelectionButtons) {
        if (!selection.ButtonView()) continue;
        // The class is captured as a reference of its own, so the listener does not depend on the
        // loop's selection.
        selection.ButtonView()->OnButtonClickedSignal.AddListener(
            this, [this, enemyClass = selection.Class()] { SetCurrentClass(enemyClass); });
    }
}

// Looks up the manager on the first show and keeps it. A class chosen before that is kept too,
// since the first group is only the fallback when none is set. The refresh at the end picks up
// kills and claims made while the view was hidden.
void BestiaryOverviewController::OnShow() {
    AViewBehaviour::OnShow();
    if (!_bestiaryManager) _bestiaryManager = AGame::TryGetService<BestiaryManager>();
    if (!_bestiaryManager) return;
    if (!_currentClass && !_bestiaryManager->GetEnemyGroups().empty())
        _currentClass = _bestiaryManager->GetEnemyGroups().front().EnemyClass();
    _bestiaryManager->RewardStateChanged.AddListener(this, &BestiaryOverviewController::Refresh);
    Refresh();
}

// Undoes the subscription made on show; otherwise a hidden overview would go on rebuilding its
// grid after every claim.
void BestiaryOverviewController::OnHide() {
    if (_bestiaryManager)
        _bestiaryManager->RewardStateChanged.RemoveListener(this, &BestiaryOverviewController::Refresh);
    AViewBehaviour::OnHide();
}

void BestiaryOverviewController::SetCurrentClass(const Ref<EnemyClassDefinition>& enemyClass) {
    if (!enemyClass)
        return Debug::LogError("BestiaryGroupConfig is null. Cannot set current group in BestiaryOverviewController.",
                               this);
    // Stored even when no manager is known yet: the refresh then does nothing, and the next show
    // draws this class.
    _currentClass = enemyClass;
    Refresh();
}

// Redraws every tab as well as the grid, because one claim can clear the unclaimed mark of a tab.
void BestiaryOverviewController::Refresh() {
    BestiaryManager* bestiary = _bestiaryManager.Get();
    if (!bestiary) return;
    const BestiarySelection* current = nullptr;
    for (const BestiarySelection& selection : _SelectionButtons) {
        const bool selected = selection.Class() == _currentClass;
        // Chosen before the button check, so a selection without a button still supplies its
        // minimum. If two selections share a class, the first one decides.
        if (selected && !current) current = &selection;
        if (!selection.ButtonView()) continue;
        selection.ButtonView()->SetIsSelected(selected);
        if (selection.Class()) selection.ButtonView()->SetVisuals(selection.Class()->Visuals());
        const BestiaryGroupConfig* group = bestiary->GetGroupByClass(selection.Class().Get());
        selection.ButtonView()->SetHasUnclaimedReward(group && bestiary->HasUnclaimedRewardForGroup(*group));
    }
    const BestiaryGroupConfig* group = bestiary->GetGroupByClass(_currentClass.Get());
    // A class without a tab of its own fills no more than its enemies.
    SetEntries(group ? bestiary->GetEnemiesForGroup(*group) : std::vector<Ref<EnemyDefinition>>{},
               current ? current->MinimumEnemiesToShow() : 0);
}

void BestiaryOverviewController::SetEntries(const std::vector<Ref<EnemyDefinition>>& enemies, int minimum) {
    // True until the list has been given its template. The layout children must go before the list
    // is built, because its entries live in the same container.
    if (_entries.Count() == 0 && !_entries.Template()) {
        ClearChildren(_EntriesContainer.Get());
        _entries = DynamicButtonList<BestiaryEntryController>(_EntryTemplate, _EntriesContainer.Get());
        _entries.OnButtonClicked().AddListener(this, &BestiaryOverviewController::OnEntryClicked);
    }
    _entries.DeactivateAll();
    // Five enemies with a minimum of 12 give 12 places, the last seven without an enemy; 15
    // enemies give 15.
    const int count = std::max(static_cast<int>(enemies.size()), minimum);
    for (int index = 0; index < count; ++index) {
        BestiaryEntryController* entry = _entries.GetObjectAt(index);
        if (!entry) continue;
        // A null inside the list is a data error and is logged, and its place stays inactive. A
        // null past the end of the list is normal padding.
        if (index < std::ssize(enemies) && !enemies[index]) {
            Debug::LogError("Entry is null. Cannot instantiate in BestiaryOverviewController.", this);
            continue;
        }
        entry->Owner().SetActive(true);
        entry->SetEnemy(index < std::ssize(enemies) ? enemies[index] : nullptr);
    }
}

void BestiaryOverviewController::OnEntryClicked(BestiaryEntryController& entry) {
    const BestiaryEntryController::EnemyDefinitionEventArgs args = entry.ClickedArgs();
    if (args.EnemyDefinition && _UnitDetailWindow) _UnitDetailWindow->OpenWindow(args.EnemyDefinition);
}

// --- Affinities ---

std::string FormatAffinityValue(ValueScalingType type, float value) {
    // One section for positives and zero, one for negatives: a negative that rounds to zero is "+0".
    switch (type) {
        case ValueScalingType::Flat: return Format("{0:+0;-#}", value);
        case ValueScalingType::AdditivePercentage: return Format("{0:+0;-#}%", value);
        case ValueScalingType::Multiplier: return Format("{0:+0;-#}x", value);
        // A fraction is scaled first, so 0.25 reads "+25%", the same as an additive percentage of
        // 25.
        case ValueScalingType::AdditiveFraction: return Format("{0:+0;-#}%", value * 100.0f);
        default: throw std::out_of_range("Unknown value scaling type of an affinity.");
    }
}

Ref<IInfoBubbleDefinition> ElementAffinityInfoBubbleButton::TryGetBubbleDefinition() {
    // Data is filled only when the bubble is requested, and keeps its earlier value if no damage
    // type was set.
    if (_damageTypeDefinition) Data = _damageTypeDefinition;
    return BaseInfoBubbleButton::TryGetBubbleDefinition();
}

void AffinityInfoBubbleController::SetDefinition(AffinityInfoBubbleDefinition& definition) {
    AInfoBubbleController::SetDefinition(definition);
    if (definition.Data) _VisualPresetDisplay.ApplyPresets(definition.Data->Visual());
}

void EnemyAffinityView::SetAffinity(const UnitAffinityRecord& affinity) {
    if (_Value) _Value->SetText(FormatAffinityValue(affinity.ModifierType(), affinity.Value()));
    if (_ElementAffinityInfoBubbleButton) _ElementAffinityInfoBubbleButton->SetData(affinity.DamageType());
    if (affinity.DamageType()) _DamageTypeVisual.ApplyPresets(affinity.DamageType()->Visual());
    // Zero counts as positive, in line with its "+0" text.
    SetToggle(_IsPositiveToggle, affinity.Value() >= 0);
}

// Can run again for another enemy: all views are switched off first, then one is switched on per
// affinity, so a shorter list leaves no old rows showing.
void EnemyAffinitiesDisplay::DisplayTargetType(EnemyDefinition& enemy) {
    // Clears the container only once; later its children are the list's own views, which must
    // survive.
    if (!_made) {
        _made = true;
        ClearChildren(_AffinitiesContainer.Get());
        _affinities = DynamicObjectList<EnemyAffinityView>(_AffinityViewTemplate, _AffinitiesContainer.Get());
    }
    _affinities.DeactivateAll();
    const auto& affinities = enemy.Affinities();
    SetToggle(_HasAffinitiesToggle, !affinities.empty());
    for (int index = 0; index < std::ssize(affinities); ++index) {
        EnemyAffinityView* view = _affinities.GetObjectAt(index);
        if (!view) continue;
        view->Owner().SetActive(true);
        view->SetAffinity(affinities[index]);
    }
}

}  // namespace Entities
