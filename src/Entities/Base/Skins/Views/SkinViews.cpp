/*
 * Shows skins, wall talents, the base's maximum health and skin rewards, and passes the player's
 * taps on. The selector lays out skin records as items and signals the skin that was picked. The
 * wall display asks the wall module for talent levels and hands records to the talent list, where
 * a tap opens the upgrade window. That window reads the same module again for levels and cost, and
 * asks it to upgrade. Views look the manager up when they need it, so they must cope with a
 * missing service or module.
 */
#include "Entities/Base/Skins/Views/SkinViews.h"

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Modifiers/ModifierDisplays.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(BaseSkinDisplay, Component) {
    FIELD(_Visuals);
    FIELD(_SelectButton);
    FIELD(_IsSelectedToggle);
    FIELD(_IsUnlockedToggle);
    FIELD(_OfferController);
    FIELD(_HasOfferToggle);
    FIELD(_HasSelectionNotificationToggle);
}

REFLECT(SkinSelectorView, Component) {
    FIELD(_Container).Required();
    FIELD(_BaseSkinDisplayTemplate).Required();
}

// The great hall and the wall share these controller templates and differ in the module type they
// are bound to.
REFLECT(CurrentSelectedMainBuildingSkinController, ACurrentSelectedSkinController<MainBuildingSkinModule>) {}
REFLECT(MainBuildingSkinSelectorController, ASkinSelectorController<MainBuildingSkinModule>) {}
REFLECT(CurrentSelectedWallSkinController, ACurrentSelectedSkinController<WallSkinModule>) {}
REFLECT(WallSkinSelectorController, ASkinSelectorController<WallSkinModule>) {}

REFLECT(SkinModifiersDisplay, Component) {
    FIELD(_HasModifiersToggle);
    FIELD(_ModifierDisplays);
}

REFLECT(MainBuildingSkinDisplay, BaseSkinDisplay) {
    FIELD(_HeroPowerText);
    FIELD(_ElementTypeDisplay);
    FIELD(_ModifiersDisplay);
}

REFLECT(SkinTalentDisplay, Component) {
    FIELD(_Visuals);
    FIELD(_LevelText);
    FIELD(_UnlockedAtLevelText).Alias("_UnlockAtStageText");
    FIELD(_ParamLocalizeStrings);
    FIELD(_IsUnlockedToggle);
    FIELD(_IsUpgradeAvailableToggle);
}

REFLECT(TalentButtonController, Component) {
    FIELD(_TalentDisplay);
    FIELD(_UpgradeTalentButton);
}

REFLECT(TalentUpgradeWindowContext, Object) {
    FIELD(CurrentTalent);
}

REFLECT(TalentListDisplay, Component) {
    FIELD(_DisplayList);
    FIELD(_TalentUpgradeWindowDefinition);
}

REFLECT(WallBuildingSkinDisplay, BaseSkinDisplay) {
    FIELD(_TalentListDisplay);
    FIELD(_ElementTypeDisplay);
    FIELD(_MaxHealthForNextLevelDisplay);
}

REFLECT(TalentUpgradeWindowController, AWindowController) {
    FIELD(_CurrentLevelTalentDisplay);
    FIELD(_NextLevelTalentDisplay);
    FIELD(_UpgradeCostDisplay);
    FIELD(_CanUpgradeToggle);
    FIELD(_UpgradeButton);
}

REFLECT(PlayerMaxHealthDisplay, AViewBehaviour) {
    FIELD(_HPDisplay);
}

REFLECT(BuildingSkinWindowButton, ABaseBuildingDisplay) {
    FIELD(_Button);
    FIELD(_IsAvailableToggle);
    FIELD(_MainBuildingSkinWindow);
    FIELD(_WallSkinWindow);
}

REFLECT(BuildingSkinNotificationDisplay, ABaseBuildingModuleDisplay<BuildingSkinNotificationModule>) {
    FIELD(_NotificationToggle);
}

REFLECT(BuildingSkinRewardDisplay, Component) {
    FIELD(_Visual);
}

REFLECT(BuildingSkinRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_BuildingSkinRewardDisplay);
}

