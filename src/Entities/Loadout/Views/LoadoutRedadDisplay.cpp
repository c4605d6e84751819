/*
 * Fills the cards that show a tower of the roster, handles the selection mode of equip cards, and
 * keeps a view of the equipped towers up to date. SetRedad stores the tower and RefreshDisplay
 * pushes its state into whichever parts are assigned, so one class serves cards of different
 * layouts. A card does not watch its tower: somebody has to call RefreshDisplay or SetRedad after
 * a change. The equipped view does so from the loadout manager's signal while it is shown.
 */
#include "Entities/Loadout/Views/LoadoutRedadDisplay.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/Attachments/AttachmentConfig.h"
#include "Entities/Level/Attachments/LaserWeaponConfigs.h"
#include "Entities/Level/Attachments/RangedWeaponConfig.h"
#include "Entities/Level/TargetResolvers/ITargetResolver.h"
#include "Entities/Level/TargetResolvers/TargetResolvers.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadLevelOverrides.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/RedadUpgradePricingDefinition.h"
#include "Entities/Loadout/Views/RedadDisplays.h"
#include "Entities/Loadout/Views/RedadMaterialDisplay.h"
#include "Entities/Modifiers/GlobalAttributes.h"
#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Attributes/AttributeDisplay.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Behaviour/ViewContracts.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(LoadoutRedadDisplay, Component) {
    FIELD(_OpenWindowButtons);
    FIELD(_EmptyToggle);
    FIELD(_LockedToggle);
    FIELD(_MaxLevelToggle);
    FIELD(_CanUpgradeToggle);
    FIELD(_EquippedToggle);
    FIELD(_IsUnlockableToggle);
    FIELD(_RedadCategoryState);
    FIELD(_UnlocksAtLevelText);
    FIELD(_LevelText);
    FIELD(_PowerText);
    FIELD(_TargetingText);
    FIELD(_TargetingNames);
    FIELD(_Visual);
    FIELD(_UpgradeMaterialsDisplay);
    FIELD(_UpgradePriceDisplay);
    FIELD(_CategoryDisplay);
    FIELD(_CardDisplays);
    FIELD(_PerkDisplays);
    FIELD(_CooldownDisplay);
    FIELD(_AttributeDisplays);
    FIELD(_LevelUpAnimationDelay);
    FIELD(_LevelUpAnimationIntervalBetweenAttributes);
}

REFLECT(EquipLoadoutRedadDisplay, LoadoutRedadDisplay) {
    // Unlike the optional parts of the base card, these two are used without a check as soon as
    // the card wakes.
    FIELD(_EquipSelectionToggle).Required();
    FIELD(_EquipSelectButton).Required();
}

REFLECT(RedadLoadoutElementDisplay, Component) {
    FIELD(_ActiveToggle);
    FIELD(_Display);
}

REFLECT(LoadoutEquippedTowersDisplay, AViewBehaviour) {
    FIELD(_RedadCategory);
    FIELD(_RedadDisplays);
}

namespace {

using Targeting = LoadoutRedadDisplay::Targeting;

void ShowNumber(const Weak<Text>& label, int number) {
    if (label) label->SetText(std::to_string(number));
}

Targeting TargetingBy(const ITargetResolver* resolver) {
    if (Cast<ClosestEnemyResolver>(resolver)) return Targeting::Closest;
    if (Cast<ClosestPriorityEnemyResolver>(resolver)) return Targeting::ClosestWithPriority;
    if (Cast<StrongestEnemyResolver>(resolver)) return Targeting::Strongest;
    if (Cast<WeakestEnemyResolver>(resolver)) return Targeting::Weakest;
    // Both random resolvers share one word; whether an effect is involved is not told apart. A
    // resolver of none of these types is Unnamed.
    if (Cast<RandomEnemyResolver>(resolver) || Cast<RandomEnemyWithEffectResolver>(resolver)) return Targeting::Random;
    return Cast<PlayerTargetResolver>(resolver) ? Targeting::Self : Targeting::Unnamed;
}

}  // namespace

Targeting LoadoutRedadDisplay::TargetingOf(const AttachmentConfig& config) {
    // A directional laser is described by its laser type, not by a target resolver, so it is dealt
    // with before the general laser case.
    if (const auto* laser = Cast<DirectionalLaserWeaponConfig>(&config)) {
        using enum DirectionalLaserWeaponConfig::Type;
        if (laser->LaserType() == TargetingStatic) return Targeting::Unnamed;
        return laser->LaserType() == Static ? Targeting::StraightLine : Targeting::SweepingLine;
    }
    if (const auto* laser = Cast<ABaseLaserWeaponConfig>(&config)) return TargetingBy(laser->TargetResolver().Get());
    if (const auto* weapon = Cast<RangedWeaponConfig>(&config)) return TargetingBy(weapon->GetTargetResolver().Get());
    // An attachment that is neither a laser nor a ranged weapon counts as acting on the tower
    // itself.
    return Targeting::Self;
}

