#pragma once

#include <span>

#include "Entities/Prelude.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Modifiers/IModifierProvider.h"

namespace Entities {

class ALevelMutator;

/// Keeps the mutators of the run, in the order in which they were added, and provides their modifiers.
class LevelMutatorManager final : public AService<LevelMutatorManager>, public IModifierProvider {
    REFLECTED(LevelMutatorManager);

public:
    const std::vector<Ref<ALevelMutator>>& ActiveMutators() const { return _activeMutators; }
    void AddMutator(const Ref<ALevelMutator>& mutator) { AddMutators({&mutator, 1}); }
    void AddMutators(std::span<const Ref<ALevelMutator>> mutators);
    void ClearMutators();
    ModifierList GetCurrentModifiers() override;

private:
    void OnWake() override;
    void OnDestroy() override;

    std::vector<Ref<ALevelMutator>> _activeMutators;
};

}  // namespace Entities