namespace {

void SetToggle(const Weak<AToggleableBehaviour>& toggle, bool state) {
    // An unassigned toggle is skipped, so callers need no check of their own.
    if (toggle) toggle->SetState(state);
}

Weak<BuildingSkinManager> Skins() {
    // Looked up on each call and not kept, so callers test the result before using it.
    return AGame::TryGetService<BuildingSkinManager>();
}

}  // namespace

// --- Shared skin views ---

void BaseSkinDisplay::OnWake() {
    if (_SelectButton) _SelectButton->ClickedSignal.AddListener(this, &BaseSkinDisplay::RaiseClicked);
}

void BaseSkinDisplay::DisplaySkin(const Ref<ABaseSkinDefinition>& skin) {
    // A null skin leaves the look that was applied last.
    if (skin) _Visuals.ApplyPresets(skin->Visuals());
}

void BaseSkinDisplay::SetUnlocked(bool unlocked) {
    SetToggle(_IsUnlockedToggle, unlocked);
}

void BaseSkinDisplay::SetSelected(bool selected) {
    SetToggle(_IsSelectedToggle, selected);
}

void BaseSkinDisplay::SetSelectionNotification(bool shown) {
    SetToggle(_HasSelectionNotificationToggle, shown);
}

void BaseSkinDisplay::SetOffer(const Ref<BuildingSkinOfferProvider>& offer) {
    // Switched for null as well, so an item reused for a skin that is not sold loses its offer
    // mark. The offer controller then keeps its last definition.
    SetToggle(_HasOfferToggle, offer != nullptr);
    if (_OfferController && offer) _OfferController->SetDefinition(offer);
}

void SkinSelectorView::OnDestroy() {
    // The list is made by the first DisplaySkins, so a view destroyed before that has none to
    // dispose of.
    if (_items) _items->Dispose();
}

void SkinSelectorView::DisplaySkins(const std::vector<SkinDisplayData>& skins) {
    // Runs on the first call only. Later calls reuse the list, which also keeps the click listener
    // from being added again and one tap from being signalled twice.
    if (!_items) {
        // The authored items only show the layout; the list makes its own.
        if (_Container) {
            const auto& children = _Container->Children();
            // Loops over a copy, since destroying a child can change the container's own list
            // during the loop.
            for (const Ref<SceneObject>& child : std::vector<Ref<SceneObject>>(children.begin(), children.end()))
                child->Destroy();
        }
        _items.emplace(_BaseSkinDisplayTemplate, _Container.Get());
        _items->OnButtonClickedIndex().AddListener(this, &SkinSelectorView::OnItemPicked);
    }
    // OnItemPicked looks skins up here, so leftovers from the previous call would let a tap report
    // a skin that is no longer shown.
    _shown.clear();
    _items->UpdateActiveState(static_cast<int>(skins.size()));
    for (int index = 0; index < std::ssize(skins); ++index) {
        BaseSkinDisplay* item = _items->GetObjectAt(index);
        if (!item) continue;
        const SkinDisplayData& record = skins[index];
        item->DisplaySkin(record.Skin);
        item->SetUnlocked(record.IsUnlocked);
        item->SetSelected(record.IsSelected);
        item->SetSelectionNotification(record.HasSelectNotification);
        item->SetOffer(record.Skin->DefaultOffer());
        _shown.push_back(record.Skin);
    }
}

void SkinSelectorView::OnItemPicked(int index) {
    // With three skins shown, indices 0 to 2 are signalled and 3 is ignored.
    if (index >= 0 && index < std::ssize(_shown)) SkinSelectedSignal.Dispatch(_shown[index]);
}

// --- Great-hall skins ---

void SkinModifiersDisplay::SetModifiers(const std::vector<Ref<ISimpleModifierTemplate>>& templates) {
    // Nulls are dropped before counting: a list of two templates with a null between them fills
    // two displays, and a list of nulls alone switches the toggle off. The raw pointers stay valid
    // because the caller's list holds the references during this call.
    std::vector<ISimpleModifierTemplate*> shown;
    for (const Ref<ISimpleModifierTemplate>& each : templates) {
        if (each) shown.push_back(each.Get());
    }
    SetToggle(_HasModifiersToggle, !shown.empty());
    _ModifierDisplays.UpdateActiveState(static_cast<int>(shown.size()));
    for (int index = 0; index < std::ssize(shown); ++index) {
        if (ModifierTemplateValueDisplay* display = _ModifierDisplays.GetObjectAt(index))
            display->SetValue(*shown[index]);
    }
}

