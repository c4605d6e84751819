/*
 * Sums up what the gems socketed in the active set give and shows the result, one line per kind of
 * modifier. When the window is shown, its controller calls CollectGemBonusTotals and hands each
 * entry to a GemBonusTotalValueDisplay, which keeps its own copy and draws from it. The sum is
 * taken in the window's OnShow; the line views redraw the entry they hold and do not add anything
 * up. A line writes its number only while it holds the equipment service, which it takes in OnShow
 * and drops in OnHide.
 */
#include "Entities/SocketedEquipment/Views/GemBonusTotals.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/AModifierApplyConstraint.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Entities {

REFLECT(GemBonusTotalValueDisplay, AViewBehaviour) {
    FIELD(_VisualDisplay);
    FIELD(_RedadDisplay);
    FIELD(_ToggleRedadDisplayActive);
    FIELD(_ValueText);
    FIELD(_DefaultValueFormatter);
    FIELD(_GemDefinition);
}

REFLECT(GemBonusDisplayWindowController, AWindowController) {
    FIELD(_AttributeDisplays);
    FIELD(_NoModifiersToggle);
}

// Two missing constraints count as the same, while one missing and one present differ. Equals is
// reached only when both exist.
static bool SameConstraint(const Ref<AModifierApplyConstraint>& a, const Ref<AModifierApplyConstraint>& b) {
    return (!a && !b) || (a && b && a->Equals(*b));
}

// Makes each gem's modifiers at its rarity and merges those with the same run-time class and an
// equal constraint. Two gems giving 5 and 7 of one kind become a single line of 12, which keeps
// the bonus, formatter and visuals of the first. Lines stand in the order in which their kinds
// first turn up.
std::vector<GemBonusEntry> CollectGemBonusTotals(SocketedEquipmentManager& equipment) {
    std::vector<GemBonusEntry> lines;
    for (const Ref<GemInstance>& gem : equipment.SaveData().GetEquippedGems(equipment.ActiveEquipmentSet())) {
        const Ref<GemBonusDefinition>& bonus = gem->BonusDefinition();
        if (!bonus) continue;
        // The rarity number serves as the modifier's level; a gem without a rarity counts as level
        // 1.
        const int level = gem->Rarity() ? gem->Rarity()->RarityNumber() : 1;
        for (const Ref<ILevelableModifierTemplate>& modifierTemplate : bonus->RarityModifierTemplates()) {
            if (!modifierTemplate) continue;
            const Ref<IModifier<>> modifier = modifierTemplate->GetModifier(
                fmt::format("{}_{}", bonus->UniqueID(), gem->InstanceID()), level, nullptr, nullptr);
            const std::optional<std::variant<int, float>> value = NonZeroValue(modifier.Get());
            // Drops zero values and modifiers that are neither int nor float. A value is returned
            // only after a successful cast, so the dereference below has an object. The test is on
            // the single modifier, not the sum: 5 and -5 leave a line of 0.
            if (!value) continue;
            const IModifier<>& made = *modifier;
            // Applied to a reference to a polymorphic object, typeid gives its run-time class. The
            // type_info lives until the program ends, so the entry can keep a pointer to it.
            const std::type_info& kind = typeid(made);
            const auto line = std::ranges::find_if(lines, [&](const GemBonusEntry& each) {
                return each.ModifierType == &kind &&
                       SameConstraint(each.ModifierConstraint, modifierTemplate->Constraint());
            });
            if (line != lines.end()) {
                // std::get throws if the two variants hold different types. They agree here
                // because the line was matched on the modifier's class, and the class decides
                // whether NonZeroValue returns an int or a float.
                std::visit([&](auto& total) { total += std::get<std::decay_t<decltype(total)>>(*value); }, line->Value);
                continue;
            }
            // The gem's own visuals come first and the template's are appended after them.
            VisualBundles visuals = gem->GetVisuals();
            std::ranges::copy(modifierTemplate->GetVisuals(), std::back_inserter(visuals));
            lines.push_back(GemBonusEntry{bonus, *value, modifierTemplate->TryGetDefaultFormatter(), std::move(visuals),
                                          modifierTemplate->Constraint(), &kind});
        }
    }
    return lines;
}

void GemBonusTotalValueDisplay::Initialize(GemBonusEntry entry) {
    _gemBonusEntry = std::move(entry);
    RefreshValue();
}

Ref<GemBonusDefinition> GemBonusTotalValueDisplay::GemDefinition() const {
    return _gemBonusEntry ? _gemBonusEntry->GemBonusDefinition : nullptr;
}

const ABaseNumberFormatterDefinition* GemBonusTotalValueDisplay::Formatter() const {
    return _gemBonusEntry && _gemBonusEntry->Formatter ? _gemBonusEntry->Formatter : _DefaultValueFormatter.Get();
}

void GemBonusTotalValueDisplay::OnShow() {
    // Besides giving access to the signal, a non-null _attributesManager tells RefreshValue that
    // the view is shown.
    _attributesManager = AGame::TryGetService<SocketedEquipmentManager>();
    if (_attributesManager)
        _attributesManager->ModifiersUpdatedSignal.AddListener(this, &GemBonusTotalValueDisplay::OnModifiersUpdated);
    RefreshValue();
}

void GemBonusTotalValueDisplay::OnHide() {
    if (_attributesManager)
        _attributesManager->ModifiersUpdatedSignal.RemoveListener(this, &GemBonusTotalValueDisplay::OnModifiersUpdated);
    _attributesManager = nullptr;
}

void GemBonusTotalValueDisplay::OnModifiersUpdated(IModifierProvider&) {
    RefreshValue();
}

// Redraws the stored entry. If Initialize runs before OnShow, the visuals and the toggle are set
// but the text is left out; the call in OnShow then writes it.
void GemBonusTotalValueDisplay::RefreshValue() {
    if (!_gemBonusEntry) return;
    _VisualDisplay.ApplyPresets(_gemBonusEntry->VisualBundle);
    const ARedadDefinition<>* redad = ConstrainedRedad(_gemBonusEntry->ModifierConstraint.Get());
    if (_ToggleRedadDisplayActive) _ToggleRedadDisplayActive->SetState(redad);
    if (redad && _RedadDisplay) _RedadDisplay->ApplyPresets(redad->GetVisuals(1));
    if (!_attributesManager || !_ValueText) return;
    const ABaseNumberFormatterDefinition* formatter = Formatter();
    _ValueText->SetText(
        std::visit([&](auto total) { return formatter ? formatter->FormatValue(total) : Format("{0:0.##}", total); },
                   _gemBonusEntry->Value));
}

void GemBonusDisplayWindowController::OnShow() {
    WindowController::OnShow();
    _equipment = AGame::TryGetService<SocketedEquipmentManager>();
    _AttributeDisplays.TryFindAndIncludeExistingObjects();
    _AttributeDisplays.DeactivateAll();
    // Without the equipment there is nothing socketed to sum up.
    const std::vector<GemBonusEntry> lines =
        _equipment ? CollectGemBonusTotals(*_equipment) : std::vector<GemBonusEntry>{};
    // The list has to hold one active view per line before it is indexed below. With no lines,
    // none is active and the toggle for an empty list goes on.
    _AttributeDisplays.UpdateActiveState(static_cast<int>(lines.size()));
    for (int i = 0; i < std::ssize(lines); ++i) _AttributeDisplays[i].Initialize(lines[i]);
    if (_NoModifiersToggle) _NoModifiersToggle->SetState(lines.empty());
}

}  // namespace Entities
