#pragma once

#include "Engine/Scene/Component.h"
#include "Entities/Level/Units/Effects/AEffectData.h"
#include "Entities/Prelude.h"

namespace Korrin {
class AToggleableBehaviour;
}

namespace Entities {

class AEffectData;
class IUnit;
struct EffectWithData;

/// What shows on a unit while it has one type of effect.
struct EffectsVisualEntry {
    REFLECTED_STRUCT(EffectsVisualEntry);

    Ref<AEffectTypeDefinition<>> _EffectType;
    Weak<AToggleableBehaviour> _EffectActiveToggle;  ///< Shown while an effect of that type is on the unit.
};

/// The status effects of one unit. They follow game time.
class EffectsController final : public Component {
    REFLECTED(EffectsController);

public:
    /// Starts afresh, with no effects.
    void Initialize(IUnit& unit, std::vector<Ref<AEffectTypeDefinition<>>> ignoredEffects = {});
    /// The unit has fallen.
    void DisableBehavior() { RemoveAllEffects(); }
    IUnit& Unit() const { return *_unit; }

    /// Takes the data over. Null when the type is ignored or no longer exists, or the unit is dead.
    AEffectInstance<>* ApplyEffect(AEffectTypeDefinition<>& type, const Ref<AEffectData>& data);
    /// Applies a copy of each one's data.
    void ApplyEffects(std::span<const EffectWithData> effects);
    bool IsEffectActive(const AEffectTypeDefinition<>* type) const;
    void RemoveEffect(AEffectInstance<>& instance);
    void RemoveAllEffects();

    /// Shows or hides the looks of that type.
    void ToggleEffect(const AEffectTypeDefinition<>& type, bool active);

private:
    void OnFrameUpdate() override;
    void End(AEffectInstance<>& instance);
    AEffectInstance<>* Find(const AEffectTypeDefinition<>* type) const;

    std::vector<EffectsVisualEntry> _EffectVisuals;

    Weak<IUnit> _unit;
    std::vector<Ref<AEffectInstance<>>> _effects;
    std::vector<Ref<AEffectTypeDefinition<>>> _ignoredEffects;
};

}  // namespace Entities
