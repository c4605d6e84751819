#pragma once

#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"
#include "Entities/Modifiers/VariableOwners.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Engine {
class Animator;
}

namespace Entities {

/// One freeze.
class FreezeEffectData final : public AEffectData, public IFreezeDurationVariableOwner {
    REFLECTED(FreezeEffectData);

public:
    bool IsExpired() const override { return CurrentTime >= Duration(); }
    Ref<AEffectData> GetCopy() const override;
    bool Equals(const AEffectData& other) const override;
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;

    FloatModifiableVariable& FreezeDuration() override { return _Duration; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&_Duration}; }

    float Duration() const { return _Duration; }
    void SetDuration(float seconds) { _Duration.SetBaseValue(seconds); }

private:
    FloatModifiableVariable _Duration{1};
};

/// Stuns its unit. A further application makes it last longer.
class FreezeEffectTypeDefinition final : public AEffectTypeDefinition<FreezeEffectData> {
    REFLECTED(FreezeEffectTypeDefinition);

public:
    Ref<AEffectInstance<>> CreateEffectInstance() override;
};

/// The look of a freeze: while on, it shows the ice and holds the animator still.
class FrozenToggle final : public AToggleableBehaviour {
    REFLECTED(FrozenToggle);
    void UpdateState(bool immediate) override;

    Weak<SceneObject> _Ice;
    Weak<Animator> _Animator;
};

}  // namespace Entities
