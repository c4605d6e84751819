/*
 * Holds the level's active mutators and offers their combined modifiers to the ModifierManager,
 * with which it registers as a provider for its lifetime. Adding or clearing mutators signals that
 * the modifiers must be collected again.
 */
#include "Entities/Level/Mutators/LevelMutatorManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Mutators/LevelMutators.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"

namespace Entities {

REFLECT(LevelMutatorManager, ABaseService<>) {}

void LevelMutatorManager::OnWake() {
    AService::OnWake();
    if (const auto modifiers = AGame::Service<ModifierManager>()) modifiers->AddProvider(this);
}

void LevelMutatorManager::OnDestroy() {
    AService::OnDestroy();
    if (const auto modifiers = AGame::Service<ModifierManager>()) modifiers->RemoveProvider(this);
}

void LevelMutatorManager::AddMutators(std::span<const Ref<ALevelMutator>> mutators) {
    for (const Ref<ALevelMutator>& mutator : mutators) {
        _activeMutators.push_back(mutator);
        mutator->Initialize();
    }
    // Sent once for the whole batch, after each mutator is initialized.
    ModifiersUpdatedSignal.Dispatch(*this);
}

void LevelMutatorManager::ClearMutators() {
    // The list is emptied before the first Terminate, so a query made during it no longer finds
    // the old mutators.
    for (const Ref<ALevelMutator>& mutator : std::exchange(_activeMutators, {})) mutator->Terminate();
    ModifiersUpdatedSignal.Dispatch(*this);
}

// Built afresh on each call, in the order the mutators were added.
ModifierList LevelMutatorManager::GetCurrentModifiers() {
    ModifierList modifiers;
    for (const Ref<ALevelMutator>& mutator : _activeMutators) {
        std::ranges::move(mutator->GetModifiers(this), std::back_inserter(modifiers));
    }
    return modifiers;
}

}  // namespace Entities