void MainBuildingSkinDisplay::DisplaySkin(const Ref<ABaseSkinDefinition>& skin) {
    BaseSkinDisplay::DisplaySkin(skin);
    if (!skin) return;
    // A skin of another kind has already received the common look from the base call; the
    // great-hall parts are left as they were.
    const auto* hall = Cast<MainBuildingSkinDefinition>(skin.Get());
    if (!hall) return Debug::LogError("MechSkinDisplay can only display MechSkinDefinition", this);
    if (_HeroPowerText) _HeroPowerText->SetText(std::to_string(hall->HeroPower()));
    if (_ElementTypeDisplay && hall->ElementType()) _ElementTypeDisplay->ApplyPresets(hall->ElementType()->Visual());
    if (_ModifiersDisplay) _ModifiersDisplay->SetModifiers(hall->ModifierTemplates());
}

// --- Wall skins and talents ---

void SkinTalentDisplay::DisplayTalent(const TalentViewData& record) {
    if (!record.Talent) return;
    if (_LevelText) _LevelText->SetText(std::to_string(record.CurrentLevel));
    if (_UnlockedAtLevelText) _UnlockedAtLevelText->SetText(std::to_string(record.BuildingLevelToUnlock));
    SetToggle(_IsUnlockedToggle, record.IsUnlocked);
    // Needs both an unlocked talent and a level left to gain: level 3 of 5 turns it on, 5 of 5
    // does not, nor does 3 of 5 while locked. The price plays no part.
    SetToggle(_IsUpgradeAvailableToggle, record.IsUnlocked && record.CurrentLevel < record.MaxLevel);
    _Visuals.ApplyPresets(record.Talent->Visuals());
    for (const Weak<Text>& label : _ParamLocalizeStrings) {
        // Labels without a string have no text to put values into.
        if (!label || label->GetString().IsEmpty()) continue;
        LocalizedString text = label->GetString();
        record.Talent->PopulateParams(text, record.CurrentLevel);
        // The filled string has to be set back, because PopulateParams worked on the local one.
        label->SetString(std::move(text));
    }
}

void TalentButtonController::OnWake() {
    if (_UpgradeTalentButton) _UpgradeTalentButton->ClickedSignal.AddListener(this, &TalentButtonController::OnTapped);
}

void TalentButtonController::OnTapped() {
    // Taps before SetData has supplied a talent are dropped.
    if (_record.Talent) RaiseClicked();
}

void TalentButtonController::SetData(const TalentViewData& record) {
    // Kept because OnTapped tests it later, when the tap comes.
    _record = record;
    if (_TalentDisplay) _TalentDisplay->DisplayTalent(record);
}

void TalentListDisplay::OnWake() {
    _DisplayList.OnButtonClicked().AddListener(this, &TalentListDisplay::OnTalentClicked);
}

void TalentListDisplay::SetTalentDefinitions(const std::vector<TalentViewData>& records) {
    // While the list has made no items, whatever lies under the parent was placed there by other
    // means and is cleared. Once it has items this must not run, as it would destroy them. The
    // loop uses a copy for the same reason as in SkinSelectorView.
    if (_DisplayList.Count() == 0 && _DisplayList.ParentTransform()) {
        const auto& children = _DisplayList.ParentTransform()->Children();
        for (const Ref<SceneObject>& child : std::vector<Ref<SceneObject>>(children.begin(), children.end()))
            child->Destroy();
    }
    _DisplayList.UpdateActiveState(static_cast<int>(records.size()));
    for (int index = 0; index < std::ssize(records); ++index) {
        if (TalentButtonController* item = _DisplayList.GetObjectAt(index)) item->SetData(records[index]);
    }
}

void TalentListDisplay::OnTalentClicked(TalentButtonController& item) {
    const TalentButtonControllerEventArgs args = item.ClickedArgs();
    // Only the talent travels in the context; the window reads level and cost from the module
    // itself, so they are current when it opens.
    if (args.Talent && _TalentUpgradeWindowDefinition)
        _TalentUpgradeWindowDefinition->OpenWindow(New<TalentUpgradeWindowContext>(args.Talent));
}

