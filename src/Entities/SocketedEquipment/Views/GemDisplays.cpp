/*
 * Draws gems as cards, in equipment sockets and as rewards, and holds the two modifier helpers
 * that the bonus totals share. GemDisplay is the core: it follows its gem's state signal, sets its
 * toggles from the gem and passes the bonus on to BonusModifiersDisplay. EquippedGemDisplay and
 * GemRewardInstanceDisplay wrap a GemDisplay and add an unequip button or an amount. Giving a card
 * a gem clears its selection, so a caller selects after SetGem, not before.
 */
#include "Entities/SocketedEquipment/Views/GemDisplays.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Modifiers/ModifierConstraints.h"
#include "Entities/Modifiers/ModifierDisplays.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Entities {

REFLECT(BonusModifiersDisplay, Component) {
    FIELD(_RedadDisplay);
    FIELD(_ToggleRedadDisplayActive);
    FIELD(_ToggleIsEmpty);
    FIELD(_ModifierDisplays);
}

REFLECT(ModifierPresetDisplay, Component) {
    FIELD(_VisibilityToggle);
    FIELD(_UnlockedToggle);
    FIELD(_RarityDisplay);
    FIELD(_ModifierDescriptionText);
    FIELD(_UseUnlockColoredText);
    FIELD(_UnlockedTextColor);
}

REFLECT(GemDisplay, Component) {
    FIELD(_Visual);
    FIELD(_ToggleIsNew);
    FIELD(_ToggleIsRecommendedForEquip);
    FIELD(_ToggleEmpty);
    FIELD(_ToggleSelected);
    FIELD(_ToggleInteractable);
    FIELD(_ToggleEquippedInAnotherEquipmentSet);
    FIELD(_ToggleLockedForMerge);
    FIELD(_BonusModifiersDisplay);
    FIELD(_Button);
}

REFLECT(EquippedGemDisplay, AViewBehaviour) {
    // Required, as the methods below call through it without a null check.
    FIELD(_GemDisplay).Required();
    FIELD(_UnequipButton);
    FIELD(_ReplaceModeToggle);
}

REFLECT(GemRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(_GemDisplay).Required();
    FIELD(_AmountText);
    FIELD(_AmountTextPrefix);
}

REFLECT(GemRewardPresetDisplay, ABaseRewardPresetDisplay) {
    FIELD(_MinRarityDisplay);
    FIELD(_MaxRarityDisplay);
    FIELD(_IsSingleRarityToggle);
    FIELD(_Amount);
}

REFLECT(RandomBlueprintRewardPresetDisplay, ABaseRewardPresetDisplay) {
    FIELD(_CurrencyDisplay);
}

// Lets a toggle be left unassigned, so that one class can serve layouts that show different parts
// of the state.
static void Set(const Weak<AToggleableBehaviour>& toggle, bool state) {
    if (toggle) toggle->SetState(state);
}

// Takes in the child views already present, so that DisplayModifiers can reuse them.
void BonusModifiersDisplay::OnWake() {
    _ModifierDisplays.TryFindAndIncludeExistingObjects();
}

// Shows the templates that give something at this level, packed without gaps: for a null one, one
// worth 0 and one worth 5, a single display is active and shows the last. The kept pointers are
// raw and rely on the caller's list holding the templates during the call.
void BonusModifiersDisplay::DisplayModifiers(const std::vector<Ref<ILevelableModifierTemplate>>& templates, int level) {
    std::vector<const ILevelableModifierTemplate*> kept;
    for (const Ref<ILevelableModifierTemplate>& modifier : templates) {
        // The modifier is made just to read its value at this level and is then discarded; the
        // display gets the template and the level instead.
        if (modifier && NonZeroValue(modifier->GetModifier("", level, nullptr, nullptr).Get()))
            kept.push_back(modifier.Get());
    }
    _ModifierDisplays.UpdateActiveState(static_cast<int>(kept.size()));
    for (int i = 0; i < std::ssize(kept); ++i) _ModifierDisplays[i].SetValue(*kept[i], level);
    const ARedadDefinition<>* redad = nullptr;
    // There is room for one tower, so if several kept modifiers name one, the last in the list
    // wins. Templates dropped above have no say.
    for (const ILevelableModifierTemplate* modifier : kept) {
        if (ARedadDefinition<>* named = ConstrainedRedad(modifier->Constraint().Get())) redad = named;
    }
    Set(_ToggleRedadDisplayActive, redad);
    if (redad && _RedadDisplay) _RedadDisplay->ApplyPresets(redad->GetVisuals(1));
    Set(_ToggleIsEmpty, kept.empty());
}

// Returns null when the constraint is of another kind or names no tower; callers use that as the
// sign to turn the tower display off.
ARedadDefinition<>* ConstrainedRedad(const AModifierApplyConstraint* constraint) {
    const auto* named = Cast<IRedadModifierConstraint>(constraint);
    return named ? named->RedadDefinition().Get() : nullptr;
}

// Reads the value in the modifier's own number type, so a float 0.5 comes back as a float and an
// int 3 as an int. Zero and modifiers of any other value type give an empty result, which callers
// take as nothing to show.
std::optional<std::variant<int, float>> NonZeroValue(const IModifier<>* modifier) {
    std::variant<int, float> value;
    if (const auto* floating = Cast<IModifier<float>>(modifier)) {
        value = floating->Value();
    } else if (const auto* whole = Cast<IModifier<int>>(modifier)) {
        value = whole->Value();
    } else {
        return std::nullopt;
    }
    if (std::visit([](auto number) { return number == 0; }, value)) return std::nullopt;
    return value;
}

