/*
 * Turns a level's mutators into effects and badges: one kind builds modifiers from stored
 * templates, one adds and removes a mod behaviour, and one carries only its visuals. They share
 * GetVisuals, which calls back into the subclass's PopulateParams before it hands out the bundle.
 */
#include "Entities/Level/Mutators/LevelMutators.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/ModBehaviours/ModBehaviourManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"

namespace Entities {

REFLECT(ALevelMutator, SavedDefinition) {
    FIELD(_VisualBundle);
}

REFLECT(ModifierMutator, ALevelMutator) {
    FIELD(_Modifiers);
}

REFLECT(LevelModBehaviourMutator, ALevelMutator) {
    FIELD(_Template).Required();
}

REFLECT(VisualOnlyMutator, ALevelMutator) {}

VisualBundles ALevelMutator::GetVisuals() const {
    _VisualBundle.PopulateLocalizedStrings([this](LocalizedString& text) { PopulateParams(text); });
    // What goes out is the address of the member, its texts freshly filled in.
    return {&_VisualBundle};
}

ModifierList ModifierMutator::GetModifiers(const Weak<IModifierProvider>& provider) const {
    ModifierList modifiers;
    for (const auto& modifier : _Modifiers) modifiers.push_back(modifier->GetModifier(UniqueID(), nullptr, provider));
    return modifiers;
}

void ModifierMutator::PopulateParams(LocalizedString& text) const {
    for (const auto& modifier : _Modifiers) modifier->PopulateParams(text);
}

void LevelModBehaviourMutator::Initialize() {
    if (const auto behaviours = AGame::Service<ModBehaviourManager>()) {
        // The mutator is passed both as definition and as second argument; Terminate must name the
        // same pair.
        behaviours->Add(_Template->GenerateInstance(*this), this);
    }
}

void LevelModBehaviourMutator::Terminate() {
    if (const auto behaviours = AGame::Service<ModBehaviourManager>()) behaviours->Remove(*this, this);
}

}  // namespace Entities