void LoadoutRedadDisplay::OnWake() {
    for (const Weak<Button>& button : _OpenWindowButtons) {
        if (button) button->ClickedSignal.AddListener(this, &LoadoutRedadDisplay::OpenWindow);
    }
}

void LoadoutRedadDisplay::OnDestroy() {
    for (const Weak<Button>& button : _OpenWindowButtons) {
        if (button) button->ClickedSignal.RemoveListener(this, &LoadoutRedadDisplay::OpenWindow);
    }
}

void LoadoutRedadDisplay::OpenWindow() {
    // The buttons stay wired whatever the card shows, so the tower is checked at the click. Empty
    // cards and locked towers open nothing.
    if (_redad && _redad->IsUnlocked()) AGame::Service<LoadoutManager>()->RedadWindow()->OpenWindow(_redad);
}

void LoadoutRedadDisplay::SetRedad(Ref<ARedadDefinition<>> redad) {
    _redad = std::move(redad);
    RefreshDisplay();
}

void LoadoutRedadDisplay::RefreshDisplay() {
    // With no tower only this toggle changes; the other parts keep what they last showed.
    if (_EmptyToggle) _EmptyToggle->SetState(!_redad);
    if (!_redad) return;
    _Visual.ApplyPresets(_redad->GetVisuals(1));
    // These presets come after those of tier 1, so they have the last word where both set the same
    // thing.
    _Visual.ApplyPresets(_redad->Visual());
    ShowStanding();
    ShowUpgrade();
    // Tiers count from 1 and the displays from 0, so the first display shows tier 1. An unassigned
    // entry leaves out its own tier without shifting the later ones.
    for (int tier = 1; tier <= std::ssize(_CardDisplays); ++tier) {
        if (_CardDisplays[tier - 1]) _CardDisplays[tier - 1]->SetRedad(*_redad->CreateInstance(tier));
    }
    ShowAttributes();
    ShowPerks();
}

void LoadoutRedadDisplay::ShowStanding() {
    if (_LockedToggle) _LockedToggle->SetState(!_redad->IsUnlocked());
    if (_MaxLevelToggle) _MaxLevelToggle->SetState(_redad->IsAtMaxLoadoutLevel());
    if (_IsUnlockableToggle) _IsUnlockableToggle->SetState(_redad->UnlockProfileLevel.has_value());
    // The unlock level is optional, so the number is written only when there is one; the toggle
    // above tells the two cases apart.
    if (_redad->UnlockProfileLevel) ShowNumber(_UnlocksAtLevelText, *_redad->UnlockProfileLevel);
    if (_CategoryDisplay) _CategoryDisplay->SetRedadCategory(_redad->Category().Get());
    if (_EquippedToggle) _EquippedToggle->SetState(_redad->IsEquipped());
    // The state is picked by the category's id, so a tower shown on a card with this part must
    // have a category.
    if (_RedadCategoryState) _RedadCategoryState->ApplyState(_redad->Category()->UniqueID());
    ShowNumber(_PowerText, _redad->GetItemPower(1));
    ShowNumber(_LevelText, _redad->CurrentLoadoutLevel());
}

void LoadoutRedadDisplay::ShowUpgrade() {
    if (_CanUpgradeToggle) _CanUpgradeToggle->SetState(_redad->HasEnoughCurrencyForNextUpgrade());
    if (_UpgradeMaterialsDisplay) _UpgradeMaterialsDisplay->ShowTotalAmount(*_redad);
    // Only the currency half of the price goes here. The materials display is given the whole
    // tower instead.
    if (_UpgradePriceDisplay) _UpgradePriceDisplay->SetAmount(_redad->GetNextUpgradePrice().Price);
}

// Needs _TargetingText to be assigned; ShowAttributes makes sure of that before it calls.
void LoadoutRedadDisplay::SetTargettingText(const AttachmentConfig& config) {
    const Targeting targeting = TargetingOf(config);
    _TargetingNames.contains(targeting) ? _TargetingText->SetString(_TargetingNames[targeting])
                                        : _TargetingText->SetText({});
}

void LoadoutRedadDisplay::ShowAttributes() {
    if (_CooldownDisplay) _CooldownDisplay->SetValue(*GlobalAttributes::Cooldown(), *_redad, 1);
    // Without a label the config is not even looked up. A tower without an attachment config here
    // leaves the label as it was.
    if (const AttachmentConfig* config = _TargetingText ? _redad->TryGetAttachmentConfig(1) : nullptr)
        SetTargettingText(*config);
    const std::vector<Ref<AttributeDefinition>>& attributes = _redad->DisplayedAttributes();
    // Displays and attributes are matched by index. With four displays and two attributes the last
    // two are hidden; with more attributes than displays the surplus is not shown. An unassigned
    // display still uses up its attribute.
    for (size_t i = 0; i < _AttributeDisplays.size(); ++i) {
        if (!_AttributeDisplays[i]) continue;
        _AttributeDisplays[i]->SetVisible(i < attributes.size());
        if (i < attributes.size())
            _AttributeDisplays[i]->SetValue(*attributes[i], *_redad, _redad->CurrentLoadoutLevel());
    }
}

