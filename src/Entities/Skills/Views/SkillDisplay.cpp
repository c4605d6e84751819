/*
 * Fills a skill card from a skill instance. SetSkill stores the skill and then runs a fixed series
 * of fill steps, which read it back from _skill and push its texts, tier, modifiers and actions
 * into the widgets the card has. ShowSkills takes a list of cards through the same path. The fill
 * steps use _skill without a check, so they may run only once a non-null skill is stored.
 */
#include "Entities/Skills/Views/SkillDisplay.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/Skills/SkillActions.h"
#include "Entities/Skills/SkillDefinitions.h"
#include "Entities/Skills/SkillInstances.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT(SkillActionValueDisplay, Component) {
    FIELD(_Value);
    FIELD(_VisualPresetDisplay);
    FIELD(_ToggleHasValue);
}

REFLECT(SkillDisplay, Component) {
    FIELD(_Visual);
    FIELD(_ParamLocalizeStrings);
    FIELD(_HasTierToggle);
    FIELD(_TierStars);
    FIELD(_StarLevelDisplay);
    FIELD(_ComplexDescriptionToggle);
    FIELD(_SkillVariantDisplay);
    FIELD(_NewToggle);
    FIELD(_IconModifierDisplay);
    FIELD(_ModifierValueDisplays);
    FIELD(_SkillActionValueDisplays);
    FIELD(_ShowTween);
}

namespace {

// A bundle counts only if it is non-null and enumerates at least one preset; a modifier with no
// bundles has no look.
bool HasLook(const Ref<ILevelableModifierTemplate>& modifier) {
    return std::ranges::any_of(modifier->GetVisuals(), [](const VisualPresetBundle* bundle) {
        return bundle && !bundle->EnumeratePresets().empty();
    });
}

/// 0 for a skill that is about no tower.
int TierOf(const ASkillInstance& skill) {
    // The upgrade is tested first: one that also passed the cast below would otherwise count as
    // tier 1.
    if (const auto* upgrade = Cast<UpgradeRedadSkillInstance>(&skill)) return upgrade->ResultingTier();
    return Cast<IRedadSkillInstance>(&skill) ? 1 : 0;
}

}  // namespace

void SkillActionValueDisplay::SetValue(const ISkillAction& action) {
    if (_ToggleHasValue) _ToggleHasValue->SetState(action.HasDisplayValue());
    // Without a display value the text keeps its old content, and the toggle alone tells the two
    // cases apart.
    if (_Value && action.HasDisplayValue()) _Value->SetText(action.GetFormattedDisplayValue());
    if (_VisualPresetDisplay) _VisualPresetDisplay->ApplyPresets(action.GetVisuals());
}

void SkillDisplay::SetSkill(Ref<ASkillInstance> skill) {
    _skill = std::move(skill);
    // Null is already stored here, so Skill() returns null while the widgets still show the former
    // skill.
    if (!_skill) return;
    _Visual.ApplyPresets(_skill->GetVisuals());
    if (_ComplexDescriptionToggle) _ComplexDescriptionToggle->SetState(_skill->Definition()->HasComplexDescription());
    if (_SkillVariantDisplay) _SkillVariantDisplay->ApplyState(_skill->SkillVariant());
    FillTexts();
    ShowTier();
    ShowModifiers();
    ShowActions();
    if (_ShowTween) {
        // A reused card has played its tween before, so it is rewound to play from the start.
        _ShowTween->Rewind();
        _ShowTween->Play();
    }
}

void SkillDisplay::FillTexts() const {
    for (const Weak<Text>& label : _ParamLocalizeStrings) {
        if (!label || label->GetString().IsEmpty()) continue;
        // The label's own string serves as the pattern: a copy gets the skill's parameters and
        // replaces it.
        LocalizedString text = label->GetString();
        _skill->PopulateParams(text);
        label->SetString(std::move(text));
    }
}

void SkillDisplay::ShowTier() const {
    const int tier = TierOf(*_skill);
    if (_HasTierToggle) _HasTierToggle->SetState(tier > 0);
    // Tier 2 with three stars turns stars 0 and 1 on and star 2 off; tier 0 turns them all off.
    for (int star = 0; star < std::ssize(_TierStars); ++star) _TierStars[star]->SetState(star < tier);
}

void SkillDisplay::ShowModifiers() {
    ModifierTemplateList modifiers = _skill->GetModifierTemplates();
    // Filtering comes before both uses below, so the icon gets the first modifier with a look and
    // the rows have no gaps.
    std::erase_if(modifiers, std::not_fn(HasLook));
    const int level = _skill->RarityNumber();
    if (_IconModifierDisplay && !modifiers.empty()) _IconModifierDisplay->SetValue(*modifiers.front(), level);
    // A list without a template counts as left out of the card.
    if (!_ModifierValueDisplays.Template()) return;

    const auto count = static_cast<int>(modifiers.size());
    _ModifierValueDisplays.UpdateActiveState(count);
    for (int index = 0; index < count; ++index) _ModifierValueDisplays[index].SetValue(*modifiers[index], level);
}

void SkillDisplay::ShowActions() {
    if (!_SkillActionValueDisplays.Template()) return;
    const auto* instant = Cast<InstantActionSkillDefinition>(_skill->Definition().Get());
    // A place left empty in the list does nothing when the skill is taken, so it has no row to show.
    std::vector<const ISkillAction*> actions;
    // For another kind of skill the list stays empty, and the count of 0 clears the rows of the
    // skill shown before.
    if (instant) {
        for (const Ref<ISkillAction>& action : instant->Actions()) {
            if (action) actions.push_back(action.Get());
        }
    }
    const auto count = static_cast<int>(actions.size());
    _SkillActionValueDisplays.UpdateActiveState(count);
    for (int index = 0; index < count; ++index) _SkillActionValueDisplays[index].SetValue(*actions[index]);
}

void ShowSkills(DynamicObjectList<SkillDisplay>& cards, const SkillList& skills) {
    const auto count = static_cast<int>(skills.size());
    // The count is set before indexing, so that every index below it has an active card.
    cards.UpdateActiveState(count);
    for (int index = 0; index < count; ++index) cards[index].SetSkill(skills[index]);
}

}  // namespace Entities