void ModifierPresetDisplay::SetVisible(bool visible) {
    Set(_VisibilityToggle, visible);
}

void GemDisplay::OnDestroy() {
    if (_gem) _gem->StateChangeSignal().RemoveEOFListener(this, &GemDisplay::OnGemChanged);
    Component::OnDestroy();
}

void GemDisplay::SetGem(Entities::GemInstance* gem) {
    // The listener has to leave the old gem before _gem is replaced, or that gem would go on
    // notifying this card.
    if (_gem) _gem->StateChangeSignal().RemoveEOFListener(this, &GemDisplay::OnGemChanged);
    _gem = gem;
    if (_gem) _gem->StateChangeSignal().AddEOFListener(this, &GemDisplay::OnGemChanged);
    RefreshState();
    // A card may be reused for another gem, so the mark of the former one must not stay. It is
    // cleared even when the same gem is set again, which is why
    // EquipmentItemDisplay::RefreshDisplay selects after SetGem.
    SetSelected(false);
}

// For an empty place it turns the empty toggle on and the selection off, and leaves the remaining
// parts as they are. Otherwise it redraws from the gem without changing the selection.
void GemDisplay::RefreshState() {
    Set(_ToggleEmpty, !_gem);
    if (!_gem) return Set(_ToggleSelected, false);
    _Visual.ApplyPresets(_gem->GetVisuals());
    Set(_ToggleIsNew, _gem->IsNew());
    Set(_ToggleIsRecommendedForEquip, _gem->IsRecommendedForEquip());
    Set(_ToggleLockedForMerge, _gem->IsLockedForMerge());
    const auto equipment = AGame::TryGetService<SocketedEquipmentManager>();
    // The toggle is tested first, so cards without it skip the item lookup and the compatibility
    // check.
    if (_ToggleEquippedInAnotherEquipmentSet && equipment && _gem->ItemType()) {
        EquipmentItemInstance& item = equipment->GetEquipmentByType(_gem->ItemType());
        Set(_ToggleEquippedInAnotherEquipmentSet,
            item.DetermineGemCompatibility(_gem.Get(), equipment->ActiveEquipmentSet()).EquippedInAnotherEquipmentSet);
    }
    if (_BonusModifiersDisplay && _gem->BonusDefinition()) {
        // Uses the rarity number as the level and 1 when there is no rarity, as
        // CollectGemBonusTotals does; keep the two alike, or a card and the totals would disagree.
        _BonusModifiersDisplay->DisplayModifiers(_gem->BonusDefinition()->RarityModifierTemplates(),
                                                 _gem->Rarity() ? _gem->Rarity()->RarityNumber() : 1);
    }
}

void GemDisplay::SetSelected(bool selected) {
    // Nothing compares equal to "no selection" here: an empty place is never the chosen gem.
    Set(_ToggleSelected, selected && _gem);
}

void GemDisplay::SetInteractable(bool interactable) {
    Set(_ToggleInteractable, interactable);
}

// Each call also ends replace mode, so redrawing an item's sockets turns it off; to keep it on, it
// has to be set again afterwards.
void EquippedGemDisplay::SetGem(Entities::GemInstance* gem) {
    _gem = gem;
    _GemDisplay->SetGem(gem);
    SetReplaceModeActive(false);
}

void EquippedGemDisplay::SetSelected(bool selected) {
    _GemDisplay->SetSelected(selected);
}

void EquippedGemDisplay::SetReplaceModeActive(bool active) {
    Set(_ReplaceModeToggle, active);
}

// The click is listened to only between OnShow and OnHide; the two must stay paired, or showing
// the view again would add a second listener.
void EquippedGemDisplay::OnShow() {
    if (_UnequipButton) _UnequipButton->ClickedSignal.AddListener(this, &EquippedGemDisplay::OnUnequipClicked);
}

void EquippedGemDisplay::OnHide() {
    if (_UnequipButton) _UnequipButton->ClickedSignal.RemoveListener(this, &EquippedGemDisplay::OnUnequipClicked);
}

void GemRewardInstanceDisplay::Display(GemRewardInstance& reward) {
    _GemDisplay->SetGem(reward.Gem().Get());
    // The prefix goes straight before the number: "x" and 3 give "x3".
    if (_AmountText) _AmountText->SetText(fmt::format("{0}{1}", _AmountTextPrefix, reward.Amount()));
}

void GemRewardPresetDisplay::DisplayRewardInternal(GemRewardPreset& preset, const GeneratorContext&) {
    _minRarity = preset.MinRarity();
    _maxRarity = preset.MaxRarity();
    if (_minRarity) _MinRarityDisplay.ApplyPresets(_minRarity->GetVisuals());
    if (_maxRarity) _MaxRarityDisplay.ApplyPresets(_maxRarity->GetVisuals());
    // Two missing rarities also count as a single one. A missing rarity leaves its own display
    // untouched.
    Set(_IsSingleRarityToggle, _minRarity == _maxRarity);
    _Amount.UpdateDisplay(preset.Amount());
}

void RandomBlueprintRewardPresetDisplay::DisplayRewardInternal(ARandomBlueprintRewardPreset& preset,
                                                               const GeneratorContext& context) {
    const auto equipment = AGame::TryGetService<SocketedEquipmentManager>();
    // The currency shown comes from the service, so without it there is nothing to display and the
    // view is left as it was.
    if (!equipment || !_CurrencyDisplay) return;
    _CurrencyDisplay->SetAmount(CurrencyAmount(equipment->UnknownBlueprintCurrencyDefinition(),
                                               static_cast<double>(preset.GenerateAmount(context))));
}

}  // namespace Entities