void LoadoutRedadDisplay::ShowPerks() {
    // Only overrides meant for display take a slot, so hidden ones leave no gap between the perks.
    auto perks = _redad->LoadoutLevelOverrides() | std::views::filter(&RedadLevelOverrides::ShowInDisplay);
    auto perk = perks.begin();
    for (const Weak<RedadPerkDisplay>& display : _PerkDisplays) {
        if (display) display->Owner().SetActive(perk != perks.end());
        // The loop goes on after the last perk so that the remaining displays are switched off
        // too.
        if (perk == perks.end()) continue;
        // The second argument tells whether the perk has been reached: at roster level 3, a perk
        // of level 3 has been and one of level 5 has not. An unassigned display still uses up its
        // perk.
        if (display) display->SetPerk(&*perk, _redad->CurrentLoadoutLevel() >= perk->Level());
        ++perk;
    }
}

void LoadoutRedadDisplay::PlayLevelUpAnimation() {
    // Calls still pending from an earlier run are dropped, so two runs do not overlap. They are
    // found through the target set on each delayed call below.
    Tweens::Kill(this);
    float delay = _LevelUpAnimationDelay;
    for (const Weak<AttributeDisplay>& display : _AttributeDisplays) {
        // Skipped displays add no delay. With the default times and three displays, the second not
        // levelable, the first plays at 0.1 s and the third at 0.2 s.
        if (!display || !display->IsLevelable) continue;
        Tweens::DelayedCall(delay, {display.Get(), &AttributeDisplay::PlayLevelUpAnimation}).SetTarget(this);
        delay += _LevelUpAnimationIntervalBetweenAttributes;
    }
}

void EquipLoadoutRedadDisplay::OnWake() {
    LoadoutRedadDisplay::OnWake();
    // The card starts outside selection, whatever state its button and toggle were authored in.
    TerminateSelection();
}

void EquipLoadoutRedadDisplay::InitializeSelection(Action<> onSelected) {
    _EquipSelectButton->SetInteractable(true);
    // Each call adds its listener to those already there, so a selection should be ended before
    // the next begins. An empty action leaves the button enabled without a new listener.
    if (onSelected) _EquipSelectButton->ClickedSignal.AddListener(std::move(onSelected));
    _EquipSelectionToggle->SetState(true);
}

void EquipLoadoutRedadDisplay::TerminateSelection() {
    _EquipSelectButton->SetInteractable(false);
    // The action handed to InitializeSelection is not kept, so it cannot be removed singly and the
    // whole list is cleared.
    _EquipSelectButton->ClickedSignal.RemoveAllListeners();
    _EquipSelectionToggle->SetState(false);
}

void LoadoutEquippedTowersDisplay::OnLinked(IParentViewBehaviour& parent) {
    // The manager is fetched on linking because OnShow subscribes to it without a check.
    _loadoutManager = AGame::Service<LoadoutManager>();
    _RedadDisplays.TryFindAndIncludeExistingObjects();
    AViewBehaviour::OnLinked(parent);
}

void LoadoutEquippedTowersDisplay::OnShow() {
    AViewBehaviour::OnShow();
    _loadoutManager->StateChangedSignal.AddListener(this, &LoadoutEquippedTowersDisplay::Refresh);
    // Refreshing at once picks up changes to the equipment made while the view was hidden and not
    // listening.
    Refresh();
}

void LoadoutEquippedTowersDisplay::OnHide() {
    AViewBehaviour::OnHide();
    // The manager is held weakly and may be gone by the time the view hides.
    if (_loadoutManager)
        _loadoutManager->StateChangedSignal.RemoveListener(this, &LoadoutEquippedTowersDisplay::Refresh);
}

void LoadoutEquippedTowersDisplay::Refresh() {
    const LoadoutManager::Towers towers =
        _RedadCategory ? _loadoutManager->GetEquippedTowers(*_RedadCategory) : _loadoutManager->AllEquippedTowers();
    const int count = static_cast<int>(towers.size());
    // The displays are adjusted to the count first, since the loop then indexes them from 0 to
    // count - 1. With nothing equipped the loop does not run.
    _RedadDisplays.UpdateActiveState(count);
    for (int i = 0; i < count; ++i) _RedadDisplays[i].SetRedad(towers[i]);
}

}  // namespace Entities
