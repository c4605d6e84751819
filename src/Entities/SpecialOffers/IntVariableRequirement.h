#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Data/Variables/AVariable.h"

namespace Korrin {
template <class T>
class AVariable;
}  // namespace Korrin

namespace Entities {

/// Compares an int variable, such as the games played, and announces each change of it: a special offer that unlocks
/// after the third game comes as that game ends.
class IntVariableRequirement final : public AIntRequirement {
    REFLECTED(IntVariableRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;

protected:
    std::optional<int> TryGetValue() const override;

private:
    void OnVariableChanged(IVariable<>&) { DispatchStateChanged(); }

    Ref<AVariable<int>> _Variable;
};

}  // namespace Entities