void WallBuildingSkinDisplay::DisplaySkin(const Ref<ABaseSkinDefinition>& skin) {
    BaseSkinDisplay::DisplaySkin(skin);
    if (!skin) return;
    const auto* wallSkin = Cast<WallSkinDefinition>(skin.Get());
    if (!wallSkin) return Debug::LogError("WallBuildingSkinDisplay can only display WallSkinDefinition", this);
    if (_ElementTypeDisplay && wallSkin->ElementType())
        _ElementTypeDisplay->ApplyPresets(wallSkin->ElementType()->Visual());
    const auto skins = Skins();
    WallSkinModule* module = skins ? skins->TryGetModule<WallSkinModule>() : nullptr;
    // Without a wall module the level is 0, so talents that unlock at 1 or later show as locked.
    const int level = module ? module->BuildingLevel() : 0;
    if (_MaxHealthForNextLevelDisplay && wallSkin->MaxHealthModifier())
        _MaxHealthForNextLevelDisplay->SetValue(*wallSkin->MaxHealthModifier(), level);
    if (!_TalentListDisplay) return;
    std::vector<TalentViewData> records;
    for (const TalentUnlockEntry& entry : wallSkin->Talents()) {
        // Must come before the record is built, which dereferences the talent to ask for its
        // levels.
        if (!entry.TalentDefinition()) continue;
        // The unlock level itself counts: at wall level 5 an entry for 5 is unlocked and one for 6
        // is not. Without a module, level and maximum are both 1, so no upgrade is shown as
        // available.
        records.push_back({entry.TalentDefinition(), entry.UnlockAtLevel(), level >= entry.UnlockAtLevel(),
                           module ? module->GetTalentLevel(*entry.TalentDefinition()) : 1,
                           module ? module->GetTalentMaxLevel(*entry.TalentDefinition()) : 1});
    }
    _TalentListDisplay->SetTalentDefinitions(records);
}

void TalentUpgradeWindowController::OnWake() {
    WindowController::OnWake();
    if (_UpgradeButton) _UpgradeButton->ClickedSignal.AddListener(this, &TalentUpgradeWindowController::OnUpgrade);
}

void TalentUpgradeWindowController::PrepareToOpenWindow(TalentUpgradeWindowContext& context) {
    const auto skins = Skins();
    WallSkinModule* module = skins ? skins->TryGetModule<WallSkinModule>() : nullptr;
    // Returns before any display is touched, as there are no levels to show without the module or
    // the talent.
    if (!module || !context.CurrentTalent) return;
    const ASkinTalentDefinition& talent = *context.CurrentTalent;
    const int level = module->GetTalentLevel(talent);
    const int maxLevel = module->GetTalentMaxLevel(talent);
    // The fixed 1 and true present the talent as unlocked at wall level 1, so the upgrade mark
    // depends on the level alone. At level 2 of 3 it is on in this display and off in the next
    // one, which shows 3 of 3.
    if (_CurrentLevelTalentDisplay)
        _CurrentLevelTalentDisplay->DisplayTalent({context.CurrentTalent, 1, true, level, maxLevel});
    if (_NextLevelTalentDisplay)
        _NextLevelTalentDisplay->DisplayTalent({context.CurrentTalent, 1, true, level + 1, maxLevel});
    const std::optional<CurrencyAmount> cost = module->TryGetUpgradeCost(talent);
    // The toggle follows whether the module names a cost. Without one, the amount display is not
    // updated.
    SetToggle(_CanUpgradeToggle, cost.has_value());
    if (_UpgradeCostDisplay && cost) _UpgradeCostDisplay->SetAmount(*cost);
}

void TalentUpgradeWindowController::OnUpgrade() {
    if (!HasContext() || !CurrentContext().CurrentTalent)
        return Debug::LogError("Current talent is null, cannot upgrade.", this);
    const auto skins = Skins();
    WallSkinModule* module = skins ? skins->TryGetModule<WallSkinModule>() : nullptr;
    if (!module) return Debug::LogError("WallSkinModule not found, cannot upgrade talent.", this);
    // The module decides whether the upgrade happens; a refusal leaves the window open.
    if (module->TryUpgradeTalent(*CurrentContext().CurrentTalent)) CloseWindow();
}

// --- The base's health ---

void PlayerMaxHealthDisplay::OnWake() {
    AViewBehaviour::OnWake();
    // Sets the starting value once; modifiers reach this receiver later, while the view is shown.
    if (const auto tuning = GameplayGlobalData::Instance())
        _maxHealth.SetBaseValue(static_cast<float>(tuning->BasePlayerMaxHealth()));
}

void PlayerMaxHealthDisplay::OnShow() {
    AViewBehaviour::OnShow();
    if (const auto modifiers = AGame::TryGetService<ModifierManager>()) modifiers->AddReceiver(this);
    _maxHealth.ValueChanged.AddEOFListener(this, &PlayerMaxHealthDisplay::Refresh);
    // The listener reports later changes only, so the text is filled once by hand on opening.
    Refresh();
}

void PlayerMaxHealthDisplay::OnHide() {
    // Undoes both registrations made in OnShow. Left in place, they would be made again at the
    // next opening and keep a hidden view updating.
    if (const auto modifiers = AGame::TryGetService<ModifierManager>()) modifiers->RemoveReceiver(this);
    _maxHealth.ValueChanged.RemoveEOFListener(this, &PlayerMaxHealthDisplay::Refresh);
    AViewBehaviour::OnHide();
}

void PlayerMaxHealthDisplay::Refresh() {
    if (_HPDisplay) _HPDisplay->SetText(Format("{0}", _maxHealth.CurrentValue()));
}

// --- The building window ---

void BuildingSkinWindowButton::OnWake() {
    ABaseBuildingDisplay::OnWake();
    if (_Button) _Button->ClickedSignal.AddListener(this, &BuildingSkinWindowButton::Open);
}

void BuildingSkinWindowButton::DisplayBuilding(BuildingDefinition& building) {
    const auto skins = Skins();
    ABuildingSkinModule<>* module = skins ? skins->TryGetModuleWithBuilding(building) : nullptr;
    // Cleared first, so a building without a skin module does not keep the window of the building
    // shown before. The toggle below then goes off and Open does nothing.
    _window = nullptr;
    if (Cast<MainBuildingSkinModule>(module)) _window = _MainBuildingSkinWindow;
    if (Cast<WallSkinModule>(module)) _window = _WallSkinWindow;
    SetToggle(_IsAvailableToggle, _window != nullptr);
}

void BuildingSkinWindowButton::Open() {
    if (_window) _window->OpenWindow();
}

void BuildingSkinNotificationDisplay::DisplayModule(BuildingSkinNotificationModule& module) {
    module.NotificationStateChanged.AddListener(this, &BuildingSkinNotificationDisplay::Refresh);
    // The signal tells of changes only, so the present state is read here.
    Refresh();
}

void BuildingSkinNotificationDisplay::UnlinkBuilding() {
    // Pairs with DisplayModule: without it the display would still react to the module of a
    // building it no longer shows.
    if (BuildingSkinNotificationModule* module = Module())
        module->NotificationStateChanged.RemoveListener(this, &BuildingSkinNotificationDisplay::Refresh);
}

void BuildingSkinNotificationDisplay::Refresh() {
    // Without a linked module the mark is off.
    SetToggle(_NotificationToggle, Module() && Module()->IsNotificationEnabled());
}

// --- Rewards ---

void BuildingSkinRewardDisplay::SetAmount(const Ref<ABaseSkinDefinition>& skin) {
    // A null skin keeps both the previous look and the stored skin.
    if (!skin) return;
    _skin = skin;
    // Stops the tweens tied to this display before the new look is applied, so a running one
    // cannot write over it.
    Tweens::Kill(this);
    _Visual.ApplyPresets(skin->Visuals());
}

void BuildingSkinRewardInstanceDisplay::Display(BuildingSkinRewardInstance& reward) {
    if (_BuildingSkinRewardDisplay) _BuildingSkinRewardDisplay->SetAmount(reward.Skin());
}

}  // namespace Entities
